// The generated fonts: the glyph range and line heights the screens are laid out for, and the
// fatal error of a missing font.
#include "EngineApp.h"
#include "QV_Font.h"
#include "TestWorkspace.h"
#include "TimeLimit.h"
#include "pack/MenuLayout.h"
#include "pack/ScreenLayout.h"
#include "pack/ShopLayout.h"

#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

namespace {
struct FontCase {
    const char* file;
    int minLineHeight;
    int maxLineHeight;
    int maxCharWidth; // pixels a character at most
};

const FontCase FONTS[] = {
    {"font.tga", 12, 18, 10},
    {"font_menu.png", 22, 26, 12},
    {"font_tiny.png", 15, 15, 10},
    {"font_osd.png", 20, 20, 10},
};
} // namespace

TEST(GeneratedFonts, LoadWithTheFullAsciiRangeAndTheirLayoutSizes) {
    EngineApp& app = EngineApp::get();
    for (const FontCase& c : FONTS) {
        SCOPED_TRACE(c.file);
        QV_Font font(TestWorkspace::dataDir() + c.file, app.getDisplay());
        int ranges[2] = {0, 0};
        ASSERT_EQ(al_get_font_ranges(font.getFont(), 1, ranges), 1);
        EXPECT_EQ(ranges[0], 32);
        EXPECT_EQ(ranges[1], 126);
        EXPECT_GE(font.getLineHeight(), c.minLineHeight);
        EXPECT_LE(font.getLineHeight(), c.maxLineHeight);
        EXPECT_EQ(font.getTextWidth(""), 0);
        const std::string wide = "WWWWWWWWWW";
        EXPECT_LE(font.getTextWidth(wide), c.maxCharWidth * static_cast<int>(wide.size()));
        EXPECT_GT(font.getTextWidth(wide), 0);
    }
}

TEST(GeneratedFonts, MenuRowsFitTheScreenFromTheirAnchor) {
    QV_Font menu(TestWorkspace::dataDir() + "font_menu.png", EngineApp::get().getDisplay());
    EXPECT_LE(MenuLayout::MENU_X + menu.getTextWidth("  GAME OPTIONS >>"), ScreenLayout::WIDTH);
    // A shop cell's painted frame is 6 pixels thick at the right; its price line keeps clear of it.
    EXPECT_LE(ShopLayout::TEXT_X + menu.getTextWidth("  BUY FOR 16000"), ShopLayout::CELL_WIDTH - 8);
}

TEST(GeneratedFonts, MissingFontStopsTheProgramNamingIt) {
    QV_Display* display = EngineApp::get().getDisplay();
    EXPECT_FATAL_ERROR(QV_Font font("data/no_such_font.png", display),
                       "Font file 'data/no_such_font.png' not found!");
}

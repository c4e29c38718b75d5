// The generated fonts: the glyph range and line heights the screens are laid out for, and the
// fatal error of a missing font.
#include "EngineApp.h"
#include "QV_Font.h"
#include "TestWorkspace.h"
#include "TimeLimit.h"
#include "pack/FontCells.h"
#include "pack/MenuLayout.h"
#include "pack/ScreenLayout.h"
#include "pack/ShopLayout.h"

#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

namespace {
struct FontCase {
    const char* file;
    FontCells::Cell cell; // every glyph's cell: a character at most as wide, a line as high
};

const FontCase FONTS[] = {
    {"font.tga", FontCells::ENGINE},
    {"font_menu.png", FontCells::MENU},
    {"font_tiny.png", FontCells::TINY},
    {"font_osd.png", FontCells::PANEL},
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
        EXPECT_EQ(font.getLineHeight(), c.cell.height);
        EXPECT_EQ(font.getTextWidth(""), 0);
        const std::string wide = "WWWWWWWWWW";
        EXPECT_LE(font.getTextWidth(wide), c.cell.width * static_cast<int>(wide.size()));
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

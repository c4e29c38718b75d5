// The game's longest texts against the room the screens give them, in the generated fonts:
// shop cells, the panel's columns, menu rows and the wave-end report.
#include "TestGame.h"

#include "QV_Font.h"
#include "game/Difficulty.h"
#include "game/GameState.h"
#include "game/HowToPlayScreen.h"
#include "game/Osd.h"
#include "game/Screen.h"
#include "game/WaveResults.h"
#include "pack/FontCells.h"
#include "pack/MenuLayout.h"
#include "pack/PanelLayout.h"
#include "pack/ScreenLayout.h"
#include "pack/ShopLayout.h"
#include "player/Item.h"
#include "player/Player.h"
#include "player/Weapon.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <string>

namespace {
constexpr int CELL_WIDTH = ShopLayout::CELL_WIDTH;
// The price line keeps clear of the cell's painted frame, about 6 pixels at the right.
constexpr int PRICE_ROOM = CELL_WIDTH - 8;
constexpr int SCREEN_WIDTH = ScreenLayout::WIDTH;
constexpr int NAME_X = ShopLayout::NAME_X;
constexpr int FIGURES_X = ShopLayout::FIGURES_X;
constexpr int TEXT_X = ShopLayout::TEXT_X;

QV_Font* fontOf(const char* file) {
    static QV_Font* fonts[3] = {};
    const std::string name = file;
    const int slot = name == "font_menu.png" ? 0 : name == "font_tiny.png" ? 1 : 2;
    if (fonts[slot] == nullptr) {
        fonts[slot] = new QV_Font("data/" + name, TestGame::get().getDisplay());
    }
    return fonts[slot];
}

int width(const char* font, const std::string& text) {
    return fontOf(font)->getTextWidth(text);
}
} // namespace

TEST(TextFit, EveryShopCellTextStaysInsideItsCell) {
    TestGame& game = TestGame::get();
    game.player->reset();
    Weapon** weapons = game.player->getWeaponsP();
    for (int i = 0; i < Player::TOTAL_WEAPONS; ++i) {
        Weapon* w = weapons[i];
        SCOPED_TRACE(w->getName());
        EXPECT_LE(NAME_X + width("font_osd.png", w->getName()), CELL_WIDTH);
        EXPECT_LE(FIGURES_X +
                      width("font_tiny.png", "FIRE RATE " + std::to_string(w->getFirerate()) + "/MINUTE"),
                  CELL_WIDTH);
        EXPECT_LE(TEXT_X + width("font_tiny.png", w->getDescription(0)), CELL_WIDTH);
        EXPECT_LE(TEXT_X + width("font_tiny.png", w->getDescription(1)), CELL_WIDTH);
        EXPECT_LE(TEXT_X + width("font_menu.png", "  BUY FOR " + std::to_string(w->getCost())), PRICE_ROOM);
    }
    Item** items = game.player->getItemsP();
    for (int j = 0; j < Player::TOTAL_ITEMS; ++j) {
        Item* item = items[j];
        SCOPED_TRACE(item->getName());
        const int start = item->getClicks();
        EXPECT_LE(NAME_X + width("font_osd.png", item->getName()), CELL_WIDTH);
        // Every purchase state: not bought, bought (at the highest percentage), sold out.
        for (int clicks : {0, item->getMaxClicks(), item->getMaxClicks() + 1}) {
            item->setClicks(clicks);
            EXPECT_LE(FIGURES_X + width("font_tiny.png", item->getDescription(0)), CELL_WIDTH) << clicks;
            EXPECT_LE(FIGURES_X +
                          width("font_tiny.png", item->getDescription(1) + item->getPercentageString()),
                      CELL_WIDTH)
                << clicks;
            EXPECT_LE(FIGURES_X + width("font_tiny.png", item->getDescription(2)), CELL_WIDTH) << clicks;
            EXPECT_LE(TEXT_X + width("font_tiny.png", item->getDescription(9)), CELL_WIDTH);
            EXPECT_LE(TEXT_X + width("font_tiny.png", item->getDescription(10)), CELL_WIDTH);
            EXPECT_LE(TEXT_X + width("font_menu.png", "  BUY FOR " + std::to_string(item->getCost())),
                      PRICE_ROOM)
                << clicks;
        }
        item->setClicks(start);
    }
}

TEST(TextFit, PanelNamesStopBeforeTheNextColumn) {
    TestGame& game = TestGame::get();
    Weapon** weapons = game.player->getWeaponsP();
    for (int i = 0; i < Player::TOTAL_WEAPONS; ++i) {
        // Each cannon's name ends before the next column: the second cannon's, then the radar.
        EXPECT_LE(PanelLayout::COL_CANNON1 + width("font_osd.png", "1. " + weapons[i]->getName()),
                  PanelLayout::COL_CANNON2)
            << weapons[i]->getName();
        EXPECT_LE(PanelLayout::COL_CANNON2 + width("font_osd.png", "2. " + weapons[i]->getName()),
                  PanelLayout::RADAR_LEFT)
            << weapons[i]->getName();
    }
    EXPECT_LE(PanelLayout::COL_COINS + width("font_osd.png", "COINS 9999999"), PanelLayout::COL_CANNON1);
    EXPECT_LE(PanelLayout::COL_SCORE + width("font_osd.png", "SCORE 99999999"), PanelLayout::COL_COINS);
    EXPECT_LE(PanelLayout::COL_SCANNERS + width("font_osd.png", "*2.1"), SCREEN_WIDTH);
}

TEST(TextFit, MenuRowsAndTheWaveReportFitTheScreen) {
    for (const char* row :
         {"MAIN MENU:       ", "  GAME SETUP   >>", "  GAME OPTIONS >>", "  GAME START     ",
          "  HOW TO PLAY  >>", "  GAME EXIT      ", "SETUP MENU:      ", "OPTIONS MENU:    "}) {
        EXPECT_LE(MenuLayout::MENU_X + width("font_menu.png", row), SCREEN_WIDTH) << row;
    }
    // A heavy wave: every craft of the pools, a full hold on the last stage, many shots, a big score.
    const WaveResults results(11, 9, 1720, 65, 99999, 99999, 99999999);
    for (int n = 0; n < WaveResults::LINE_COUNT; ++n) {
        EXPECT_LE(width("font_menu.png", results.line(n)), SCREEN_WIDTH) << results.line(n);
    }
}

// Every page of the menu, with every key name a binding can show and the messages the pages
// give, stays inside the menu picture's panel: rows of up to 18 menu characters from the
// anchor down to the setup page's last, and the message's lines over the title.
TEST(TextFit, MenuPagesStayInsideThePanel) {
    TestGame& game = TestGame::get();
    const int right = MenuLayout::MENU_X + MenuLayout::MESSAGE_WIDTH;
    const int lineHeight = fontOf("font_menu.png")->getLineHeight();
    const int titleTop = MenuLayout::MENU_Y - MenuLayout::TITLE_ROWS_ABOVE * lineHeight;
    EXPECT_GE(titleTop - MenuLayout::MESSAGE_GAP -
                  MenuLayout::MESSAGE_LINES * fontOf("font_tiny.png")->getLineHeight(),
              MenuLayout::MENU_Y - MenuLayout::TITLE_ROWS_ABOVE * FontCells::MENU.height -
                  MenuLayout::MESSAGE_GAP - MenuLayout::MESSAGE_LINES * FontCells::TINY.height);
    for (int page : {MenuLayout::PAGE_MAIN, MenuLayout::PAGE_SETUP, MenuLayout::PAGE_OPTIONS}) {
        SCOPED_TRACE(page);
        game.menuScreen.openPage(page);
        EXPECT_LE(MenuLayout::MENU_Y + game.menuScreen.rowCount() * lineHeight,
                  MenuLayout::MENU_Y + MenuLayout::SETUP_ROWS * FontCells::MENU.height);
        for (int row = 0; row < game.menuScreen.rowCount(); ++row) {
            EXPECT_LE(MenuLayout::MENU_X + width("font_menu.png", game.menuScreen.rowText(row)), right)
                << game.menuScreen.rowText(row);
        }
    }
    // FIRE 1 has the widest label.
    game.menuScreen.openPage(MenuLayout::PAGE_SETUP);
    for (int key = 1; key < ALLEGRO_KEY_MAX; ++key) {
        if (game.bind(4, key)) {
            EXPECT_LE(MenuLayout::MENU_X + width("font_menu.png", game.menuScreen.rowText(4)), right)
                << game.menuScreen.rowText(4);
        }
    }
    game.restoreDefaultBindings();
    // Waiting for a key, then a refused key: each message takes at most the lines kept for it.
    game.menuScreen.openPage(MenuLayout::PAGE_SETUP, 4);
    game.state = GameState::STATE_MENU;
    for (int key : {ALLEGRO_KEY_ENTER, ALLEGRO_KEY_F1}) {
        game.stepWithKeyDown(key);
        game.stepWithKeyUp(key);
        ASSERT_FALSE(game.menuScreen.getMessage().empty());
        EXPECT_LE(Screen::printWrapped(fontOf("font_tiny.png"), MenuLayout::MENU_X, 0,
                                       MenuLayout::MESSAGE_WIDTH, game.menuScreen.getMessage()),
                  MenuLayout::MESSAGE_LINES)
            << game.menuScreen.getMessage();
    }
    EXPECT_EQ(game.menuScreen.rowText(4), "  FIRE 1 PRESS KEY");
    // A failure to save as the page shows it: the file's name and a long reason.
    EXPECT_LE(Screen::printWrapped(fontOf("font_tiny.png"), MenuLayout::MENU_X, 0, MenuLayout::MESSAGE_WIDTH,
                                   "SETTINGS NOT SAVED: config.cfg.tmp: No space left on device"),
              MenuLayout::MESSAGE_LINES);
    // Each difficulty level's summary.
    for (const Difficulty::Levers& levers : Difficulty::LEVERS) {
        EXPECT_LE(Screen::printWrapped(fontOf("font_tiny.png"), MenuLayout::MENU_X, 0,
                                       MenuLayout::MESSAGE_WIDTH, levers.summary),
                  MenuLayout::MESSAGE_LINES)
            << levers.summary;
    }
    game.menuScreen.openPage(MenuLayout::PAGE_MAIN);
    game.state = GameState::STATE_NONE;
}

// The HOW TO PLAY pages keep a margin of 12 pixels from the layout's edges, whatever key the
// line with the longest deed names.
TEST(TextFit, HowToPlayPagesFitTheLayout) {
    TestGame& game = TestGame::get();
    for (int key = 1; key < ALLEGRO_KEY_MAX; ++key) {
        if (!game.bind(6, key)) {
            continue;
        }
        for (int page = 0; page < 3; ++page) {
            HowToPlayScreen& pages = game.howToPlayScreen;
            pages.open(page);
            EXPECT_LE(24 + width("font_menu.png", pages.footer()), SCREEN_WIDTH) << page;
            for (int line = 0; line < pages.lineCount(page); ++line) {
                EXPECT_LE(24 + width("font_menu.png", pages.line(page, line)), SCREEN_WIDTH)
                    << pages.line(page, line);
            }
        }
    }
    game.restoreDefaultBindings();
}

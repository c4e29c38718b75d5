// The screens before a game: the title card, the main menu with its two sub-pages and the
// prologue's epigraph.
#include "game/Epigraph.h"
#include "game/Game.h"
#include "game/Screen.h"
#include "world/Stage.h"

#include "QV.h"
#include "QV_Bitmap.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Sample.h"
#include "QV_State.h"
#include "QV_Timer.h"

#include <string>

namespace {

const char* const INTRO_TEXT = "Quillmoor presents...";

// The menu's anchor: the top left of row 0; the cursor covers the two blanks a row begins with.
constexpr int MENU_X = 740;
constexpr int MENU_Y = 540;
constexpr int TITLE_ROWS_ABOVE = 2; // the page title stands two lines above row 0
constexpr int VERSION_Y = 750;

constexpr int PAGE_MAIN = 0;
constexpr int PAGE_SETUP = 1;
constexpr int PAGE_OPTIONS = 2;

constexpr int ROW_SETUP = 0;
constexpr int ROW_OPTIONS = 1;
constexpr int ROW_START = 2;
constexpr int ROW_EXIT = 3;
constexpr int MAX_ROWS = 4;

// Every text is padded with blanks to 17 characters.
struct MenuPage {
    const char* title;
    int rowCount;
    const char* rows[MAX_ROWS];
};

const MenuPage MENU_PAGES[] = {
    {"MAIN MENU:       ",
     4,
     {"  GAME SETUP   >>", "  GAME OPTIONS >>", "  GAME START     ", "  GAME EXIT      "}},
    {"SETUP MENU:      ", 1, {"  BACK <<        "}},
    {"OPTIONS MENU:    ", 1, {"  BACK <<        "}},
};

// The epigraph's top is a third of the way down the world's height; the attribution follows
// one empty line below the quotation.
constexpr int EPIGRAPH_HEIGHT_DIVISOR = 3;
constexpr int ATTRIBUTION_LINE = Epigraph::LINE_COUNT + 1;

} // namespace

void Game::gameIntro() {
    // In the game's own lettering, as every other screen.
    printCentred(menuFont, INTRO_TEXT, (display->getHeight() - menuFont->getLineHeight()) / 2);
    if (generalKey() || timer->getCount() > Screen::TIMEOUT) {
        state = STATE_MENU;
        timer->stop();
        Screen::fadeOut(display);
    }
}

void Game::gameMenu() {
    const int lineHeight = menuFont->getLineHeight();
    menuBitmap->draw();
    Screen::drawCursor(cursorSprite, MENU_X, MENU_Y + cursor * lineHeight);

    // The music loops while the menu is shown and plays to its end once the menu is left.
    if (!samples[SAMPLE_MENU_MUSIC]->isPlaying()) {
        samples[SAMPLE_MENU_MUSIC]->play();
    }

    const std::string version = "V." + QV::version();
    Screen::print(tinyFont, display->getWidth() - tinyFont->getTextWidth(version), VERSION_Y, version);

    const MenuPage& page = MENU_PAGES[menuPage];
    Screen::print(menuFont, MENU_X, MENU_Y - TITLE_ROWS_ABOVE * lineHeight, page.title);
    for (int row = 0; row < page.rowCount; ++row) {
        Screen::print(menuFont, MENU_X, MENU_Y + row * lineHeight, page.rows[row]);
    }

    if (menuPage != PAGE_MAIN) {
        if (keyboard->keyDown(keyLeft)) {
            menuPage = PAGE_MAIN;
            cursor = 0;
        }
        return;
    }
    // Every move key clicks, also when the cursor cannot move.
    if (keyboard->keyDown(keyUp)) {
        samples[SAMPLE_MENU_CLICK]->play();
        if (cursor > 0) {
            --cursor;
        }
    }
    if (keyboard->keyDown(keyDown)) {
        samples[SAMPLE_MENU_CLICK]->play();
        if (cursor < ROW_EXIT) {
            ++cursor;
        }
    }
    if (keyboard->keyDown(keyRight)) {
        samples[SAMPLE_MENU_CLICK]->play();
        if (cursor == ROW_SETUP) {
            menuPage = PAGE_SETUP;
            cursor = 0;
        } else if (cursor == ROW_OPTIONS) {
            menuPage = PAGE_OPTIONS;
            cursor = 0;
        }
    }
    if (generalKey() && (cursor == ROW_START || cursor == ROW_EXIT)) {
        state = cursor == ROW_START ? STATE_START : STATE_EXIT;
        Screen::fadeOut(display);
    }
}

void Game::gamePrologue() {
    const int lineHeight = menuFont->getLineHeight();
    const int top = (stages[0]->getMapHeight(Stage::LAYER_MAIN) - lineHeight) / EPIGRAPH_HEIGHT_DIVISOR;
    for (int line = 0; line < Epigraph::LINE_COUNT; ++line) {
        printCentred(menuFont, Epigraph::LINES[line], top + line * lineHeight);
    }
    printCentred(menuFont, Epigraph::ATTRIBUTION, top + ATTRIBUTION_LINE * lineHeight);

    // No time-out: the prologue waits for a key.
    if (generalKey()) {
        keyboard->clearKeys();
        state = STATE_START_STAGE;
        timer->start();
        Screen::fadeOut(display);
    }
}

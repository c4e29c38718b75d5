// The main menu with its two sub-pages, the screen before a game.
#include "game/Game.h"
#include "game/GameState.h"
#include "game/Screen.h"
#include "pack/MenuLayout.h"
#include "pack/ScreenLayout.h"

#include "QV.h"
#include "QV_Bitmap.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Sample.h"
#include "QV_Timer.h"

#include <algorithm>
#include <string>

using namespace MenuLayout;

namespace {

constexpr int VERSION_Y = 750;
// Frames of a menu left without a key before the high-score table shows: 20 s.
constexpr int MENU_IDLE_FRAMES = 1200;

// The main page's rows; CONTINUE GAME is there only while a run is saved.
enum class MainRow { Continue, Setup, Options, Start, HowToPlay, Exit };
constexpr int MAIN_ROWS = 6;

// Every text is padded with blanks to 17 characters.
const char* const PAGE_TITLES[] = {"MAIN MENU:       ", "SETUP MENU:      ", "OPTIONS MENU:    "};
const char* const MAIN_ROW_TEXTS[MAIN_ROWS] = {"  CONTINUE GAME  ", "  GAME SETUP   >>", "  GAME OPTIONS >>",
                                               "  GAME START     ", "  HOW TO PLAY  >>", "  GAME EXIT      "};

const char* const NEW_GAME_QUESTION = "START A NEW GAME? THE SAVED ONE IS LOST. ENTER: YES, ESCAPE: NO";

// The row at `cursor` of the main page, which has CONTINUE GAME on top when a run is `saved`.
MainRow mainRow(int cursor, bool saved) {
    return static_cast<MainRow>(cursor + (saved ? 0 : 1));
}
int mainRowCount(bool saved) {
    return saved ? MAIN_ROWS : MAIN_ROWS - 1;
}

} // namespace

void Game::gameMenu() {
    updateMenu();
    // Left alone, the menu gives way to the high-score table without being drawn again.
    if (state != GameState::STATE_HIGH_SCORES) {
        drawMenu();
    }
    // The menu fades out for a demo as for any other screen.
    if (state != GameState::STATE_MENU || demo.isPlaying()) {
        Screen::fadeOut(display);
    }
}

void Game::updateMenu() {
    // Let go in play; a copy decoded ahead is taken where there is one.
    readyMenuPicture();
    // Left alone, the menu shows the high-score table or a demo for a while.
    menuIdleFrames = keyboard->anyKeyDown() ? 0 : menuIdleFrames + 1;
    if (keyboard->anyKeyDown()) {
        demo.restartTurns();
    }
    if (menuIdleFrames >= MENU_IDLE_FRAMES) {
        takeIdleTurn();
        return;
    }
    // The music loops while the menu is shown and plays to its end once the menu is left.
    if (!samples[Sound::MENU_MUSIC]->isPlaying()) {
        samples[Sound::MENU_MUSIC]->play();
    }
    switch (menuPage) {
    case PAGE_SETUP:
        setupPageKeys();
        break;
    case PAGE_OPTIONS:
        optionsPageKeys();
        break;
    default:
        mainPageKeys();
        break;
    }
}

void Game::takeIdleTurn() {
    if (newGameAsked) {
        newGameAsked = false;
        menuMessage.clear();
    }
    menuIdleFrames = 0;
    if (menuPage == PAGE_MAIN && demo.takeIdleTurn()) {
        return;
    }
    state = highScoresScreen.show(std::nullopt);
}

void Game::drawMenu() {
    const int lineHeight = menuFont->getLineHeight();
    const int left = MENU_X;
    const int top = MENU_Y;
    menuBitmap->draw();
    Screen::drawCursor(cursorSprite, left, top + cursor * lineHeight);

    const std::string version = "V." + QV::version();
    Screen::print(tinyFont, ScreenLayout::WIDTH - tinyFont->getTextWidth(version), VERSION_Y, version);

    const int titleTop = top - TITLE_ROWS_ABOVE * lineHeight;
    drawMenuMessage(left, titleTop);
    Screen::print(menuFont, left, titleTop, PAGE_TITLES[menuPage]);
    const int rows = menuRowCount();
    for (int row = 0; row < rows; ++row) {
        Screen::print(menuFont, left, top + row * lineHeight, menuRowText(row));
    }
}

int Game::menuRowCount() {
    switch (menuPage) {
    case PAGE_SETUP:
        return SETUP_ROWS;
    case PAGE_OPTIONS:
        return OPTIONS_ROWS;
    default:
        return mainRowCount(hasSavedRun());
    }
}

std::string Game::menuRowText(int row) {
    switch (menuPage) {
    case PAGE_SETUP:
        return setupRowText(row);
    case PAGE_OPTIONS:
        return optionsRowText(row);
    default:
        return MAIN_ROW_TEXTS[static_cast<int>(mainRow(row, hasSavedRun()))];
    }
}

void Game::moveMenuCursor(int rows) {
    // Every move key clicks, also when the cursor cannot move.
    if (keyboard->keyDown(keyUp)) {
        samples[Sound::MENU_CLICK]->play();
        cursor = std::max(cursor - 1, 0);
    }
    if (keyboard->keyDown(keyDown)) {
        samples[Sound::MENU_CLICK]->play();
        cursor = std::min(cursor + 1, rows - 1);
    }
}

void Game::mainPageKeys() {
    const bool saved = hasSavedRun();
    if (newGameAsked) {
        // The question stands until it is answered: a confirm starts anew, anything else keeps
        // the saved run.
        if (generalKey()) {
            state = GameState::STATE_START;
        } else if (keyboard->anyPlainKeyDown()) {
            newGameAsked = false;
            menuMessage.clear();
        }
        return;
    }
    moveMenuCursor(mainRowCount(saved));
    const MainRow row = mainRow(cursor, saved);
    // A page opens with the right key, or with a confirm: a player reading ">>" presses Enter.
    const bool right = keyboard->keyDown(keyRight);
    if (right) {
        samples[Sound::MENU_CLICK]->play();
    }
    if (right || generalKey()) {
        if (row == MainRow::Setup) {
            openSettingsPage(PAGE_SETUP);
        } else if (row == MainRow::Options) {
            openSettingsPage(PAGE_OPTIONS);
        } else if (row == MainRow::HowToPlay) {
            state = howToPlayScreen.open();
        }
    }
    if (!generalKey()) {
        return;
    }
    // The message stays on the picture that fades; the new game clears it.
    if (row == MainRow::Continue) {
        continueRun();
    } else if (row == MainRow::Start && saved) {
        newGameAsked = true;
        menuMessage = NEW_GAME_QUESTION;
    } else if (row == MainRow::Start) {
        state = GameState::STATE_START;
    } else if (row == MainRow::Exit) {
        state = GameState::STATE_EXIT;
    }
}

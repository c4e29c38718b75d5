#include "game/MenuScreen.h"

#include "game/Game.h"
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
#include <utility>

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

MenuScreen::MenuScreen(Game& gameP) : game(gameP), idleFrames(0), toTable(false) {}

void MenuScreen::showMainPage() {
    place.page = PAGE_MAIN;
    place.cursor = 0;
}

void MenuScreen::reset() {
    place = Place{};
}

void MenuScreen::exchange(Place& other) {
    std::swap(place, other);
    idleFrames = 0;
}

void MenuScreen::showMessage(const std::string& text) {
    place.message = text;
}

int MenuScreen::getPage() const {
    return place.page;
}

int MenuScreen::getCursor() const {
    return place.cursor;
}

const std::string& MenuScreen::getMessage() const {
    return place.message;
}

std::optional<int> MenuScreen::getBindingRow() const {
    return bindingRow;
}

bool MenuScreen::isNewGameAsked() const {
    return place.newGameAsked;
}

int MenuScreen::getIdleFrames() const {
    return idleFrames;
}

void MenuScreen::setIdleFrames(int frames) {
    idleFrames = frames;
}

void MenuScreen::enter() {
    idleFrames = 0;
}

std::optional<GameState> MenuScreen::idleTurn() {
    const bool key = game.keyboard->anyKeyDown();
    idleFrames = key ? 0 : idleFrames + 1;
    if (key) {
        game.demo.restartTurns();
    }
    if (idleFrames < MENU_IDLE_FRAMES) {
        return std::nullopt;
    }
    // The question before a new game is not left standing for the player's return.
    if (place.newGameAsked) {
        place.newGameAsked = false;
        place.message.clear();
    }
    idleFrames = 0;
    // The main page's turns go to the table and a demo by turns; a settings page's to the table.
    if (place.page == PAGE_MAIN && game.demo.takeIdleTurn()) {
        return GameState::STATE_MENU;
    }
    return game.highScoresScreen.show(std::nullopt);
}

GameState MenuScreen::update() {
    // Let go in play; a copy decoded ahead is taken where there is one.
    game.readyMenuPicture();
    const std::optional<GameState> turn = idleTurn();
    toTable = turn == GameState::STATE_HIGH_SCORES;
    if (!toTable) {
        Screen::stepCursor(game.cursorSprite);
    }
    if (turn) {
        return *turn;
    }
    // The music loops while the menu is shown and plays to its end once the menu is left.
    QV_Sample* music = game.samples[Sound::MENU_MUSIC];
    if (!music->isPlaying()) {
        music->play();
    }
    switch (place.page) {
    case PAGE_SETUP:
        setupPageKeys();
        return GameState::STATE_MENU;
    case PAGE_OPTIONS:
        optionsPageKeys();
        return GameState::STATE_MENU;
    default:
        return mainPageKeys();
    }
}

void MenuScreen::draw() const {
    // Left alone, the menu gives way to the high-score table without being drawn again.
    if (toTable) {
        return;
    }
    QV_Font* menuFont = game.menuFont;
    QV_Font* tinyFont = game.tinyFont;
    const int lineHeight = menuFont->getLineHeight();
    const int left = MENU_X;
    const int top = MENU_Y;
    game.menuBitmap->draw();
    Screen::drawCursor(game.cursorSprite, left, top + place.cursor * lineHeight);

    const std::string version = "V." + QV::version();
    Screen::print(tinyFont, ScreenLayout::WIDTH - tinyFont->getTextWidth(version), VERSION_Y, version);

    const int titleTop = top - TITLE_ROWS_ABOVE * lineHeight;
    drawMessage(left, titleTop);
    Screen::print(menuFont, left, titleTop, PAGE_TITLES[place.page]);
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        Screen::print(menuFont, left, top + row * lineHeight, rowText(row));
    }
}

bool MenuScreen::givesWayInPlace() const {
    // The menu fades out for a demo as for any other screen.
    return game.demo.isPlaying();
}

int MenuScreen::rowCount() const {
    switch (place.page) {
    case PAGE_SETUP:
        return SETUP_ROWS;
    case PAGE_OPTIONS:
        return OPTIONS_ROWS;
    default:
        return mainRowCount(game.hasSavedRun());
    }
}

std::string MenuScreen::rowText(int row) const {
    switch (place.page) {
    case PAGE_SETUP:
        return setupRowText(row);
    case PAGE_OPTIONS:
        return optionsRowText(row);
    default:
        return MAIN_ROW_TEXTS[static_cast<int>(mainRow(row, game.hasSavedRun()))];
    }
}

void MenuScreen::moveCursor(int rows) {
    // Every move key clicks, also when the cursor cannot move.
    QV_Keyboard* keyboard = game.keyboard;
    if (keyboard->keyDown(game.keyUp)) {
        game.samples[Sound::MENU_CLICK]->play();
        place.cursor = std::max(place.cursor - 1, 0);
    }
    if (keyboard->keyDown(game.keyDown)) {
        game.samples[Sound::MENU_CLICK]->play();
        place.cursor = std::min(place.cursor + 1, rows - 1);
    }
}

GameState MenuScreen::mainPageKeys() {
    QV_Keyboard* keyboard = game.keyboard;
    const bool saved = game.hasSavedRun();
    if (place.newGameAsked) {
        // The question stands until it is answered: a confirm starts anew, anything else keeps
        // the saved run.
        if (game.generalKey()) {
            return GameState::STATE_START;
        }
        if (keyboard->anyPlainKeyDown()) {
            place.newGameAsked = false;
            place.message.clear();
        }
        return GameState::STATE_MENU;
    }
    moveCursor(mainRowCount(saved));
    const MainRow row = mainRow(place.cursor, saved);
    // A page opens with the right key, or with a confirm: a player reading ">>" presses Enter.
    const bool right = keyboard->keyDown(game.keyRight);
    if (right) {
        game.samples[Sound::MENU_CLICK]->play();
    }
    if (right || game.generalKey()) {
        if (row == MainRow::Setup) {
            openPage(PAGE_SETUP);
        } else if (row == MainRow::Options) {
            openPage(PAGE_OPTIONS);
        } else if (row == MainRow::HowToPlay) {
            return game.howToPlayScreen.open();
        }
    }
    if (!game.generalKey()) {
        return GameState::STATE_MENU;
    }
    // The message stays on the picture that fades; the new game clears it.
    switch (row) {
    case MainRow::Continue:
        return game.continueRun();
    case MainRow::Start:
        if (!saved) {
            return GameState::STATE_START;
        }
        place.newGameAsked = true;
        place.message = NEW_GAME_QUESTION;
        return GameState::STATE_MENU;
    case MainRow::Exit:
        return GameState::STATE_EXIT;
    default:
        return GameState::STATE_MENU;
    }
}

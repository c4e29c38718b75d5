// The HOW TO PLAY pages, reached from the main menu and shown once before it at the very first
// start: the keys as they are bound now, the melange and the shop, and the panel's figures.
// Their key lines also stand on the pause screen.
#include "game/Game.h"
#include "game/GameState.h"
#include "game/PlayKeyLines.h"
#include "game/Screen.h"
#include "pack/ScreenLayout.h"

#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Sample.h"

#include <algorithm>
#include <string>

namespace {

constexpr int PAGE_COUNT = 3;
const char* const PAGE_TITLES[PAGE_COUNT] = {
    "HOW TO PLAY  1/3: THE KEYS", "HOW TO PLAY  2/3: MELANGE AND THE SHOP", "HOW TO PLAY  3/3: THE PANEL"};
// What follows the key lines on the first page.
const char* const KEYS_PAGE_TEXT[] = {
    "ALT+ENTER       WINDOW OR FULL SCREEN",
    "",
    "THE VIEW FOLLOWS CANNON 1: TURN IT TO LOOK ALONG THE STAGE.",
    "ON THE OTHER SCREENS THE ARROW KEYS CHOOSE AND ENTER CONFIRMS.",
    "GAME SETUP ON THE MAIN MENU CHANGES THE KEYS.",
};
const char* const CARGO_PAGE_TEXT[] = {
    "EVERY WAVE STARTS WITH THE OUTPOST'S HOLD FULL OF MELANGE.",
    "THE SPICE DECAYS WHILE THE WAVE LASTS, DOWN TO A TENTH OF THE HOLD.",
    "WHEN THE LAST RAIDER FALLS, WHAT IS LEFT IS PAID OUT: EACH UNIT IS",
    "WORTH AS MANY COINS AS THE STAGE'S NUMBER. HIT WITH HALF YOUR SHOTS",
    "OR MORE, AND THE WAVE PAYS A BONUS OF COINS AND SCORE AS WELL.",
    "A QUICK AND PRECISE WAVE PAYS BEST.",
    "",
    "AFTER THE WAVE'S RESULTS, GO TO THE SHOP: IT SELLS CANNONS, SHIELDS,",
    "A RADAR, SCANNERS, LASER SIGHTS, MISSILES, MORE CARGO, FASTER",
    "TURNING AND REPAIRS. THE ARROW KEYS CHOOSE, CONFIRM BUYS. A CANNON",
    "BOUGHT WAITS IN THE INVENTORY: CHOOSE IT THERE TO EQUIP OR SELL IT.",
    "",
    "TEN WAVES MAKE A STAGE AND THE RAIDERS GROW STRONGER WITH EACH ONE.",
    "AT A HULL OF 0 THE OUTPOST FALLS AND THE GAME IS OVER.",
};
const char* const PANEL_PAGE_TEXT[] = {
    "SCORE, COINS    YOUR SCORE, AND THE COINS TO SPEND IN THE SHOP",
    "GREEN BAR       THE HULL, 500/500 AT THE START",
    "---/---  -/MIN  THE SHIELD AND ITS RECHARGE A MINUTE (--- NONE YET)",
    "RED BAR         THE MELANGE IN THE HOLD, 1000/1000 AT THE START",
    "13/SEC          HOW FAST THE MELANGE DECAYS: MORE CARGO SLOWS IT",
    "1. BASIC CANNON THE GUN ON CANNON 1 (2. FOR CANNON 2)",
    "*32             HOW FAST THE CANNONS TURN: TURNING UPGRADES RAISE IT",
    "*1.2 / ---      THE REACH OF A CANNON'S LASER SIGHT (--- NONE YET)",
    "BLUE BAR, *14   THE MISSILE LAUNCHER'S RELOAD, AND ITS RATE",
    "THE DARK BOX    THE RADAR: THE RAIDERS AS DOTS, ONCE BOUGHT",
    "AT THE RIGHT    RADAR RANGE, RAIDERS LEFT, AND WHETHER THEIR HULLS",
    "                AND SHIELDS SHOW: THE RADAR AND THE SCANNERS",
};
template <size_t N> constexpr int lineCount(const char* const (&)[N]) {
    return static_cast<int>(N);
}
constexpr int BODY_LINES = std::max({PlayKeyLines::LINES + lineCount(KEYS_PAGE_TEXT),
                                     lineCount(CARGO_PAGE_TEXT), lineCount(PANEL_PAGE_TEXT)});

// The lines of a page, counted from its title: the body two lines below it and the keys of the
// pages two lines below the longest body. The whole stands in the middle of the layout's height.
constexpr int BODY_LINE = 2;
constexpr int FOOTER_LINE = BODY_LINE + BODY_LINES + 1;
constexpr int TOTAL_LINES = FOOTER_LINE + 1;

} // namespace

bool Game::isFirstStart() {
    return wasConfigMissing() && highScores.getCount() == 0 && run.record == nullptr && run.replay == nullptr;
}

GameState Game::openHowToPlay() {
    helpPage = 0;
    return GameState::STATE_HOW_TO_PLAY;
}

const std::string& Game::playKeyLine(int row) {
    refreshPlayKeyLines();
    return playKeyLines.line(row);
}

void Game::refreshPlayKeyLines() {
    playKeyLines.refresh({keyLeft, keyRight, keyFire1, keyFire2, keyFire3});
}

int Game::howToPlayLineCount(int page) {
    switch (page) {
    case 0:
        return PlayKeyLines::LINES + lineCount(KEYS_PAGE_TEXT);
    case 1:
        return lineCount(CARGO_PAGE_TEXT);
    default:
        return lineCount(PANEL_PAGE_TEXT);
    }
}

std::string Game::howToPlayLine(int page, int line) {
    switch (page) {
    case 0:
        return line < PlayKeyLines::LINES ? playKeyLine(line) : KEYS_PAGE_TEXT[line - PlayKeyLines::LINES];
    case 1:
        return CARGO_PAGE_TEXT[line];
    default:
        return PANEL_PAGE_TEXT[line];
    }
}

std::string Game::howToPlayFooter() {
    const std::string next = helpPage + 1 < PAGE_COUNT ? ": NEXT PAGE" : ": MAIN MENU";
    std::string footer = Screen::keyName(keyRight) + " OR ENTER" + next;
    if (helpPage > 0) {
        footer += "   " + Screen::keyName(keyLeft) + ": BACK";
    }
    return footer + "   ESCAPE: MAIN MENU";
}

void Game::gameHowToPlay() {
    runScreen(&Game::updateHowToPlay, &Game::drawHowToPlay);
}

void Game::updateHowToPlay() {
    // The menu's music goes on under the pages, as under the menu's own.
    if (!samples[Sound::MENU_MUSIC]->isPlaying()) {
        samples[Sound::MENU_MUSIC]->play();
    }
    if (keyboard->keyDown(keyEscape)) {
        state = GameState::STATE_MENU;
        return;
    }
    if (keyboard->keyDown(keyLeft) && helpPage > 0) {
        samples[Sound::MENU_CLICK]->play();
        --helpPage;
    } else if (keyboard->keyDown(keyRight) || generalKey()) {
        samples[Sound::MENU_CLICK]->play();
        if (++helpPage == PAGE_COUNT) {
            helpPage = PAGE_COUNT - 1; // the last page is the one that fades
            state = GameState::STATE_MENU;
        }
    }
}

void Game::drawHowToPlay() {
    const int lineHeight = menuFont->getLineHeight();
    const int top = (ScreenLayout::HEIGHT - TOTAL_LINES * lineHeight) / 2;
    const int bodyTop = top + BODY_LINE * lineHeight;
    const int footerTop = top + FOOTER_LINE * lineHeight;
    const std::string footer = howToPlayFooter();
    const int lines = howToPlayLineCount(helpPage);
    // The body's lines start at one left edge, the page as wide as its widest line, centred.
    int width = std::max(menuFont->getTextWidth(PAGE_TITLES[helpPage]), menuFont->getTextWidth(footer));
    for (int line = 0; line < lines; ++line) {
        width = std::max(width, menuFont->getTextWidth(howToPlayLine(helpPage, line)));
    }
    const int left = (ScreenLayout::WIDTH - width) / 2;
    printCentred(menuFont, PAGE_TITLES[helpPage], top);
    for (int line = 0; line < lines; ++line) {
        Screen::print(menuFont, left, bodyTop + line * lineHeight, howToPlayLine(helpPage, line));
    }
    printCentred(menuFont, footer, footerTop);
}

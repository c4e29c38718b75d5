/*
 * Shows three fixed pages of help text and turns between them with the bound left and right keys
 * or a confirm. The text lives in constant tables, except the first lines of the first page, which
 * come from the game's key lines so that they name the keys bound now. open() picks the page and
 * refreshes those lines. update() then refreshes them again, reads the keys and returns the state
 * to go on with, while draw() only reads what the two have left. Sizes are worked out from the
 * tables, so a line added to a page moves the layout by itself.
 */
#include "game/HowToPlayScreen.h"

#include "game/Game.h"
#include "game/PlayKeyLines.h"
#include "pack/ScreenLayout.h"

#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Sample.h"

#include <algorithm>
#include <string>

namespace {

constexpr int PAGE_COUNT = HowToPlayScreen::PAGE_COUNT;
// The page numbers are written into the titles, so a change of PAGE_COUNT means editing these
// strings and the switches in lineCount() and line() too.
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
// Takes the array by reference so that its length is deduced at compile time; a plain pointer does
// not compile here.
template <size_t N> constexpr int countOf(const char* const (&)[N]) {
    return static_cast<int>(N);
}
constexpr int BODY_LINES = std::max(
    {PlayKeyLines::LINES + countOf(KEYS_PAGE_TEXT), countOf(CARGO_PAGE_TEXT), countOf(PANEL_PAGE_TEXT)});

// The lines of a page, counted from its title: the body two lines below it and the keys of the
// pages two lines below the longest body. The whole stands in the middle of the layout's height.
constexpr int BODY_LINE = 2;
constexpr int FOOTER_LINE = BODY_LINE + BODY_LINES + 1;
constexpr int TOTAL_LINES = FOOTER_LINE + 1;

} // namespace

HowToPlayScreen::HowToPlayScreen(Game& gameP) : game(gameP), page(0) {}

// `first` is not checked here, and draw() indexes PAGE_TITLES with it. The key lines are refreshed
// at once so that a draw before the first update() already has them.
GameState HowToPlayScreen::open(int first) {
    page = first;
    game.refreshPlayKeyLines();
    return GameState::STATE_HOW_TO_PLAY;
}

int HowToPlayScreen::getPage() const {
    return page;
}

int HowToPlayScreen::lineCount(int shown) const {
    switch (shown) {
    case 0:
        return PlayKeyLines::LINES + countOf(KEYS_PAGE_TEXT);
    case 1:
        return countOf(CARGO_PAGE_TEXT);
    default:
        return countOf(PANEL_PAGE_TEXT);
    }
}

// `row` must be below lineCount(shown), as the tables are indexed unchecked. On page 0 the key
// lines come first, so row PlayKeyLines::LINES is entry 0 of KEYS_PAGE_TEXT.
std::string HowToPlayScreen::line(int shown, int row) const {
    switch (shown) {
    case 0:
        return row < PlayKeyLines::LINES ? game.playKeyLines.line(row)
                                         : KEYS_PAGE_TEXT[row - PlayKeyLines::LINES];
    case 1:
        return CARGO_PAGE_TEXT[row];
    default:
        return PANEL_PAGE_TEXT[row];
    }
}

// Page 0 offers no way back, and on the last page the right key's label changes from the next page
// to the main menu.
std::string HowToPlayScreen::footer() const {
    const std::string next = page + 1 < PAGE_COUNT ? ": NEXT PAGE" : ": MAIN MENU";
    std::string text = Screen::keyName(game.keyRight) + " OR ENTER" + next;
    if (page > 0) {
        text += "   " + Screen::keyName(game.keyLeft) + ": BACK";
    }
    return text + "   ESCAPE: MAIN MENU";
}

GameState HowToPlayScreen::update() {
    game.refreshPlayKeyLines();
    // The menu's music goes on under the pages, as under the menu's own.
    if (!game.samples[Sound::MENU_MUSIC]->isPlaying()) {
        game.samples[Sound::MENU_MUSIC]->play();
    }
    QV_Keyboard* keyboard = game.keyboard;
    // Tested before the page keys, so Escape wins when several are down; the page stays as it is
    // for the draws that follow.
    if (keyboard->keyDown(game.keyEscape)) {
        return GameState::STATE_MENU;
    }
    // Left wins over right when both are down, except on page 0, where the test fails and the
    // right key or a confirm still counts.
    if (keyboard->keyDown(game.keyLeft) && page > 0) {
        game.samples[Sound::MENU_CLICK]->play();
        --page;
    } else if (keyboard->keyDown(game.keyRight) || game.generalKey()) {
        game.samples[Sound::MENU_CLICK]->play();
        // From page 2 the increment gives 3, one past the end of PAGE_TITLES, so it is set back
        // before draw() can use it.
        if (++page == PAGE_COUNT) {
            page = PAGE_COUNT - 1; // the last page is the one that fades
            return GameState::STATE_MENU;
        }
    }
    return GameState::STATE_HOW_TO_PLAY;
}

void HowToPlayScreen::draw() const {
    QV_Font* font = game.menuFont;
    const int lineHeight = font->getLineHeight();
    // Counted from the longest body rather than this page's own, so the title and footer keep
    // their height when the page turns.
    const int top = (ScreenLayout::HEIGHT - TOTAL_LINES * lineHeight) / 2;
    const int bodyTop = top + BODY_LINE * lineHeight;
    const int footerTop = top + FOOTER_LINE * lineHeight;
    const std::string pageFooter = footer();
    const int lines = lineCount(page);
    // The body's lines start at one left edge, the page as wide as its widest line, centred.
    int width = std::max(font->getTextWidth(PAGE_TITLES[page]), font->getTextWidth(pageFooter));
    // The footer counts towards the width as well, so the body's left edge can shift with the page
    // and with the names of the bound keys.
    for (int row = 0; row < lines; ++row) {
        width = std::max(width, font->getTextWidth(line(page, row)));
    }
    const int left = (ScreenLayout::WIDTH - width) / 2;
    game.printCentred(font, PAGE_TITLES[page], top);
    for (int row = 0; row < lines; ++row) {
        Screen::print(font, left, bodyTop + row * lineHeight, line(page, row));
    }
    game.printCentred(font, pageFooter, footerTop);
}

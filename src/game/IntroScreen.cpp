#include "game/IntroScreen.h"

#include "game/Game.h"
#include "pack/ScreenLayout.h"

#include "QV_Font.h"
#include "QV_Timer.h"

namespace {
const char* const INTRO_TEXT = "Quillmoor presents...";
} // namespace

IntroScreen::IntroScreen(Game& gameP) : game(gameP), helpFirst(false) {}

void IntroScreen::setHelpFirst(bool first) {
    helpFirst = first;
}

bool IntroScreen::isHelpFirst() const {
    return helpFirst;
}

GameState IntroScreen::update() {
    // Left to run its time, the title card gives way to the high-score table before the menu;
    // a confirm goes to the menu at once. At the very first start either leads to the HOW TO
    // PLAY pages instead, and they to the menu.
    const bool confirmed = game.generalKey();
    const bool timedOut = game.timer->getCount() > Screen::TIMEOUT;
    if (helpFirst && (confirmed || timedOut)) {
        helpFirst = false;
        game.timer->stop();
        return game.howToPlayScreen.open();
    }
    if (confirmed) {
        game.timer->stop();
        return GameState::STATE_MENU;
    }
    if (timedOut) {
        return game.highScoresScreen.show(std::nullopt);
    }
    return GameState::STATE_INTRO;
}

void IntroScreen::draw() const {
    // In the game's own lettering, as every other screen.
    const int top = (ScreenLayout::HEIGHT - game.menuFont->getLineHeight()) / 2;
    game.printCentred(game.menuFont, INTRO_TEXT, top);
}

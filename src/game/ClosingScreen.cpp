#include "game/ClosingScreen.h"

#include "game/Game.h"

#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Timer.h"

ClosingScreen::ClosingScreen(Game& gameP, GameState ownP, int linesP, int linesAboveMiddleP, int timeoutP)
    : game(gameP), own(ownP), lines(linesP), linesAboveMiddle(linesAboveMiddleP), timeout(timeoutP) {}

GameState ClosingScreen::update() {
    if (!game.generalKey() && game.timer->getCount() <= timeout) {
        return own;
    }
    game.timer->stop();
    // A score that enters the high-score table asks for a name first.
    return game.scoreEntersTable() ? game.nameEntryScreen.open() : goOn();
}

void ClosingScreen::draw() const {
    QV_Font* font = game.menuFont;
    const int lineHeight = font->getLineHeight();
    const int top = game.oneLineTop(font) - linesAboveMiddle * lineHeight;
    for (int n = 0; n < lines; ++n) {
        game.printCentred(font, line(n), top + n * lineHeight);
    }
}

void ClosingScreen::left(GameState next) {
    if (next == GameState::STATE_NAME_ENTRY) {
        // Keys already on their way were meant for the screen left, not for the name: the
        // second fire key of the press that left, or any pressed during the fade. Dropped
        // unseen (no key is watched), and the keys they held let go.
        game.keyboard->dropEvents(0);
        game.keyboard->clearKeys();
    }
}

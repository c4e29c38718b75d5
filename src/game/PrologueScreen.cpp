#include "game/PrologueScreen.h"

#include "game/Epigraph.h"
#include "game/Game.h"
#include "world/Stage.h"

#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Timer.h"

#include <string>

namespace {
// The epigraph's top is a third of the way down the world's height; the attribution follows
// one empty line below the quotation.
constexpr int EPIGRAPH_HEIGHT_DIVISOR = 3;
constexpr int ATTRIBUTION_LINE = Epigraph::LINE_COUNT + 1;
// The blinking prompt two empty lines below the attribution.
constexpr int PROMPT_LINE = ATTRIBUTION_LINE + 3;
const char* const PROMPT_TEXT = "PRESS A KEY";
} // namespace

PrologueScreen::PrologueScreen(Game& gameP) : game(gameP), frames(0) {}

void PrologueScreen::enter() {
    frames = 0;
}

GameState PrologueScreen::update() {
    ++frames;
    QV_Keyboard* keyboard = game.keyboard;
    if (keyboard->keyDown(game.keyEscape)) {
        return GameState::STATE_MENU;
    }
    if (keyboard->anyPlainKeyDown()) {
        keyboard->clearKeys();
        game.timer->start();
        return GameState::STATE_START_STAGE;
    }
    return GameState::STATE_PROLOGUE;
}

void PrologueScreen::draw() const {
    QV_Font* font = game.menuFont;
    const int lineHeight = font->getLineHeight();
    const int top = (game.stages[0]->getMapHeight(Stage::LAYER_MAIN) - lineHeight) / EPIGRAPH_HEIGHT_DIVISOR;
    const std::string attribution = Epigraph::ATTRIBUTION;
    for (int line = 0; line < Epigraph::LINE_COUNT; ++line) {
        game.printCentred(font, Epigraph::LINES[line], top + line * lineHeight);
    }
    game.printCentred(font, attribution, top + ATTRIBUTION_LINE * lineHeight);
    if (Screen::isBlinkShown(frames)) {
        game.printCentred(font, PROMPT_TEXT, top + PROMPT_LINE * lineHeight);
    }
}

#include "game/PauseScreen.h"

#include "game/Game.h"
#include "pack/ScreenLayout.h"

#include "QV_Audio.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Keyboard.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <string>

namespace {
// The paused frame: the world under a veil of black at this alpha (of 255), the word (or the
// question Escape asks), two lines below it the pause's keys, and two lines below those the
// keys of play as bound.
constexpr unsigned char VEIL_ALPHA = 160;
// Texts made once, so that a paused frame makes none.
const std::string PAUSED_TEXT = "PAUSED";
const std::string PAUSE_KEYS_TEXT = "P: GO ON     ESCAPE: MAIN MENU";
const std::string LEAVE_TEXT = "LEAVE THIS GAME?";
const std::string LEAVE_KEYS_TEXT = "ESCAPE: LEAVE     P: GO ON";
constexpr int PAUSE_KEYS_LINE = 2;
constexpr int PLAY_KEYS_LINE = PAUSE_KEYS_LINE + 2;
} // namespace

PauseScreen::PauseScreen(Game& gameP) : game(gameP), paused(false), asking(false), keyLines() {}

void PauseScreen::open(bool askingP) {
    paused = true;
    asking = askingP;
    refreshKeyLines();
    game.audio->holdAll();
}

void PauseScreen::close() {
    paused = false;
    asking = false;
    game.audio->releaseAll();
}

bool PauseScreen::isOpen() const {
    return paused;
}

bool PauseScreen::isAsking() const {
    return asking;
}

void PauseScreen::refreshKeyLines() {
    keyLines.refresh({game.keyLeft, game.keyRight, game.keyFire1, game.keyFire2, game.keyFire3});
}

GameState PauseScreen::update() {
    // The keys may have been bound anew while play stood still.
    refreshKeyLines();
    if (game.keyboard->keyDown(game.keyPause)) {
        close();
    } else if (game.keyboard->keyDown(game.keyEscape)) {
        close();
        return GameState::STATE_MENU;
    }
    return GameState::STATE_PLAY;
}

void PauseScreen::draw() const {
    game.drawPlay();
    if (game.debugVisible) {
        game.showDebug();
    }
    al_draw_filled_rectangle(0, 0, static_cast<float>(game.display->getWidth()),
                             static_cast<float>(game.display->getHeight()),
                             al_premul_rgba(0, 0, 0, VEIL_ALPHA));
    QV_Font* font = game.menuFont;
    const int lineHeight = font->getLineHeight();
    const int top = textTop();
    const std::string& keys = asking ? LEAVE_KEYS_TEXT : PAUSE_KEYS_TEXT;
    // The keys of play stand left-aligned under the pause's own, as a block in the middle.
    int width = font->getTextWidth(keys);
    for (int row = 0; row < PlayKeyLines::LINES; ++row) {
        width = std::max(width, font->getTextWidth(keyLines.line(row)));
    }
    const int left = (ScreenLayout::WIDTH - width) / 2;
    game.printCentred(font, asking ? LEAVE_TEXT : PAUSED_TEXT, top);
    game.printCentred(font, keys, top + PAUSE_KEYS_LINE * lineHeight);
    for (int row = 0; row < PlayKeyLines::LINES; ++row) {
        Screen::print(font, left, top + (PLAY_KEYS_LINE + row) * lineHeight, keyLines.line(row));
    }
}

int PauseScreen::textTop() const {
    // The middle line of the pause's text stands where a one-line screen's line does.
    QV_Font* font = game.menuFont;
    return game.oneLineTop(font) - (PLAY_KEYS_LINE + PlayKeyLines::LINES - 1) * font->getLineHeight() / 2;
}

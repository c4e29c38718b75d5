#include "game/PlayScreen.h"

#include "game/Game.h"
#include "player/Player.h"
#include "world/Stage.h"

#include "QV_Keyboard.h"
#include "QV_Timer.h"

#include <allegro5/allegro.h>

namespace {
constexpr int DEBUG_COINS = 100000;
// Debug keys: F1..F3 switch the stage's layers 0..2.
constexpr int LAYER_KEYS[3] = {ALLEGRO_KEY_F1, ALLEGRO_KEY_F2, ALLEGRO_KEY_F3};
} // namespace

PlayScreen::PlayScreen(Game& gameP) : game(gameP), pausedFrame(false), fades(0) {}

GameState PlayScreen::update() {
    pausedFrame = game.pauseScreen.isOpen();
    if (pausedFrame) {
        const GameState next = game.pauseScreen.update();
        fades = next != GameState::STATE_PLAY ? 1 : 0;
        return next;
    }
    game.updatePlay();
    ++game.runPlayFrames;
    return readKeys();
}

GameState PlayScreen::readKeys() {
    Player* player = game.player;
    QV_Keyboard* keyboard = game.keyboard;
    Stage* stage = game.stages[game.currentStage];
    GameState next = GameState::STATE_PLAY;
    fades = 0;
    // Where several apply in one frame, the last one sets the state. Escape asks first: it
    // pauses with the question, and a second Escape leaves. While the base's death counts down
    // play cannot stand still, and Escape leaves at once.
    const bool escape = keyboard->keyDown(game.keyEscape);
    if (escape && player->getHealth() == 0) {
        next = GameState::STATE_MENU;
        ++fades;
    }
    if (keyboard->keyDown(game.keyDebug)) {
        game.toggleDebug();
    }
    if (game.debugEnabled) {
        for (int layer = 0; layer < 3; ++layer) {
            if (keyboard->keyDown(LAYER_KEYS[layer])) {
                stage->setEnableLayer(layer, !stage->getEnableLayer(layer));
            }
        }
        if (keyboard->keyDown(ALLEGRO_KEY_F5)) {
            game.coins = DEBUG_COINS;
        }
        if (keyboard->keyDown(ALLEGRO_KEY_F6)) {
            next = GameState::STATE_END_WAVE;
        }
    }
    if (player->getLife() == 0) {
        next = GameState::STATE_GAME_OVER;
        game.timer->start();
        ++fades;
    }
    if (game.remainingEnemies == 0 && player->getHealth() != 0) {
        next = GameState::STATE_END_WAVE;
        ++fades;
    }
    // A window left for another pauses by itself; never while the base's death counts down.
    if (next == GameState::STATE_PLAY && player->getHealth() != 0 &&
        (escape || keyboard->keyDown(game.keyPause) || keyboard->isFocusLost())) {
        game.pauseScreen.open(escape);
    }
    return next;
}

void PlayScreen::draw() const {
    if (pausedFrame) {
        game.pauseScreen.draw();
        return;
    }
    game.drawPlay();
    if (game.debugVisible) {
        game.showDebug();
    }
}

int PlayScreen::leavingFades() const {
    return fades;
}

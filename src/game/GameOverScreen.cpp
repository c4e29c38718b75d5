/*
 * Supplies the closing screen's text, built from the game's score, stage and wave at each call,
 * and the state that follows it.
 */
#include "game/GameOverScreen.h"

#include "game/Game.h"

GameOverScreen::GameOverScreen(Game& gameP)
    : ClosingScreen(gameP, GameState::STATE_GAME_OVER, LINES, 0, Screen::TIMEOUT) {}

GameState GameOverScreen::goOn() {
    return GameState::STATE_MENU;
}

std::string GameOverScreen::line(int n) const {
    switch (n) {
    case 0:
        return "GAME OVER";
    case 2:
        return Screen::join("FINAL SCORE ", game.score);
    case 3:
        return Screen::join("STAGE ", game.currentStage + 1, " WAVE ", game.currentWave + 1);
    default:
        return "";
    }
}

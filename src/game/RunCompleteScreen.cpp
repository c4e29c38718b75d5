#include "game/RunCompleteScreen.h"

#include "game/Game.h"
#include "game/GameState.h"
#include "game/Screen.h"

#include "QV_Keyboard.h"

#include <cstdio>
#include <string>

namespace {
// Screen-clock ticks the figures stand before the run goes on by itself: 10 s, a little long
// to read them all.
constexpr int RUN_COMPLETE_TIMEOUT = 600;
constexpr int TICKS_PER_SECOND = 60;
constexpr int PERCENT = 100;
// The block's top, in lines above a one-line screen's text.
constexpr int LINES_ABOVE_MIDDLE = 4;

// h:mm:ss of `frames` at 60 a second.
std::string clockTime(int frames) {
    const int seconds = frames / TICKS_PER_SECOND;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}
} // namespace

RunCompleteScreen::RunCompleteScreen(Game& gameP)
    : ClosingScreen(gameP, GameState::STATE_RUN_COMPLETE, LINES, LINES_ABOVE_MIDDLE, RUN_COMPLETE_TIMEOUT) {}

GameState RunCompleteScreen::goOn() {
    game.keyboard->clearKeys();
    return game.leaveRunComplete();
}

std::string RunCompleteScreen::line(int n) const {
    switch (n) {
    case 0:
        return "RUN COMPLETE";
    case 2:
        return Screen::join("THE OUTPOST HELD THROUGH ALL ", game.lastRunStage() + 1, " STAGES");
    case 4:
        return Screen::join("SCORE ", game.score);
    case 5:
        return Screen::join("WAVES WON ", game.runWavesWon);
    case 6:
        return Screen::join("PRECISION ", game.runShots > 0 ? game.runHits * PERCENT / game.runShots : 0,
                            "%");
    case 7:
        return "TIME PLAYED " + clockTime(game.runPlayFrames);
    case 9:
        return Screen::join("ROUND ", game.runRound, " BEGINS AT THE FIRST STAGE");
    default:
        return "";
    }
}

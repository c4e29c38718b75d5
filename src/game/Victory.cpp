// RUN COMPLETE: the screen after the wave that clears the run's last stage, with the run's
// figures; then the high-score entry when the score enters the table, and the run's next round.
#include "game/Game.h"
#include "game/GameState.h"
#include "game/Screen.h"

#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Timer.h"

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

GameState Game::showRunComplete(GameState runOn) {
    victory.shown = true;
    victory.runOn = runOn;
    ++runRound;
    timer->start();
    return GameState::STATE_RUN_COMPLETE;
}

void Game::gameRunComplete() {
    runScreenBeforeNameEntry(&Game::updateRunComplete, &Game::drawRunComplete);
}

void Game::updateRunComplete() {
    if (!generalKey() && timer->getCount() <= RUN_COMPLETE_TIMEOUT) {
        return;
    }
    keyboard->clearKeys();
    timer->stop();
    if (!openNameEntry()) {
        state = leaveRunComplete();
    }
}

GameState Game::leaveRunComplete() {
    victory.shown = false;
    // The stage map's marker slides on the clock; the shop greets with it stopped.
    if (victory.runOn == GameState::STATE_START_STAGE) {
        timer->start();
    } else {
        timer->stop();
    }
    return victory.runOn;
}

std::string Game::runCompleteLine(int n) {
    switch (n) {
    case 0:
        return "RUN COMPLETE";
    case 2:
        return Screen::join("THE OUTPOST HELD THROUGH ALL ", lastRunStage() + 1, " STAGES");
    case 4:
        return Screen::join("SCORE ", score);
    case 5:
        return Screen::join("WAVES WON ", runWavesWon);
    case 6:
        return Screen::join("PRECISION ", runShots > 0 ? runHits * PERCENT / runShots : 0, "%");
    case 7:
        return "TIME PLAYED " + clockTime(runPlayFrames);
    case 9:
        return Screen::join("ROUND ", runRound, " BEGINS AT THE FIRST STAGE");
    default:
        return "";
    }
}

void Game::drawRunComplete() {
    const int lineHeight = menuFont->getLineHeight();
    const int top = oneLineTop(menuFont) - LINES_ABOVE_MIDDLE * lineHeight;
    for (int n = 0; n < RUN_COMPLETE_LINES; ++n) {
        printCentred(menuFont, runCompleteLine(n), top + n * lineHeight);
    }
}

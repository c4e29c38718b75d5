// The victory's bookkeeping: RUN COMPLETE made ready by the wave's end that clears the run's
// last stage, and left for the run's next round once its screens (the figures, the name entry,
// the table) have shown.
#include "game/Game.h"

#include "QV_Timer.h"

GameState Game::showRunComplete(GameState runOn) {
    victory.shown = true;
    victory.runOn = runOn;
    ++runRound;
    timer->start();
    return GameState::STATE_RUN_COMPLETE;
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

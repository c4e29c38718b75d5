// The wave results: the melange saved and the shooting precision turned into coins and score,
// paid once on confirm, and the choice between the next wave and the shop.
#include "game/Game.h"
#include "game/GameState.h"
#include "game/Screen.h"
#include "game/WaveMakeup.h"
#include "game/WaveResults.h"
#include "player/Player.h"

#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Timer.h"

#include <algorithm>
#include <string>

namespace {

constexpr int WAVES_PER_STAGE = 10;
constexpr int REPORT_LINES_ABOVE_MIDDLE = 7; // the report's top, in lines above a one-line screen's text
constexpr int CHOICE_CONTINUE = 0;
constexpr int CHOICE_SHOP = 1;

// The next wave; after a stage's tenth, the first wave of the next stage. True when the stage
// changed.
bool advanceWave(int& wave, int& stage) {
    ++wave;
    if (wave < WAVES_PER_STAGE) {
        return false;
    }
    wave = 0;
    ++stage;
    return true;
}

} // namespace

void Game::gameEndWave() {
    // The report of the wave as the frame began: a confirm pays it and moves on to the next
    // wave, and the picture that fades shows the report it paid and the choice it confirmed.
    const WaveResults results(currentStage, currentWave, player->getCargo(),
                              WaveMakeup::total(stages[currentStage], currentWave),
                              player->totalBulletsFired(), player->getBulletsHit(), score);
    const int choice = updateEndWave(results);
    drawEndWave(results, choice);
    if (state != GameState::STATE_END_WAVE) {
        Screen::fadeOut(display);
    }
}

int Game::updateEndWave(const WaveResults& results) {
    if (keyboard->keyDown(keyUp) && cursor > CHOICE_CONTINUE) {
        --cursor;
    }
    if (keyboard->keyDown(keyDown) && cursor < CHOICE_SHOP) {
        ++cursor;
    }
    const int choice = cursor;
    if (!generalKey()) {
        return choice;
    }
    // Paid in the frame of the confirm, which also leaves the screen: paid once.
    coins += results.getCoinsEarned();
    score += results.getScoreEarned();
    countWaveWon();
    const int wonStage = currentStage + 1;
    const int wonWave = currentWave + 1;
    const bool stageChanged = advanceWave(currentWave, currentStage);
    bool won = false;
    if (stageChanged) {
        // Past the run's last stage the run is complete: the stage map (reached directly or
        // through the shop) starts it over at the first stage.
        if (currentStage > lastRunStage()) {
            currentStage = 0;
            runComplete = true;
            won = true;
        }
        updateStagePointers();
    }
    if (cursor == CHOICE_CONTINUE) {
        state = stageChanged ? GameState::STATE_START_STAGE : GameState::STATE_START_WAVE;
        timer->start();
    } else {
        // The shop already belongs to the next wave. After a stage's last wave the clock stays
        // stopped, so the shop greets at once.
        state = GameState::STATE_SHOP;
        if (!stageChanged) {
            timer->start();
        }
        cursor = 0;
        menuPage = 0;
    }
    if (won) {
        // The run is finished: nothing is left to continue until its next round is under way.
        removeSavedRun();
        victory.stage = wonStage;
        victory.wave = wonWave;
        showRunComplete(state);
    } else {
        saveRun();
    }
    return choice;
}

void Game::drawEndWave(const WaveResults& results, int choice) {
    const int lineHeight = menuFont->getLineHeight();
    const int top = oneLineTop(menuFont) - REPORT_LINES_ABOVE_MIDDLE * lineHeight;

    for (int n = 0; n <= WaveResults::FIRST_CHOICE_LINE; ++n) {
        printCentred(menuFont, results.line(n), top + n * lineHeight);
    }
    // The second choice starts where the first does.
    const int choicesX = Screen::centredX(menuFont, results.line(WaveResults::FIRST_CHOICE_LINE));
    const int lastLine = WaveResults::LINE_COUNT - 1;
    Screen::print(menuFont, choicesX, top + lastLine * lineHeight, results.line(lastLine));
    Screen::drawCursor(cursorSprite, choicesX, top + (WaveResults::FIRST_CHOICE_LINE + choice) * lineHeight);
}

#include "game/WaveEndScreen.h"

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

WaveEndScreen::WaveEndScreen(Game& gameP)
    : game(gameP), choice(CHOICE_CONTINUE), shown(0, 0, 0, 0, 0, 0, 0), shownChoice(CHOICE_CONTINUE) {}

int WaveEndScreen::getChoice() const {
    return choice;
}

void WaveEndScreen::setChoice(int row) {
    choice = row;
}

GameState WaveEndScreen::update() {
    Screen::stepCursor(game.cursorSprite);
    // The report of the wave as the frame began: a confirm pays it and moves on to the next
    // wave, and the picture that fades shows the report it paid and the choice it confirmed.
    Player* player = game.player;
    shown = WaveResults(game.currentStage, game.currentWave, player->getCargo(),
                        WaveMakeup::total(game.stages[game.currentStage], game.currentWave),
                        player->totalBulletsFired(), player->getBulletsHit(), game.score);
    QV_Keyboard* keyboard = game.keyboard;
    if (keyboard->keyDown(game.keyUp) && choice > CHOICE_CONTINUE) {
        --choice;
    }
    if (keyboard->keyDown(game.keyDown) && choice < CHOICE_SHOP) {
        ++choice;
    }
    shownChoice = choice;
    if (!game.generalKey()) {
        return GameState::STATE_END_WAVE;
    }
    return confirm();
}

GameState WaveEndScreen::confirm() {
    // Paid in the frame of the confirm, which also leaves the screen: paid once.
    game.coins += shown.getCoinsEarned();
    game.score += shown.getScoreEarned();
    game.countWaveWon();
    const int wonStage = game.currentStage + 1;
    const int wonWave = game.currentWave + 1;
    const bool stageChanged = advanceWave(game.currentWave, game.currentStage);
    bool won = false;
    if (stageChanged) {
        // Past the run's last stage the run is complete: the stage map (reached directly or
        // through the shop) starts it over at the first stage.
        if (game.currentStage > game.lastRunStage()) {
            game.currentStage = 0;
            game.runComplete = true;
            won = true;
        }
        game.updateStagePointers();
    }
    GameState next;
    if (choice == CHOICE_CONTINUE) {
        next = stageChanged ? GameState::STATE_START_STAGE : GameState::STATE_START_WAVE;
        game.timer->start();
    } else {
        // The shop already belongs to the next wave. After a stage's last wave the clock stays
        // stopped, so the shop greets at once.
        next = game.shopScreen.open();
        if (!stageChanged) {
            game.timer->start();
        }
        game.menuScreen.showMainPage();
    }
    // The next wave's end starts on its first choice again.
    choice = CHOICE_CONTINUE;
    if (won) {
        // The run is finished: nothing is left to continue until its next round is under way.
        game.removeSavedRun();
        game.victory.stage = wonStage;
        game.victory.wave = wonWave;
        return game.showRunComplete(next);
    }
    game.saveRun();
    return next;
}

void WaveEndScreen::draw() const {
    QV_Font* menuFont = game.menuFont;
    const int lineHeight = menuFont->getLineHeight();
    const int top = game.oneLineTop(menuFont) - REPORT_LINES_ABOVE_MIDDLE * lineHeight;

    for (int n = 0; n <= WaveResults::FIRST_CHOICE_LINE; ++n) {
        game.printCentred(menuFont, shown.line(n), top + n * lineHeight);
    }
    // The second choice starts where the first does.
    const int choicesX = Screen::centredX(menuFont, shown.line(WaveResults::FIRST_CHOICE_LINE));
    const int lastLine = WaveResults::LINE_COUNT - 1;
    Screen::print(menuFont, choicesX, top + lastLine * lineHeight, shown.line(lastLine));
    Screen::drawCursor(game.cursorSprite, choicesX,
                       top + (WaveResults::FIRST_CHOICE_LINE + shownChoice) * lineHeight);
}

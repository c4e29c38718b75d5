// The stage map, where a new game picks its starting stage and a running game sees which
// stage comes next, and the wave announcement, which arms the base and the enemy pools for
// the wave and starts play.
#include "enemies/RaiderPools.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/Osd.h"
#include "game/Screen.h"
#include "game/WaveMakeup.h"
#include "pack/StageMapFrames.h"
#include "player/Player.h"
#include "world/Stage.h"

#include "QV.h"
#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Preload.h"
#include "QV_Sample.h"
#include "QV_Timer.h"
#include "QV_Util.h"

#include <algorithm>
#include <string>

namespace {

constexpr int COINS_PER_STAGE = 1500;   // a new game starting at stage i gets (i + 1) times this
constexpr int SHORT_RUN_LAST_STAGE = 2; // the short campaign plays stage indexes 0..2

// The map: the run's stages in rows of four, the sheet's cells, with their top left corners
// here when all twelve are shown; a map of fewer rows stands in the middle of the screen's
// height, and a row of fewer cells in the middle of its width.
constexpr int MAP_COLUMNS = 4;
constexpr int MAP_ROWS = (Game::TOTAL_STAGES + MAP_COLUMNS - 1) / MAP_COLUMNS;
constexpr int CELL_LEFT = 3;
constexpr int CELL_TOP = 50;
constexpr int CELL_STEP_X = 256;
constexpr int CELL_STEP_Y = 220;
constexpr int LABEL_INSET = 3; // the "*n" label from the cell's corner
constexpr int NAME_TOP = 190;  // the name below the picture, from the cell's top
// The marker of the next stage hangs this far above its cell and slides down a pixel a tick.
constexpr int MARKER_ABOVE = 20;
constexpr int MARKER_SLIDE_TICKS = 30;
constexpr int SELECT_TEXT_X = 3;
constexpr int SELECT_TEXT_Y = 6;
// The map's ground: the deep plum of the dusk the other screens are painted in.
constexpr int MAP_RED = 44;
constexpr int MAP_GREEN = 26;
constexpr int MAP_BLUE = 32;

const char* const UNKNOWN_NAME = "UNKNOWN WORLD";
const char* const SELECT_TEXT = "SELECT STAGE TO START";

// The top left corner of `cell` on a map of `cells` cells.
int cellX(int cell, int cells) {
    const int row = cell / MAP_COLUMNS;
    const int inRow = std::min(MAP_COLUMNS, cells - row * MAP_COLUMNS);
    return (cell % MAP_COLUMNS) * CELL_STEP_X + CELL_LEFT + (MAP_COLUMNS - inRow) * CELL_STEP_X / 2;
}
int cellY(int cell, int cells) {
    const int rows = (cells + MAP_COLUMNS - 1) / MAP_COLUMNS;
    return (cell / MAP_COLUMNS) * CELL_STEP_Y + CELL_TOP + (MAP_ROWS - rows) * CELL_STEP_Y / 2;
}

// The first `count` craft of the pool take part in the wave; with the stage's shield flag
// set they carry their shields too. The others stay disabled for the whole wave.
void armPool(RaiderPools::Pool pool, Stage* stage, int kind, int wave) {
    const int count = WaveMakeup::count(stage, kind, wave);
    const int shielded = count * stage->getEnemiesShield(kind, wave);
    for (int i = 0; i < pool.size; ++i) {
        pool[i]->restart(i < count);
        pool[i]->activateShield(i < shielded);
    }
}

} // namespace

void Game::gameStartStage() {
    const StageMapLook look = updateStartStage();
    drawStartStage(look);
    if (state != GameState::STATE_START_STAGE) {
        Screen::fadeOut(display);
    }
}

Game::StageMapLook Game::updateStartStage() {
    if (maxStage < currentStage) {
        maxStage = currentStage;
    }
    // The run cap: after the run's last stage the run starts over at the first, with score,
    // base and equipment kept and the coins gone. A stage beyond the run's last is capped too
    // (the campaign shortened during a run).
    if (runComplete || currentStage > lastRunStage()) {
        runComplete = false;
        currentStage = 0;
        maxStage = 0;
        updateStagePointers();
        coins = 0;
    }

    // The stage the map points to is decoded ahead while it shows.
    preloadStage(currentStage == 0 ? cursor : currentStage);

    // The map as the frame shows it: a confirm then chooses the stage and starts the clock, and
    // the picture that fades is the map it confirmed.
    const StageMapLook look{currentStage == 0, static_cast<int>(timer->getCount() % MARKER_SLIDE_TICKS)};
    if (currentStage == 0) {
        // The cursor stays within the grid and on reached stages of the run (stages reached in
        // a longer campaign before are not the short one's).
        const int lastChoice = std::min(maxStage, lastRunStage());
        cursor = std::min(cursor, lastChoice);
        if (keyboard->keyDown(keyUp) && cursor > MAP_COLUMNS - 1) {
            cursor -= MAP_COLUMNS;
        }
        if (keyboard->keyDown(keyDown) && cursor < lastChoice - (MAP_COLUMNS - 1)) {
            cursor += MAP_COLUMNS;
        }
        if (keyboard->keyDown(keyLeft) && cursor > 0 && cursor % MAP_COLUMNS != 0) {
            --cursor;
        }
        if (keyboard->keyDown(keyRight) && cursor < lastChoice && cursor % MAP_COLUMNS != MAP_COLUMNS - 1) {
            ++cursor;
        }
    }

    if (keyboard->keyDown(keyEscape)) {
        // Back to the main menu; a run under way is left as Escape leaves play.
        cursor = 0;
        state = GameState::STATE_MENU;
    } else if (generalKey()) {
        keyboard->clearKeys();
        if (currentStage == 0) {
            currentStage = cursor;
            coins = (currentStage + 1) * COINS_PER_STAGE + runLevers().startCoins;
            updateStagePointers();
            preloadStage(currentStage);
        }
        state = GameState::STATE_START_WAVE;
        timer->start();
    }
    return look;
}

void Game::drawStartStage(StageMapLook look) {
    // The ground fills the whole screen; the map shows the run's stages only: the short
    // campaign's three, or all twelve.
    QV_Util::clearColor(MAP_RED, MAP_GREEN, MAP_BLUE);
    const int cells = lastRunStage() + 1;
    for (int cell = 0; cell < cells; ++cell) {
        const bool reached = cell <= maxStage;
        const std::string name = reached ? stages[cell]->getStageName() : UNKNOWN_NAME;
        Screen::drawFrame(stageMapSprite,
                          reached ? StageMapFrames::FIRST_PICTURE + cell : StageMapFrames::UNREACHED,
                          cellX(cell, cells), cellY(cell, cells));
        Screen::print(menuFont,
                      cellX(cell, cells) - (menuFont->getTextWidth(name) - StageMapFrames::CELL_WIDTH) / 2,
                      cellY(cell, cells) + NAME_TOP, name);
    }

    if (!look.choosing) {
        // The run goes on: the next stage is marked and nothing can be chosen.
        Screen::drawFrame(stageMapSprite, StageMapFrames::MARKER, cellX(currentStage, cells),
                          cellY(currentStage, cells) - MARKER_ABOVE + look.markerSlide);
    } else {
        Screen::print(menuFont, SELECT_TEXT_X, SELECT_TEXT_Y,
                      runRound > 1 ? Screen::join("ROUND ", runRound, " - ", SELECT_TEXT) : SELECT_TEXT);
        Screen::drawFrame(stageMapSprite, StageMapFrames::SELECTION, cellX(cursor, cells),
                          cellY(cursor, cells));
    }
    // The labels go over the selection frame, never under it.
    for (int cell = 0; cell <= maxStage && cell < cells; ++cell) {
        Screen::print(osd->getFont(), cellX(cell, cells) + LABEL_INSET, cellY(cell, cells) + LABEL_INSET,
                      Screen::join("*", cell + 1));
    }
}

int Game::lastRunStage() {
    return campaignFull ? TOTAL_STAGES - 1 : SHORT_RUN_LAST_STAGE;
}

void Game::preloadStage(int stage) {
    // The stage before is not shown again before this one's play: its pictures go now.
    for (int other = 0; other < TOTAL_STAGES; ++other) {
        if (other != stage && stages[other]->hasPictures()) {
            stages[other]->releasePictures();
            QV_Util::giveBackFreedMemory();
        }
    }
    if (preloadedStage == stage || stages[stage]->hasPictures()) {
        return;
    }
    if (preloadedStage.has_value()) {
        QV_Preload::discardImages(Stage::imagePaths(QV::stagePath(*preloadedStage)));
    }
    QV_Preload::queueImages(Stage::imagePaths(QV::stagePath(stage)));
    preloadedStage = stage;
}

void Game::readyStage() {
    releaseMenuPicture();
    releaseScreenPictures();
    preloadStage(currentStage);
    preloadedStage.reset();
    if (!stages[currentStage]->hasPictures()) {
        stages[currentStage]->loadPictures();
        // What decoding took and uploading let go.
        QV_Util::giveBackFreedMemory();
    }
    // The screens before compiled their shaders; play's are built once, in a game's first wave.
    QV_Util::releaseCodePages();
}

void Game::gameStartWave() {
    updateStartWave();
    drawStartWave();
    if (state == GameState::STATE_PLAY) {
        Screen::fadeOut(display);
        // The fight's own music, from its start at every wave once the announcement has faded,
        // until play is left; never twice.
        samples[Sound::PLAY_MUSIC]->stop();
        samples[Sound::PLAY_MUSIC]->loop();
    }
}

void Game::updateStartWave() {
    preloadStage(currentStage);
    if (!generalKey() && timer->getCount() <= Screen::TIMEOUT) {
        return;
    }

    keyboard->clearKeys();
    timer->stop();
    readyStage();
    player->restart();
    Stage* stage = stages[currentStage];
    for (int kind = 0; kind < StageFiles::KINDS; ++kind) {
        armPool(raiders.pool(static_cast<StageFiles::Kind>(kind)), stage, kind, currentWave);
    }
    remainingEnemies = WaveMakeup::total(stage, currentWave);
    resetScroll();
    menuPage = 0;
    cursor = 0;
    state = GameState::STATE_PLAY;
}

void Game::drawStartWave() {
    const std::string wave = Screen::join("STAGE ", currentStage + 1, " WAVE ", currentWave + 1, " START!");
    const std::string announcement = runRound > 1 ? Screen::join("ROUND ", runRound, " ", wave) : wave;
    printCentred(menuFont, announcement, oneLineTop(menuFont));
}

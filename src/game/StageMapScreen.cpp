#include "game/StageMapScreen.h"

#include "game/Game.h"
#include "game/Osd.h"
#include "pack/StageFiles.h"
#include "pack/StageMapFrames.h"
#include "world/Stage.h"

#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Timer.h"
#include "QV_Util.h"

#include <algorithm>
#include <string>

namespace {

constexpr int COINS_PER_STAGE = 1500; // a new game starting at stage i gets (i + 1) times this

// The map: the run's stages in rows of four, the sheet's cells, with their top left corners
// here when all twelve are shown; a map of fewer rows stands in the middle of the screen's
// height, and a row of fewer cells in the middle of its width.
constexpr int MAP_COLUMNS = 4;
constexpr int MAP_ROWS = (StageFiles::STAGES + MAP_COLUMNS - 1) / MAP_COLUMNS;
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

} // namespace

StageMapScreen::StageMapScreen(Game& gameP) : game(gameP), cursor(0), look{true, 0, 0} {}

int StageMapScreen::getCursor() const {
    return cursor;
}

void StageMapScreen::setCursor(int cell) {
    cursor = cell;
}

GameState StageMapScreen::update() {
    if (game.maxStage < game.currentStage) {
        game.maxStage = game.currentStage;
    }
    // The run cap: after the run's last stage the run starts over at the first, with score,
    // base and equipment kept and the coins gone. A stage beyond the run's last is capped too
    // (the campaign shortened during a run).
    if (game.runComplete || game.currentStage > game.lastRunStage()) {
        game.runComplete = false;
        game.currentStage = 0;
        game.maxStage = 0;
        game.updateStagePointers();
        game.coins = 0;
    }

    // The stage the map points to is decoded ahead while it shows.
    game.preloadStage(game.currentStage == 0 ? cursor : game.currentStage);

    // The map as the frame shows it: a confirm then chooses the stage and starts the clock, and
    // the picture that fades is the map it confirmed.
    look.choosing = game.currentStage == 0;
    look.markerSlide = static_cast<int>(game.timer->getCount() % MARKER_SLIDE_TICKS);
    if (game.currentStage == 0) {
        // The cursor stays within the grid and on reached stages of the run (stages reached in
        // a longer campaign before are not the short one's).
        const int lastChoice = std::min(game.maxStage, game.lastRunStage());
        cursor = std::min(cursor, lastChoice);
        if (game.keyboard->keyDown(game.keyUp) && cursor > MAP_COLUMNS - 1) {
            cursor -= MAP_COLUMNS;
        }
        if (game.keyboard->keyDown(game.keyDown) && cursor < lastChoice - (MAP_COLUMNS - 1)) {
            cursor += MAP_COLUMNS;
        }
        if (game.keyboard->keyDown(game.keyLeft) && cursor > 0 && cursor % MAP_COLUMNS != 0) {
            --cursor;
        }
        if (game.keyboard->keyDown(game.keyRight) && cursor < lastChoice &&
            cursor % MAP_COLUMNS != MAP_COLUMNS - 1) {
            ++cursor;
        }
    }

    if (game.keyboard->keyDown(game.keyEscape)) {
        // Back to the main menu, on its first row; a run under way is left as Escape leaves
        // play.
        cursor = 0;
        game.menuScreen.showMainPage();
        look.selection = cursor;
        return GameState::STATE_MENU;
    }
    look.selection = cursor;
    if (game.generalKey()) {
        game.keyboard->clearKeys();
        if (game.currentStage == 0) {
            game.currentStage = cursor;
            game.coins = (game.currentStage + 1) * COINS_PER_STAGE + game.runLevers().startCoins;
            game.updateStagePointers();
            game.preloadStage(game.currentStage);
        }
        // The next visit starts on the first cell again.
        cursor = 0;
        game.timer->start();
        return GameState::STATE_START_WAVE;
    }
    return GameState::STATE_START_STAGE;
}

void StageMapScreen::draw() const {
    // The ground fills the whole screen; the map shows the run's stages only: the short
    // campaign's three, or all twelve.
    QV_Util::clearColor(MAP_RED, MAP_GREEN, MAP_BLUE);
    const int cells = game.lastRunStage() + 1;
    for (int cell = 0; cell < cells; ++cell) {
        const bool reached = cell <= game.maxStage;
        const std::string name = reached ? game.stages[cell]->getStageName() : UNKNOWN_NAME;
        Screen::drawFrame(game.stageMapSprite,
                          reached ? StageMapFrames::FIRST_PICTURE + cell : StageMapFrames::UNREACHED,
                          cellX(cell, cells), cellY(cell, cells));
        Screen::print(game.menuFont,
                      cellX(cell, cells) -
                          (game.menuFont->getTextWidth(name) - StageMapFrames::CELL_WIDTH) / 2,
                      cellY(cell, cells) + NAME_TOP, name);
    }

    if (!look.choosing) {
        // The run goes on: the next stage is marked and nothing can be chosen.
        Screen::drawFrame(game.stageMapSprite, StageMapFrames::MARKER, cellX(game.currentStage, cells),
                          cellY(game.currentStage, cells) - MARKER_ABOVE + look.markerSlide);
    } else {
        Screen::print(game.menuFont, SELECT_TEXT_X, SELECT_TEXT_Y,
                      game.runRound > 1 ? Screen::join("ROUND ", game.runRound, " - ", SELECT_TEXT)
                                        : SELECT_TEXT);
        Screen::drawFrame(game.stageMapSprite, StageMapFrames::SELECTION, cellX(look.selection, cells),
                          cellY(look.selection, cells));
    }
    // The labels go over the selection frame, never under it.
    for (int cell = 0; cell <= game.maxStage && cell < cells; ++cell) {
        Screen::print(game.osd->getFont(), cellX(cell, cells) + LABEL_INSET, cellY(cell, cells) + LABEL_INSET,
                      Screen::join("*", cell + 1));
    }
}

#include "game/Game.h"
#include "game/GameState.h"

#include "QV_Audio.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Sample.h"
#include "QV_Timer.h"
#include "QV_Util.h"
#include "game/Osd.h"
#include "game/Screen.h"
#include "pack/ScreenLayout.h"
#include "pack/StageFiles.h"
#include "player/Player.h"
#include "world/Stage.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <string>

void Game::gameStart() {
    // A new game loses the saved run (the menu asked first).
    removeSavedRun();
    prepareRun(getDifficulty());
    updateStagePointers();
    resetScroll();
    preloadStageMapSheet(); // the map follows the prologue
    state = GameState::STATE_PROLOGUE;
}

void Game::updatePlay() {
    Stage* stage = stages[currentStage];
    // The camera swings with the first cannon: 0 degrees shows the right end of the world,
    // 180 the left end, 90 and 270 the middle.
    const int half = (stage->getMapWidth(1) - display->getWidth()) / 2;
    stage->setScrollX(static_cast<float>(
        half + std::cos(QV_Util::radians(360.0f - player->getCannonAngle(0))) * static_cast<float>(half)));

    player->run();
    raiders.forEachCraft([](auto* craft) { craft->run(); });
    stage->run();
}

bool Game::panelHidesWorldBelow() {
    const float left = osd->getX() - osd->getCenterX();
    const float top = osd->getY() - osd->getCenterY();
    return osd->getEnable() && osd->isOpaque() && left <= 0 &&
           left + static_cast<float>(al_get_bitmap_width(osd->getBitmap())) >=
               static_cast<float>(display->getWidth()) &&
           top + static_cast<float>(osd->getHeight()) >= static_cast<float>(display->getHeight());
}

void Game::drawPlay() {
    Stage* stage = stages[currentStage];
    // Where the panel hides the world, the world is clipped off: its layers would cost their
    // fill there for nothing. A clip already set (a test's) is narrowed, and put back after.
    const float worldBottom =
        panelHidesWorldBelow() ? osd->getY() - osd->getCenterY() : static_cast<float>(display->getHeight());
    // Held drawing batches the many draws from the few shared sheets into few calls: under
    // software rendering that decides whether a frame fits its 1/60 s.
    al_hold_bitmap_drawing(true);
    {
        const QV_Util::NarrowedClip world({0, 0, static_cast<float>(display->getWidth()), worldBottom});
        // The layers are plain quads, the base and the craft mostly turned pictures: handed to
        // the renderer in parts of their own, the layers keep its fast path under the sprites.
        stage->drawBehindCraft();
        QV_Util::flushToRenderer();
        player->draw();
        raiders.forEachCraft([](auto* craft) { craft->draw(); });
        QV_Util::flushToRenderer();
        stage->drawLayerH();
    }
    osd->draw();
    al_hold_bitmap_drawing(false);
}

void Game::leavePlay() {
    samples[Sound::PLAY_MUSIC]->stop();
    if (state == GameState::STATE_MENU || state == GameState::STATE_GAME_OVER) {
        preloadMenuPicture();
    }
    if (state == GameState::STATE_END_WAVE) {
        // The wave end leads to the shop when chosen, and after a stage's last wave to the map.
        preloadShopPicture();
        if (currentWave == StageFiles::WAVES - 1) {
            preloadStageMapSheet();
        }
        samples[Sound::WAVE_END]->play();
    } else if (state == GameState::STATE_GAME_OVER) {
        samples[Sound::GAME_OVER]->play();
        // The run is over: nothing is left to continue.
        removeSavedRun();
    }
}

const Difficulty::Levers& Game::difficultyLevers() {
    return Difficulty::leversOf(Difficulty::levelOf(getDifficulty()));
}

int Game::oneLineTop(QV_Font* textFont) {
    return (stages[0]->getMapHeight(1) - textFont->getLineHeight()) / 2;
}

void Game::resetScroll() {
    Stage* stage = stages[currentStage];
    stage->setScrollX(static_cast<float>((stage->getMapWidth(1) - display->getWidth()) / 2));
    stage->setScrollY(0);
}

void Game::updateStagePointers() {
    Stage* stage = stages[currentStage];
    osd->setStageP(stage);
    player->setScrollXYP(stage->getScrollXP(), stage->getScrollYP());
    raiders.forEachCraft(
        [stage](auto* craft) { craft->setScrollXYP(stage->getScrollXP(), stage->getScrollYP()); });
}

// The run's stages and their pictures: the run's last stage, and each stage's pictures decoded
// ahead while the screens before its play show, and held only while it is played.
#include "game/Game.h"
#include "world/Stage.h"

#include "QV.h"
#include "QV_Preload.h"
#include "QV_Util.h"

namespace {

constexpr int SHORT_RUN_LAST_STAGE = 2; // the short campaign plays stage indexes 0..2

} // namespace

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

#include "game/WaveAnnouncementScreen.h"

#include "enemies/RaiderPools.h"
#include "game/Game.h"
#include "game/WaveMakeup.h"
#include "pack/StageFiles.h"
#include "player/Player.h"
#include "world/Stage.h"

#include "QV_Keyboard.h"
#include "QV_Sample.h"
#include "QV_Timer.h"

#include <string>

namespace {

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

WaveAnnouncementScreen::WaveAnnouncementScreen(Game& gameP) : game(gameP) {}

GameState WaveAnnouncementScreen::update() {
    game.preloadStage(game.currentStage);
    if (!game.generalKey() && game.timer->getCount() <= Screen::TIMEOUT) {
        return GameState::STATE_START_WAVE;
    }

    game.keyboard->clearKeys();
    game.timer->stop();
    game.readyStage();
    game.player->restart();
    Stage* stage = game.stages[game.currentStage];
    for (int kind = 0; kind < StageFiles::KINDS; ++kind) {
        armPool(game.raiders.pool(static_cast<StageFiles::Kind>(kind)), stage, kind, game.currentWave);
    }
    game.remainingEnemies = WaveMakeup::total(stage, game.currentWave);
    game.resetScroll();
    // The menu opens on its main page's first row when play is left for it.
    game.menuScreen.showMainPage();
    return GameState::STATE_PLAY;
}

void WaveAnnouncementScreen::draw() const {
    const std::string wave =
        Screen::join("STAGE ", game.currentStage + 1, " WAVE ", game.currentWave + 1, " START!");
    const std::string announcement =
        game.runRound > 1 ? Screen::join("ROUND ", game.runRound, " ", wave) : wave;
    game.printCentred(game.menuFont, announcement, game.oneLineTop(game.menuFont));
}

void WaveAnnouncementScreen::left(GameState next) {
    if (next == GameState::STATE_PLAY) {
        // The fight's own music, from its start at every wave once the announcement has faded,
        // until play is left; never twice.
        game.samples[Sound::PLAY_MUSIC]->stop();
        game.samples[Sound::PLAY_MUSIC]->loop();
    }
}

// A saved run continued is the run played through: the scripted player saves a run at a wave's
// end (straight on, or through the shop) at several points of a run, plays on, then continues
// the saved run from the main menu and plays the same waves again, figure for figure.
#include "SoakPlayer.h"
#include "TestGame.h"
#include "TestWorkspace.h"

#include "game/GameState.h"
#include "game/RunSave.h"
#include "player/Player.h"

#include "QV.h"
#include "QV_Display.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int WAVE_FRAME_LIMIT = 900; // fifteen seconds of fighting, then the debug key
constexpr int WAVES_ON = 2;           // played after the save, each way
constexpr unsigned SEED = 4242;

// What a wave left, as the summary of a replay has it.
struct Figures {
    int state, stage, wave, score, coins, hull, shield, shots, frames;
    bool operator==(const Figures& o) const {
        return state == o.state && stage == o.stage && wave == o.wave && score == o.score &&
               coins == o.coins && hull == o.hull && shield == o.shield && shots == o.shots &&
               frames == o.frames;
    }
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
    return out << "state " << f.state << " stage " << f.stage << " wave " << f.wave << " score " << f.score
               << " coins " << f.coins << " hull " << f.hull << " shield " << f.shield << " shots " << f.shots
               << " frames " << f.frames;
}

// WAVES_ON waves from the next wave's announcement (or the stage map before it).
std::vector<Figures> playOn(SoakPlayer& player, TestGame& game) {
    std::vector<Figures> waves;
    for (int wave = 0; wave < WAVES_ON; ++wave) {
        if (game.state == GameState::STATE_START_STAGE) {
            player.confirmStage();
        }
        const SoakPlayer::WaveReport r = player.playWave(WAVE_FRAME_LIMIT, true);
        waves.push_back({toNumber(r.state), r.stage, r.wave, r.score, game.coins, r.health,
                         game.player->getShieldState().health, game.player->totalBulletsFired(), r.frames});
        if (r.state != GameState::STATE_END_WAVE) {
            break;
        }
        player.continueToNextWave();
    }
    return waves;
}

struct SavePoint {
    const char* name;
    int stage; // the wave played before the save, from 0
    int wave;
    bool throughShop; // left the wave's end for the shop, and saved again on leaving it
};

const SavePoint SAVE_POINTS[] = {
    {"the first wave, straight on", 0, 0, false},
    {"a shop visit with coins to spend", 0, 1, true},
    {"a stage's last wave, on to the stage map", 0, 9, true},
    {"the last stage, equipped", 2, 6, true},
};

} // namespace

TEST(SavedRun, ContinuedPlaysAsThePlayedThroughRunFigureForFigure) {
    TestWorkspace::writeFile(TestWorkspace::root() + "config.cfg",
                             "[screen_resolution]\n0\n[fullscreen]\n0\n[debug]\n1\n");
    TestGame& game = TestGame::get();
    // As in the soak: every draw made, into a one-pixel clip.
    al_set_target_backbuffer(game.getDisplay()->getDisplay());
    al_set_clipping_rectangle(0, 0, 1, 1);
    SoakPlayer player(game);
    player.setHullTopUps(false);
    game.savesKept = true;

    for (const SavePoint& point : SAVE_POINTS) {
        SCOPED_TRACE(point.name);
        std::remove(QV::runSaveFile().c_str());
        game.loadSavedRun();
        QV_Util::seedRandom(SEED);
        ASSERT_NO_FATAL_FAILURE(player.startNewGame());
        ASSERT_NO_FATAL_FAILURE(player.confirmStage());
        game.currentStage = point.stage;
        game.currentWave = point.wave;
        game.maxStage = point.stage;
        game.updateStagePointers();
        player.askForDebugCoins(); // the shop has something to sell
        ASSERT_EQ(player.playWave(WAVE_FRAME_LIMIT, true).state, GameState::STATE_END_WAVE);
        if (point.throughShop) {
            ASSERT_GT(player.leaveWaveEnd(), 0);
        } else {
            player.continueToNextWave();
        }
        const std::string saved = TestWorkspace::readFile(QV::runSaveFile());
        ASSERT_FALSE(saved.empty());
        const std::vector<Figures> playedThrough = playOn(player, game);

        // The played-through waves saved on; the player had left after the save. Another game
        // meanwhile: a new base, other numbers drawn, then the menu.
        TestWorkspace::writeFile(TestWorkspace::root() + QV::runSaveFile(), saved);
        game.player->reset();
        game.score = 0;
        game.coins = 0;
        QV_Util::seedRandom(SEED + 1);
        QV_Util::random(1);
        game.loadSavedRun();
        game.state = GameState::STATE_MENU;
        game.menuScreen.showMainPage();
        ASSERT_EQ(game.menuScreen.rowText(0), "  CONTINUE GAME  ");
        // The run as it was saved, before the next screen has run a frame.
        game.stepWithKeyDown(ALLEGRO_KEY_ENTER);
        EXPECT_EQ(game.state, point.wave == 9 ? GameState::STATE_START_STAGE : GameState::STATE_START_WAVE);
        EXPECT_EQ(RunSave::toText(game.currentRun(game.runSave.get()->seed)), saved);
        game.stepWithKeyUp(ALLEGRO_KEY_ENTER);
        const std::vector<Figures> continued = playOn(player, game);

        ASSERT_EQ(continued.size(), playedThrough.size());
        for (size_t w = 0; w < continued.size(); ++w) {
            EXPECT_EQ(continued[w], playedThrough[w]) << "wave " << w + 1 << " after the save";
        }
    }
    std::remove(QV::runSaveFile().c_str());
    game.savesKept = false;
}

// Records the golden replays: the soak's scripted player plays a short run of the whole game
// through its input alone, and every frame's input goes to a recorded run, every end of play to
// its summary. Not part of the suite: run by tests/replays/record.sh, which checks that the real
// program replays each recording to the same summary before it keeps them.
#include "SoakPlayer.h"
#include "TestGame.h"
#include "TestWorkspace.h"
#include "game/GameState.h"

#include "QV_RunRecord.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int WAVE_FRAME_LIMIT = 8000;
constexpr int GAME_OVER_FRAME_LIMIT = 40000;
constexpr int WAVES_IN_RUN = 30;       // three stages of ten waves: the run's cap
constexpr int FIRING_FRAMES = 20;      // of each wave the cap run hurries through
constexpr int GAME_OVER_TIMEOUT = 210; // frames, past the game-over screen's time-out

const char* env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Play until the wave's end is asked for with the debug key, firing the first gun meanwhile.
void hurryWave(TestGame& game) {
    ASSERT_EQ(game.state, GameState::STATE_START_WAVE);
    game.tap(ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_PLAY);
    game.stepWithKeyDown(game.getKeyFire1());
    game.idle(FIRING_FRAMES);
    game.stepWithKeyUp(game.getKeyFire1());
    game.tap(ALLEGRO_KEY_F6);
    ASSERT_EQ(game.state, GameState::STATE_END_WAVE);
}

} // namespace

// OUTPOST_GOLDEN: which run (first_wave, shop, game_over, stage_cap); OUTPOST_GOLDEN_OUT: the
// path of the files without their endings (.run, .summary).
TEST(GoldenRecorder, RecordsOneRun) {
    const std::string run = env("OUTPOST_GOLDEN");
    const std::string out = env("OUTPOST_GOLDEN_OUT");
    ASSERT_FALSE(run.empty() || out.empty()) << "set OUTPOST_GOLDEN and OUTPOST_GOLDEN_OUT";
    // The smallest screen, windowed, in debug mode for the keys that end a wave and hand out coins.
    TestWorkspace::writeFile(TestWorkspace::root() + "config.cfg",
                             "[screen_resolution]\n0\n[fullscreen]\n0\n[debug]\n1\n");
    TestGame& game = TestGame::get();
    QV_RunRecord record;
    ASSERT_TRUE(record.create(out + ".run"));
    std::FILE* summary = std::fopen((out + ".summary").c_str(), "w");
    ASSERT_NE(summary, nullptr);
    game.setSummaryFile(summary, out + ".summary");
    game.recordInto(&record);

    SoakPlayer player(game);
    player.setHullTopUps(false);
    ASSERT_NO_FATAL_FAILURE(player.startNewGame());
    ASSERT_NO_FATAL_FAILURE(player.confirmStage());
    if (run == "first_wave") {
        // A wave fought to its end with the basic gun, then on to the next announcement.
        EXPECT_EQ(player.playWave(WAVE_FRAME_LIMIT).state, GameState::STATE_END_WAVE);
        player.continueToNextWave();
    } else if (run == "shop") {
        // The debug coins buy the best guns for both cannons, the first one's basic gun is sold,
        // and the second wave is fought with them.
        player.askForDebugCoins();
        EXPECT_EQ(player.playWave(WAVE_FRAME_LIMIT).state, GameState::STATE_END_WAVE);
        EXPECT_GT(player.leaveWaveEnd(), 1);
        EXPECT_EQ(player.playWave(WAVE_FRAME_LIMIT).state, GameState::STATE_END_WAVE);
        player.continueToNextWave();
    } else if (run == "game_over") {
        // Through the first stages to the last wave of the run, where the craft are many and
        // strong; there the base is left to them until it falls, and the game-over screen is
        // left to time out.
        for (int wave = 0; wave < WAVES_IN_RUN - 1; ++wave) {
            ASSERT_NO_FATAL_FAILURE(hurryWave(game));
            player.continueToNextWave();
            if (game.state == GameState::STATE_START_STAGE) {
                ASSERT_NO_FATAL_FAILURE(player.confirmStage());
            }
        }
        game.tap(ALLEGRO_KEY_ENTER);
        for (int frames = 0; game.state == GameState::STATE_PLAY && frames < GAME_OVER_FRAME_LIMIT;
             ++frames) {
            game.step();
        }
        EXPECT_EQ(game.state, GameState::STATE_GAME_OVER);
        game.idle(GAME_OVER_TIMEOUT);
        // A score that enters the high-score table asks for a name first.
        EXPECT_EQ(game.state, game.score > 0 ? GameState::STATE_NAME_ENTRY : GameState::STATE_MENU);
    } else if (run == "stage_cap") {
        // Thirty waves hurried through, across both stage changes and the run's cap, and the
        // first wave of the run begun again.
        for (int wave = 0; wave < WAVES_IN_RUN; ++wave) {
            ASSERT_NO_FATAL_FAILURE(hurryWave(game));
            player.continueToNextWave();
            if (game.state == GameState::STATE_START_STAGE) {
                ASSERT_NO_FATAL_FAILURE(player.confirmStage());
            }
        }
        ASSERT_NO_FATAL_FAILURE(hurryWave(game));
    } else {
        FAIL() << "no run named '" << run << "'";
    }
    EXPECT_TRUE(record.finish());
    EXPECT_EQ(std::fclose(summary), 0);
}

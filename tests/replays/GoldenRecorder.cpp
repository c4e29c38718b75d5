// Records the golden replays and the demos of the data pack: the soak's scripted player plays a
// short run of the whole game through its input alone, and every frame's input goes to a
// recorded run, every end of play to its summary. A demo is the first waves of a new game at a
// player's pace (the driver reads each screen a moment before it presses), shopping between the
// waves, from a fixed seed and level, so that the same game records the same run. Not part of the
// suite: run by tests/replays/record.sh and record_demos.sh, which check that the real program
// replays each recording to the same summary before they keep it.
#include "SoakPlayer.h"
#include "TestGame.h"
#include "TestWorkspace.h"
#include "combat/MissileLauncher.h"
#include "game/GameState.h"
#include "player/Player.h"

#include "QV_RunRecord.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int WAVE_FRAME_LIMIT = 8000;
constexpr int GAME_OVER_FRAME_LIMIT = 40000;
constexpr int WAVES_IN_RUN = 30;       // three stages of ten waves: the run's cap
constexpr int FIRING_FRAMES = 20;      // of each wave the cap run hurries through
constexpr int GAME_OVER_TIMEOUT = 210; // frames, past the game-over screen's time-out

// One demo: its file's name, the seed of its random numbers, its level and the waves it plays;
// it ends on the last wave's results.
struct DemoPlan {
    const char* name;
    std::uint32_t seed;
    int difficulty; // 0 EASY, 1 NORMAL, 2 HARD
    int waves;
};
const DemoPlan PLANS[] = {
    {"normal_four_waves", 20270104u, 1, 4},
    {"easy_four_waves", 1797626796u, 0, 4},
};

// Frames a player looks at a screen before going on: the stage map, the announcement (which
// would go on by itself after 200), the wave's results; and before each key of the shop.
constexpr int STAGE_MAP_FRAMES = 100;
constexpr int ANNOUNCEMENT_FRAMES = 110;
constexpr int RESULTS_FRAMES = 150;
constexpr int KEY_PAUSE_FRAMES = 14;

const char* env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// From now on every frame of the game goes to `out`.run, every end of play to `out`.summary;
// the summary's file, to be closed at the end. Null (a failure reported) when one cannot be made.
std::FILE* recordTo(TestGame& game, QV_RunRecord& record, const std::string& out) {
    EXPECT_TRUE(record.create(out + ".run"));
    std::FILE* summary = std::fopen((out + ".summary").c_str(), "w");
    EXPECT_NE(summary, nullptr);
    if (summary != nullptr) {
        game.setSummaryFile(summary, out + ".summary");
        game.recordInto(&record);
    }
    return summary;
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
    std::FILE* summary = recordTo(game, record, out);
    ASSERT_NE(summary, nullptr);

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

// OUTPOST_DEMO: which demo (a name of PLANS); OUTPOST_DEMO_OUT: the path of the files without
// their endings (.run, .summary).
TEST(DemoRecorder, RecordsOneDemo) {
    const std::string name = env("OUTPOST_DEMO");
    const std::string out = env("OUTPOST_DEMO_OUT");
    ASSERT_FALSE(name.empty() || out.empty()) << "set OUTPOST_DEMO and OUTPOST_DEMO_OUT";
    const DemoPlan* plan = nullptr;
    for (const DemoPlan& candidate : PLANS) {
        if (name == candidate.name) {
            plan = &candidate;
        }
    }
    ASSERT_NE(plan, nullptr) << "no demo named '" << name << "'";
    // A window of the layout's size, the start keys, the short campaign, no debug mode.
    TestWorkspace::writeFile(TestWorkspace::root() + "config.cfg",
                             "[screen_resolution]\n2\n[fullscreen]\n0\n[campaign]\n0\n[difficulty]\n" +
                                 std::to_string(plan->difficulty) + "\n");
    TestGame& game = TestGame::get();
    game.reseed(plan->seed);
    QV_RunRecord record;
    std::FILE* summary = recordTo(game, record, out);
    ASSERT_NE(summary, nullptr);

    SoakPlayer player(game);
    player.setHullTopUps(false);
    player.setPause(KEY_PAUSE_FRAMES);
    ASSERT_NO_FATAL_FAILURE(player.startNewGame());
    game.idle(STAGE_MAP_FRAMES);
    ASSERT_NO_FATAL_FAILURE(player.confirmStage());
    for (int wave = 0; wave < plan->waves; ++wave) {
        game.idle(ANNOUNCEMENT_FRAMES);
        const SoakPlayer::WaveReport report = player.playWave(WAVE_FRAME_LIMIT);
        ASSERT_EQ(report.state, GameState::STATE_END_WAVE) << "wave " << wave + 1;
        std::printf("wave %d: %d frames of play, score %d, hull %d\n", wave + 1, report.frames, report.score,
                    report.health);
        game.idle(RESULTS_FRAMES);
        if (wave + 1 < plan->waves) {
            const int purchases = player.leaveWaveEnd();
            std::printf("wave %d: %d purchases: guns %d %d, launcher %d, shield %d\n", wave + 1, purchases,
                        game.player->getCurrentWeapon(0), game.player->getCurrentWeapon(1),
                        game.player->getMissileLauncher()->getWeapon(), game.player->getShieldMaxHealth());
            ASSERT_EQ(game.state, GameState::STATE_START_WAVE);
        }
    }
    EXPECT_TRUE(record.finish());
    EXPECT_EQ(std::fclose(summary), 0);
}

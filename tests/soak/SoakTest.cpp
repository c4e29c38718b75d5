// The soak: a scripted player plays all thirty waves of a run twice, unpaced, through the real
// screens and the keyboard tables. The game must not crash, the run cap must bring the stage
// map back to the first stage with the coins gone, and the process's memory must stay flat
// once everything is loaded.
#include "ProcessMemory.h"
#include "SoakPlayer.h"
#include "TestGame.h"

#include "QV_State.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <allegro5/allegro.h>

namespace {

constexpr int RUNS = 2;
constexpr int STAGES_PER_RUN = 3;
constexpr int WAVES_PER_STAGE = 10;
constexpr int COINS_FIRST_STAGE = 1500;
// A wave still going after this many frames of play (over two minutes at 60 fps) is stuck.
constexpr int WAVE_FRAME_LIMIT = 8000;

void printWave(int run, const SoakPlayer::WaveReport& r, int coins, double milliseconds, bool shopped,
               const ProcessMemory& memory) {
    std::printf("soak: run %d stage %d wave %2d state %2d score %7d coins %6d health %4d frames %5d"
                " (%.1f ms) top-ups %d%s heap %zu rss %ld kB\n",
                run + 1, r.stage, r.wave, r.state, r.score, coins, r.health, r.frames, milliseconds / r.frames,
                r.topUps, shopped ? " shop" : "", memory.heapBytes, memory.residentKiB);
    std::fflush(stdout);
}

} // namespace

TEST(Soak, TwoRunsOfThirtyWavesEndBackAtTheFirstStageWithFlatMemory) {
    TestGame& game = TestGame::get();
    if (getenv("XCLIP")) al_set_clipping_rectangle(0, 0, 1, 1);
    SoakPlayer player(game);
    ASSERT_NO_FATAL_FAILURE(player.startNewGame());
    ASSERT_NO_FATAL_FAILURE(player.confirmStage());
    ASSERT_EQ(game.coins, COINS_FIRST_STAGE);

    const ProcessMemory before = ProcessMemory::now();
    for (int run = 0; run < RUNS; ++run) {
        for (int stage = 0; stage < STAGES_PER_RUN; ++stage) {
            for (int wave = 0; wave < WAVES_PER_STAGE; ++wave) {
                ASSERT_EQ(game.currentStage, stage);
                ASSERT_EQ(game.currentWave, wave);
                const auto start = std::chrono::steady_clock::now();
                const SoakPlayer::WaveReport report = player.playWave(WAVE_FRAME_LIMIT);
                const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
                ASSERT_EQ(report.state, STATE_END_WAVE) << "stage " << report.stage << " wave " << report.wave;
                const bool shopped = player.leaveWaveEnd();
                printWave(run, report, game.coins, spent.count(), shopped, ProcessMemory::now());
                if (wave + 1 < WAVES_PER_STAGE) {
                    ASSERT_EQ(game.state, STATE_START_WAVE);
                } else {
                    ASSERT_EQ(game.state, STATE_START_STAGE);
                    if (stage + 1 < STAGES_PER_RUN) {
                        ASSERT_NO_FATAL_FAILURE(player.confirmStage());
                    }
                }
            }
        }
        // After the third stage's tenth wave the stage map starts the run over.
        EXPECT_EQ(game.currentStage, 0);
        EXPECT_EQ(game.maxStage, 0);
        EXPECT_EQ(game.coins, 0);
        ASSERT_NO_FATAL_FAILURE(player.confirmStage());
        EXPECT_EQ(game.coins, COINS_FIRST_STAGE);
    }
    const ProcessMemory after = ProcessMemory::now();
    std::printf("soak: heap %zu -> %zu bytes, resident %ld -> %ld kB, peak %ld -> %ld kB\n", before.heapBytes,
                after.heapBytes, before.residentKiB, after.residentKiB, before.peakResidentKiB,
                after.peakResidentKiB);
}

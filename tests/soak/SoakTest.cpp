// The soak: a scripted player plays all thirty waves of a run twice, unpaced, through the real
// screens and the keyboard tables. The game must not crash, the run cap must bring the stage
// map back to the first stage with the coins gone, and the process's memory must stay flat
// once everything is loaded. What a wave pays, what the shop sells and where a run goes are
// checked figure for figure by the golden replays (tests/replays); the soak is there for what
// only a long run shows, so each wave is played for a few seconds of fighting and then ended
// with the debug key.
#include "ProcessMemory.h"
#include "SoakPlayer.h"
#include "TestGame.h"
#include "TestWorkspace.h"
#include "game/GameState.h"

#include "QV_Display.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdio>

namespace {

constexpr int RUNS = 2;
constexpr int STAGES_PER_RUN = 3;
constexpr int WAVES_PER_STAGE = 10;
constexpr int COINS_FIRST_STAGE = 1500;
constexpr int DEBUG_COINS = 100000;
// Frames of play a wave is given before the debug key ends it (ten seconds at 60 fps): long
// enough for every kind of craft to fly in, fire, be hit and fall, and for the base to buy,
// fit and fire every weapon over the sixty waves.
constexpr int WAVE_FRAME_LIMIT = 600;

// Memory growth allowed between the first wave's announcement and the last one's. The game
// allocates nothing while it plays, but the libraries under it do: the software renderer
// builds and caches its drawing variants in the first frames of play (about 170 KB), and the
// GL and X libraries keep small caches (a few KB over both runs). A leak of a few hundred
// bytes a frame, or of one picture a wave, goes far beyond these bounds.
constexpr std::size_t HEAP_TOLERANCE = 1 << 20; // bytes
// The resident size also moves with the pages the renderer touches and gives back: several
// megabytes from one wave to the next.
constexpr long RESIDENT_TOLERANCE_KIB = 16 * 1024;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void printWave(int run, const SoakPlayer::WaveReport& r, int coins, double milliseconds, int purchases) {
    const ProcessMemory memory = ProcessMemory::now();
    std::printf("soak: run %d stage %d wave %2d state %2d score %7d coins %6d health %4d frames %5d"
                " (%.1f ms) top-ups %d shop %d heap %zu rss %ld kB\n",
                run + 1, r.stage, r.wave, toNumber(r.state), r.score, coins, r.health, r.frames,
                milliseconds / r.frames, r.topUps, purchases, memory.heapBytes, memory.residentKiB);
    std::fflush(stdout);
}

} // namespace

TEST(Soak, TwoRunsOfThirtyWavesEndBackAtTheFirstStageWithFlatMemory) {
    // A window of the logical screen's size, which draws straight into the window (no picture
    // scaled at each flip), and debug mode for the one key that hands out coins.
    TestWorkspace::writeFile(TestWorkspace::root() + "config.cfg",
                             "[screen_resolution]\n2\n[fullscreen]\n0\n[debug]\n1\n");
    TestGame& game = TestGame::get();
    // Every frame is drawn, every draw call made, but into a one-pixel clip: the pixels are not
    // what the soak checks, and under software rendering on two cores filling them costs several
    // times the rest of the frame (at 1024 x 768 over 30 ms against about 4).
    al_set_target_backbuffer(game.getDisplay()->getDisplay());
    al_set_clipping_rectangle(0, 0, 1, 1);

    SoakPlayer player(game);
    ASSERT_NO_FATAL_FAILURE(player.startNewGame());
    ASSERT_NO_FATAL_FAILURE(player.confirmStage());
    ASSERT_EQ(game.coins, COINS_FIRST_STAGE);
    // A test driver's liberty, like the hull top-ups: the first wave's debug coins buy the
    // best equipment at once, so that the strong guns, the shield and the launcher are fitted
    // and fired through nearly all sixty waves. The second run pays its way with the game's coins.
    player.askForDebugCoins();

    // Both measures are taken with the first stage's pictures made ready, as the announcement's
    // confirm makes them: not while the workers may still be decoding them.
    game.readyStage();
    const ProcessMemory before = ProcessMemory::now();
    const auto soakStart = std::chrono::steady_clock::now();
    long frames = 0;
    for (int run = 0; run < RUNS; ++run) {
        for (int stage = 0; stage < STAGES_PER_RUN; ++stage) {
            for (int wave = 0; wave < WAVES_PER_STAGE; ++wave) {
                ASSERT_EQ(game.currentStage, stage);
                ASSERT_EQ(game.currentWave, wave);
                const auto waveStart = std::chrono::steady_clock::now();
                const SoakPlayer::WaveReport report = player.playWave(WAVE_FRAME_LIMIT, true);
                const double milliseconds = millisecondsSince(waveStart);
                ASSERT_EQ(report.state, GameState::STATE_END_WAVE)
                    << "stage " << report.stage << " wave " << report.wave;
                if (run == 0 && stage == 0 && wave == 0) {
                    EXPECT_EQ(game.coins, DEBUG_COINS);
                }
                frames += report.frames;
                const int purchases = player.leaveWaveEnd();
                printWave(run, report, game.coins, milliseconds, purchases);
                if (wave + 1 < WAVES_PER_STAGE) {
                    ASSERT_EQ(game.state, GameState::STATE_START_WAVE);
                } else if (stage + 1 < STAGES_PER_RUN) {
                    ASSERT_NO_FATAL_FAILURE(player.confirmStage());
                }
            }
        }
        // After the third stage's tenth wave the stage map starts the run over.
        ASSERT_EQ(game.state, GameState::STATE_START_STAGE);
        EXPECT_EQ(game.currentStage, 0);
        EXPECT_EQ(game.maxStage, 0);
        EXPECT_EQ(game.coins, 0);
        ASSERT_NO_FATAL_FAILURE(player.confirmStage());
        EXPECT_EQ(game.coins, COINS_FIRST_STAGE);
    }
    game.readyStage();
    const ProcessMemory after = ProcessMemory::now();
    const double seconds = millisecondsSince(soakStart) / 1000;
    std::printf("soak: %ld frames of play in %.0f s (%.1f ms a frame with the screens between);"
                " heap %zu -> %zu bytes, resident %ld -> %ld kB, peak %ld -> %ld kB\n",
                frames, seconds, seconds * 1000 / static_cast<double>(frames), before.heapBytes,
                after.heapBytes, before.residentKiB, after.residentKiB, before.peakResidentKiB,
                after.peakResidentKiB);

    EXPECT_LE(after.heapBytes, before.heapBytes + HEAP_TOLERANCE);
    if (ProcessMemory::RESIDENT_FOLLOWS_HEAP) {
        EXPECT_LE(after.residentKiB, before.residentKiB + RESIDENT_TOLERANCE_KIB);
    }
}

// The difficulty levels as a player meets them: the scripted player fights the first stage with
// the start kit (one basic gun, nothing bought, no hull refills) at each level, from the same
// raiders' moves. EASY must pay more a wave and keep the base standing longer than NORMAL, and
// HARD less of both; NORMAL itself is held figure for figure by the golden replays.
#include "SoakPlayer.h"
#include "TestGame.h"
#include "TestWorkspace.h"

#include "QV_Display.h"
#include "QV_Keyboard.h"
#include "game/Difficulty.h"
#include "game/GameState.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int WAVES = 10;              // the first stage
constexpr int PAID_WAVES = 3;          // the first waves, whose pay a newcomer meets first
constexpr int WAVE_FRAME_LIMIT = 8000; // over two minutes at 60 fps: stuck
constexpr unsigned int SEED = 2027;

struct Outcome {
    int wavesWon; // of WAVES, before the base fell or a wave outlasted WAVE_FRAME_LIMIT
    int firstPay; // coins the first PAID_WAVES paid together
    int hullLeft; // after the last wave fought
    int frames;   // of play in all
};

Outcome play(TestGame& game, SoakPlayer& player, Difficulty::Level level) {
    const Difficulty::Levers& levers = Difficulty::leversOf(level);
    game.setDifficulty(static_cast<int>(level));
    std::srand(SEED);
    Outcome outcome{};
    player.startNewGame();
    player.confirmStage();
    for (int wave = 0; wave < WAVES; ++wave) {
        const SoakPlayer::WaveReport report = player.playWave(WAVE_FRAME_LIMIT);
        outcome.frames += report.frames;
        outcome.hullLeft = report.health;
        if (report.state != GameState::STATE_END_WAVE) {
            std::printf("difficulty: %s, wave %d not won: state %d after %d frames\n", levers.name,
                        report.wave, toNumber(report.state), report.frames);
            break;
        }
        const int coins = game.coins;
        player.continueToNextWave();
        const int pay = game.coins - coins;
        std::printf("difficulty: %s, wave %d won in %d frames, hull %d, paid %d coins\n", levers.name,
                    report.wave, report.frames, report.health, pay);
        std::fflush(stdout);
        ++outcome.wavesWon;
        if (wave < PAID_WAVES) {
            outcome.firstPay += pay;
        }
    }
    // Out of play, wherever the base fell, for the next level's new game.
    game.state = GameState::STATE_NONE;
    game.getKeyboard()->clearKeys();
    return outcome;
}

} // namespace

TEST(Difficulty, EasyPaysMoreAndLastsLongerHardPaysLessAndFallsSooner) {
    TestWorkspace::writeFile(TestWorkspace::root() + "config.cfg",
                             "[screen_resolution]\n0\n[fullscreen]\n0\n");
    TestGame& game = TestGame::get();
    // As in the soak: every draw made, into a one-pixel clip.
    al_set_target_backbuffer(game.getDisplay()->getDisplay());
    al_set_clipping_rectangle(0, 0, 1, 1);
    SoakPlayer player(game);
    player.setHullTopUps(false);

    Outcome outcomes[Difficulty::COUNT];
    for (Difficulty::Level level :
         {Difficulty::Level::Easy, Difficulty::Level::Normal, Difficulty::Level::Hard}) {
        outcomes[static_cast<int>(level)] = play(game, player, level);
    }
    for (int level = 0; level < Difficulty::COUNT; ++level) {
        const Outcome& o = outcomes[level];
        std::printf(
            "difficulty: %-6s waves won %2d of %d, first %d waves paid %5d, hull left %3d, %d frames\n",
            Difficulty::LEVERS[level].name, o.wavesWon, WAVES, PAID_WAVES, o.firstPay, o.hullLeft, o.frames);
    }
    game.setDifficulty(QV_Game::DIFFICULTY_START);
    const Outcome& easy = outcomes[static_cast<int>(Difficulty::Level::Easy)];
    const Outcome& normal = outcomes[static_cast<int>(Difficulty::Level::Normal)];
    const Outcome& hard = outcomes[static_cast<int>(Difficulty::Level::Hard)];
    EXPECT_GT(easy.firstPay, normal.firstPay);
    EXPECT_GT(normal.firstPay, hard.firstPay);
    // Waves won first, then the hull the last one left.
    EXPECT_GE(easy.wavesWon, normal.wavesWon);
    EXPECT_GE(normal.wavesWon, hard.wavesWon);
    EXPECT_TRUE(easy.wavesWon > hard.wavesWon || easy.hullLeft > hard.hullLeft);
}

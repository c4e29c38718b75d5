// The full campaign's difficulty climbs: the scripted player, with the equipment a player has
// after the short campaign's three stages, wins the first waves of the fourth stage without
// help, but not the last waves of the twelfth, which ask for most of the shop.
#include "SoakPlayer.h"
#include "TestGame.h"
#include "TestWorkspace.h"
#include "game/GameState.h"

#include "QV_Display.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int WAVES = 3;               // waves played of a stage
constexpr int WAVE_FRAME_LIMIT = 8000; // over two minutes at 60 fps: stuck
constexpr int PLENTY = 1000000;        // coins enough for any kit

// Catalogue cells of the shop, and the cannon a weapon goes on.
struct Purchase {
    int cell;
    int cannon;
};
constexpr int FAST = 1, LASER = 2, PLASMA = 4, SHELL = 6;
constexpr int RADAR = 7, SHIELDS = 8, HULL = 9, TARGETING = 10, ROTATE = 15, LAUNCHER = 16;

// About 25000 coins' worth, what a careful player keeps of three stages' pay after the repairs:
// two middle guns, a shield with one upgrade, a hull upgrade, faster turning and the sights.
const std::vector<Purchase> THIRD_STAGE_KIT = {
    {LASER, 0},  {FAST, 1},   {SHIELDS, 0},   {SHIELDS, 0}, {HULL, 0},
    {ROTATE, 0}, {ROTATE, 0}, {TARGETING, 0}, {RADAR, 0},
};
// Most of the shop: the best guns, the shield and hull far upgraded, the launcher.
const std::vector<Purchase> MOST_OF_THE_SHOP = [] {
    std::vector<Purchase> kit = {{PLASMA, 0}, {SHELL, 1},    {TARGETING, 0},
                                 {RADAR, 0},  {LAUNCHER, 0}, {LAUNCHER, 0}};
    for (int i = 0; i < 8; ++i) {
        kit.push_back({SHIELDS, 0});
        kit.push_back({HULL, 0});
    }
    for (int i = 0; i < 5; ++i) {
        kit.push_back({ROTATE, 0});
    }
    return kit;
}();

// A new game equipped with `kit` at wave index `firstWave` of stage index `stage`; then WAVES
// waves played. The hull refills the driver had to give in all.
int topUpsWith(SoakPlayer& player, TestGame& game, const std::vector<Purchase>& kit, int stage, int firstWave,
               const char* name) {
    player.startNewGame();
    player.confirmStage();
    game.currentStage = stage;
    game.currentWave = firstWave;
    game.updateStagePointers();
    game.coins = PLENTY;
    game.shopScreen.setCursor(0);
    game.state = GameState::STATE_SHOP;
    for (const Purchase& p : kit) {
        EXPECT_TRUE(player.buyInShop(p.cell, p.cannon)) << name << ": cell " << p.cell;
    }
    player.leaveShop();
    if (firstWave == 0) {
        EXPECT_EQ(game.state, GameState::STATE_START_STAGE) << name;
        player.confirmStage();
    }
    int topUps = 0;
    for (int wave = 0; wave < WAVES; ++wave) {
        // Every wave starts repaired, as a player who keeps a few coins for the shop's repairs.
        game.player->setHealth(game.player->getMaxHealth());
        if (game.player->isShieldEnable() || game.player->getShieldDown()) {
            game.player->activateShield(false);
            game.player->setShieldHealth(game.player->getShieldMaxHealth());
        }
        const SoakPlayer::WaveReport report = player.playWave(WAVE_FRAME_LIMIT);
        std::printf("campaign: %s, stage %d wave %d: state %d, health %d, %d frames, top-ups %d\n", name,
                    report.stage, report.wave, toNumber(report.state), report.health, report.frames,
                    report.topUps);
        std::fflush(stdout);
        EXPECT_EQ(report.state, GameState::STATE_END_WAVE) << name << ", wave " << wave + 1;
        topUps += report.topUps;
        if (report.state != GameState::STATE_END_WAVE) {
            break;
        }
        player.continueToNextWave();
    }
    return topUps;
}

} // namespace

TEST(Campaign, FourthStageIsWonWithAThirdStageKitTheTwelfthsEndAsksForMostOfTheShop) {
    TestWorkspace::writeFile(TestWorkspace::root() + "config.cfg",
                             "[screen_resolution]\n0\n[fullscreen]\n0\n[campaign]\n1\n");
    TestGame& game = TestGame::get();
    ASSERT_TRUE(game.isCampaignFull());
    std::srand(1817); // the same raiders' moves on every run of the test
    // As in the soak: every draw made, into a one-pixel clip.
    al_set_target_backbuffer(game.getDisplay()->getDisplay());
    al_set_clipping_rectangle(0, 0, 1, 1);
    SoakPlayer player(game);

    EXPECT_EQ(topUpsWith(player, game, THIRD_STAGE_KIT, 3, 0, "third-stage kit, stage 4 waves 1-3"), 0);
    EXPECT_GT(topUpsWith(player, game, THIRD_STAGE_KIT, 11, 7, "third-stage kit, stage 12 waves 8-10"), 0);
    EXPECT_EQ(topUpsWith(player, game, MOST_OF_THE_SHOP, 11, 7, "most of the shop, stage 12 waves 8-10"), 0);
}

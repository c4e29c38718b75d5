// The stage map (starting stage, starting coins, the marker of a running game and the
// run cap of both campaigns) and the wave announcement with the wave's set-up.
#include "ScreenSteps.h"
#include "TestGame.h"
#include "TestWorkspace.h"
#include "combat/Shield.h"
#include "enemies/RaiderPools.h"
#include "game/GameState.h"
#include "pack/MenuLayout.h"
#include "player/Player.h"
#include "world/Stage.h"

#include "QV.h"
#include "QV_Display.h"
#include "QV_Sprite.h"
#include "QV_Timer.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void openStageMap(TestGame& game, int stage, int maxStage, int cursor) {
    game.runComplete = false; // a run won by an earlier case would start over at the map
    game.currentStage = stage;
    game.currentWave = 0;
    game.maxStage = maxStage;
    game.stageMapScreen.setCursor(cursor);
    game.updateStagePointers();
    game.state = GameState::STATE_START_STAGE;
}

// The pool's craft that take part in the wave and those that carry a shield.
void countPool(RaiderPools::Pool pool, int& enabled, int& shielded) {
    enabled = 0;
    shielded = 0;
    for (int i = 0; i < pool.size; ++i) {
        // Those taking part come first.
        if (pool[i]->getEnable()) {
            EXPECT_EQ(i, enabled) << "craft " << i;
            ++enabled;
        }
        if (pool[i]->getShield()->getEnable()) {
            EXPECT_TRUE(pool[i]->getEnable()) << "a shield on a craft out of the wave, " << i;
            ++shielded;
        }
    }
}

} // namespace

TEST(StageMap, FirstGameOffersOnlyTheFirstStageFor1500Coins) {
    TestGame& game = TestGame::get();
    openStageMap(game, 0, 0, 0);
    game.coins = 0;
    for (int key : {ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_UP}) {
        screens::press(game, key);
        EXPECT_EQ(game.stageMapScreen.getCursor(), 0) << "key " << key;
    }
    EXPECT_EQ(game.coins, 0) << "nothing before the choice";
    screens::press(game, ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.state, GameState::STATE_START_WAVE);
    EXPECT_EQ(game.currentStage, 0);
    EXPECT_EQ(game.coins, 1500);
    EXPECT_TRUE(game.timer->isStarted());
}

TEST(StageMap, ReachedSecondStageOffersTwoCellsAnd3000Coins) {
    TestGame& game = TestGame::get();
    openStageMap(game, 0, 1, 0);
    screens::press(game, ALLEGRO_KEY_RIGHT);
    EXPECT_EQ(game.stageMapScreen.getCursor(), 1);
    screens::press(game, ALLEGRO_KEY_RIGHT);
    EXPECT_EQ(game.stageMapScreen.getCursor(), 1) << "never onto an unreached stage";
    game.coins = 777;
    screens::press(game, ALLEGRO_KEY_Z);
    EXPECT_EQ(game.currentStage, 1);
    EXPECT_EQ(game.coins, 3000) << "set, not added";
}

// The confirm chooses the stage in its own frame, and the picture that fades is still the map
// with the choice confirmed, not the marker of a stage already under way.
TEST(StageMap, TheConfirmsFrameShowsTheChoiceItConfirmed) {
    TestGame& game = TestGame::get();
    openStageMap(game, 0, 1, 1);
    const ImageFixture::Pixels choosing = screens::framePicture(game, 0);
    const ImageFixture::Pixels confirmed = screens::framePicture(game, ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_START_WAVE);
    ASSERT_EQ(game.currentStage, 1);
    EXPECT_EQ(confirmed.rgba, choosing.rgba);
}

TEST(StageMap, CursorStaysOnTheGridAndOnReachedStages) {
    const struct {
        const char* name;
        bool full; // the campaign of twelve stages
        int maxStage;
        int from;
        int key;
        int to;
    } cases[] = {
        {"down to the next row", true, 7, 1, ALLEGRO_KEY_DOWN, 5},
        {"down not onto an unreached stage", true, 6, 3, ALLEGRO_KEY_DOWN, 3},
        {"up from the second row", true, 7, 6, ALLEGRO_KEY_UP, 2},
        {"up not past the top row", true, 7, 3, ALLEGRO_KEY_UP, 3},
        {"right not past the row's end", true, 7, 3, ALLEGRO_KEY_RIGHT, 3},
        {"left not past the row's start", true, 7, 4, ALLEGRO_KEY_LEFT, 4},
        {"left within the row", false, 2, 2, ALLEGRO_KEY_LEFT, 1},
        {"right up to the last reached stage", false, 2, 1, ALLEGRO_KEY_RIGHT, 2},
        // Stages reached in the full campaign before are not the short one's.
        {"short: right not past its third stage", false, 7, 2, ALLEGRO_KEY_RIGHT, 2},
        {"short: down onto no second row", false, 7, 1, ALLEGRO_KEY_DOWN, 1},
        {"short: from beyond its stages back onto them", false, 7, 5, ALLEGRO_KEY_LEFT, 1},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        game.setCampaignFull(c.full);
        openStageMap(game, 0, c.maxStage, c.from);
        screens::press(game, c.key);
        EXPECT_EQ(game.stageMapScreen.getCursor(), c.to) << c.name;
    }
    game.setCampaignFull(false);
}

// The map shows the run's stages only: the short campaign's three in one row in the middle of
// the screen, the rows above and below it bare ground; the full campaign's twelve in three rows.
TEST(StageMap, ShowsOnlyTheRunsStages) {
    constexpr uint32_t GROUND = 0x2C1A20FF; // 44, 26, 32, opaque
    const auto groundShare = [](const ImageFixture::Pixels& picture, int top, int bottom) {
        long ground = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                ground += picture.at(x, y) == GROUND ? 1 : 0;
            }
        }
        return static_cast<double>(ground) / (static_cast<double>(bottom - top) * picture.width);
    };
    const struct {
        const char* name;
        bool full;
        bool firstRowBare;  // rows 40 to 260: the full map's first row of cells
        bool middleRowBare; // rows 270 to 480: the short map's one row, the full map's second
        bool lastRowBare;   // rows 490 to 720: the full map's third row
    } cases[] = {
        {"short", false, true, false, true},
        {"full", true, false, false, false},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        game.setCampaignFull(c.full);
        openStageMap(game, 0, 0, 0);
        const ImageFixture::Pixels map = screens::framePicture(game, 0);
        EXPECT_EQ(groundShare(map, 40, 260) == 1.0, c.firstRowBare) << c.name;
        EXPECT_EQ(groundShare(map, 270, 480) == 1.0, c.middleRowBare) << c.name;
        EXPECT_EQ(groundShare(map, 490, 720) == 1.0, c.lastRowBare) << c.name;
    }
    game.setCampaignFull(false);
    game.state = GameState::STATE_NONE;
}

// Escape on the stage map goes back to the main menu, whether a new game chooses its stage or
// a run goes on to its next.
TEST(StageMap, EscapeGoesBackToTheMenu) {
    TestGame& game = TestGame::get();
    for (int stage : {0, 1}) {
        openStageMap(game, stage, 1, 1);
        screens::press(game, ALLEGRO_KEY_ESCAPE);
        EXPECT_EQ(game.state, GameState::STATE_MENU) << "at stage " << stage;
        EXPECT_EQ(game.menuScreen.getPage(), MenuLayout::PAGE_MAIN) << "at stage " << stage;
        EXPECT_EQ(game.menuScreen.getCursor(), 0) << "the menu's first row";
    }
    game.state = GameState::STATE_NONE;
}

TEST(StageMap, RunningGameGoesOnAtItsStageWithoutNewCoins) {
    TestGame& game = TestGame::get();
    openStageMap(game, 1, 0, 0);
    game.coins = 4321;
    game.step();
    EXPECT_EQ(game.maxStage, 1) << "the stage reached is remembered";
    screens::press(game, ALLEGRO_KEY_RIGHT);
    EXPECT_EQ(game.stageMapScreen.getCursor(), 0) << "nothing to choose";
    screens::press(game, ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.state, GameState::STATE_START_WAVE);
    EXPECT_EQ(game.currentStage, 1);
    EXPECT_EQ(game.coins, 4321);
}

// A run covers the first three stages: the end of the second leads on to the third, only the
// end of the third starts the run over.
TEST(StageMap, RunEndsAfterTheThirdStageNotBefore) {
    const struct {
        int finished; // stage index whose tenth wave was just won
        int stageAfter;
        int maxStageAfter;
    } cases[] = {
        {0, 1, 1},
        {1, 2, 2},
        {2, 0, 0},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        openStageMap(game, c.finished + 1, c.finished, 0);
        game.step();
        EXPECT_EQ(game.currentStage, c.stageAfter) << "after stage index " << c.finished;
        EXPECT_EQ(game.maxStage, c.maxStageAfter) << "after stage index " << c.finished;
        EXPECT_EQ(game.state, GameState::STATE_START_STAGE);
    }
}

namespace {
// Clears the tenth wave of the current stage and goes on, straight or through the shop (left
// at once), to the stage map; then confirms the stage map. The stage the run goes on with.
int clearStage(TestGame& game, bool throughShop) {
    game.player->reset();
    game.player->restart();
    game.currentWave = 9;
    game.waveEndScreen.setChoice(throughShop ? 1 : 0);
    game.state = GameState::STATE_END_WAVE;
    screens::press(game, ALLEGRO_KEY_ENTER);
    screens::passRunComplete(game);
    if (throughShop) {
        EXPECT_EQ(game.state, GameState::STATE_SHOP);
        game.shopScreen.setCursor(17); // the exit, with the inventory empty
        screens::press(game, ALLEGRO_KEY_ENTER);
    }
    EXPECT_EQ(game.state, GameState::STATE_START_STAGE);
    screens::press(game, ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.state, GameState::STATE_START_WAVE);
    return game.currentStage;
}
} // namespace

TEST(StageMap, EachCampaignPlaysItsStagesInOrderAndStartsOver) {
    const struct {
        const char* name;
        bool full;
        std::vector<int> stages; // played after each cleared stage, from the first
    } cases[] = {
        {"short", false, {1, 2, 0, 1, 2, 0}},
        {"full", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        game.setCampaignFull(c.full);
        openStageMap(game, 0, 0, 0);
        for (std::size_t i = 0; i < c.stages.size(); ++i) {
            EXPECT_EQ(clearStage(game, i % 2 == 1), c.stages[i]) << c.name << ", stage cleared " << i + 1;
        }
    }
    game.setCampaignFull(false);
}

TEST(StageMap, AfterTheRunsLastStageTheRunStartsOverWithScoreKept) {
    const struct {
        const char* name;
        bool full;
        int lastStage;
        bool throughShop;
    } cases[] = {
        {"short, straight on", false, 2, false},
        {"short, through the shop", false, 2, true},
        {"full, straight on", true, 11, false},
        {"full, through the shop", true, 11, true},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        game.setCampaignFull(c.full);
        game.player->reset();
        game.player->restart();
        game.currentStage = c.lastStage;
        game.currentWave = 9;
        game.maxStage = c.lastStage;
        game.updateStagePointers();
        game.waveEndScreen.setChoice(c.throughShop ? 1 : 0);
        game.state = GameState::STATE_END_WAVE;
        game.score = 12345;
        game.coins = 0;
        screens::press(game, ALLEGRO_KEY_ENTER); // nothing fired: the melange alone is paid
        ASSERT_EQ(game.state, GameState::STATE_RUN_COMPLETE) << c.name;
        screens::passRunComplete(game);
        if (c.throughShop) {
            ASSERT_EQ(game.state, GameState::STATE_SHOP) << c.name;
            EXPECT_GT(game.coins, 0) << c.name << ": the pay can still be spent";
            game.shopScreen.setCursor(17);
            screens::press(game, ALLEGRO_KEY_ENTER);
        }
        ASSERT_EQ(game.state, GameState::STATE_START_STAGE) << c.name;

        game.step();
        EXPECT_EQ(game.currentStage, 0) << c.name;
        EXPECT_EQ(game.maxStage, 0) << c.name;
        EXPECT_EQ(game.coins, 0) << c.name << ": the coins are gone until the choice";
        EXPECT_EQ(game.score, 12345) << c.name;
        screens::press(game, ALLEGRO_KEY_ENTER);
        EXPECT_EQ(game.coins, 1500) << c.name;
        EXPECT_EQ(game.currentStage, 0) << c.name;
        EXPECT_EQ(game.score, 12345) << c.name;
    }
    game.setCampaignFull(false);
}

namespace {
// The announcement confirmed: the first play frame follows, and by then its stage's pictures are
// held and no other stage's.
void confirmIntoPlayWithOnlyItsStageHeld(TestGame& game, const std::string& name) {
    ASSERT_EQ(game.state, GameState::STATE_START_WAVE) << name;
    screens::press(game, ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_PLAY) << name;
    for (int stage = 0; stage < Game::TOTAL_STAGES; ++stage) {
        EXPECT_EQ(game.stages[stage]->hasPictures(), stage == game.currentStage)
            << name << ": stage index " << stage << " in the play of " << game.currentStage;
    }
    EXPECT_FALSE(game.menuBitmap->hasBitmap()) << name << ": the menu's picture is let go in play";
    EXPECT_FALSE(game.shopBitmap->hasBitmap() || game.shopPictureQueued) << name << ": nor is the shop's";
    EXPECT_FALSE(game.stageMapSprite->hasSheet() || game.stageMapSheetQueued)
        << name << ": nor the map's sheet";
    game.step(); // the first play frame draws its stage
    EXPECT_EQ(game.state, GameState::STATE_PLAY) << name;
}
} // namespace

TEST(StagePictures, OnlyTheStageInPlayIsHeldFromItsFirstFrameOn) {
    TestGame& game = TestGame::get();
    game.setCampaignFull(true);
    // A new game on the first stage, and on a stage reached before.
    for (const int chosen : {0, 5}) {
        openStageMap(game, 0, chosen, chosen);
        screens::press(game, ALLEGRO_KEY_ENTER);
        ASSERT_EQ(game.currentStage, chosen);
        confirmIntoPlayWithOnlyItsStageHeld(game, "a new game on stage index " + std::to_string(chosen));
    }
    // Every stage change of the full campaign, and its wrap to the first stage.
    game.currentStage = 0;
    game.maxStage = 0;
    game.updateStagePointers();
    for (int cleared = 0; cleared < Game::TOTAL_STAGES + 1; ++cleared) {
        const int next = clearStage(game, false);
        confirmIntoPlayWithOnlyItsStageHeld(game, "after stage index " + std::to_string(cleared) +
                                                      " cleared, stage index " + std::to_string(next));
    }
    // A run that goes on at any stage, through its map or straight at its announcement.
    for (int stage = 1; stage < Game::TOTAL_STAGES; ++stage) {
        openStageMap(game, stage, stage, 0);
        screens::press(game, ALLEGRO_KEY_ENTER);
        confirmIntoPlayWithOnlyItsStageHeld(game, "going on at stage index " + std::to_string(stage));
        game.currentStage = (stage * 7) % Game::TOTAL_STAGES;
        game.currentWave = 3;
        game.updateStagePointers();
        game.timer->start();
        game.state = GameState::STATE_START_WAVE;
        confirmIntoPlayWithOnlyItsStageHeld(game, "going on at the announcement of stage index " +
                                                      std::to_string(game.currentStage));
    }
    game.setCampaignFull(false);
    // Play left for the menu: its picture is there again from the menu's first frame on.
    game.state = GameState::STATE_MENU;
    game.menuScreen.showMainPage();
    game.step();
    EXPECT_TRUE(game.menuBitmap->hasBitmap());
}

// The shop's picture and the stage map's sheet are held on their own screens only: asked for
// ahead on the screen before (the wave end, the prologue), there from their screen's first frame
// on and gone from the next screen's first frame, on each way through them.
TEST(ScreenPictures, HeldOnTheirOwnScreensOnlyAndAskedForAhead) {
    const struct {
        const char* name;
        int wave; // the wave won, from 0
        bool throughShop;
        std::vector<GameState> screens; // from the wave end on, each left with a confirm
    } cases[] = {
        {"a wave won, through the shop",
         4,
         true,
         {GameState::STATE_END_WAVE, GameState::STATE_SHOP, GameState::STATE_START_WAVE}},
        {"a wave won, straight on", 4, false, {GameState::STATE_END_WAVE, GameState::STATE_START_WAVE}},
        {"a stage's last wave won, through the shop",
         9,
         true,
         {GameState::STATE_END_WAVE, GameState::STATE_SHOP, GameState::STATE_START_STAGE,
          GameState::STATE_START_WAVE}},
        {"a stage's last wave won, straight on",
         9,
         false,
         {GameState::STATE_END_WAVE, GameState::STATE_START_STAGE, GameState::STATE_START_WAVE}},
    };
    TestGame& game = TestGame::get();
    auto expectHeldOnlyOnItsScreen = [&game](const std::string& name) {
        EXPECT_EQ(game.shopBitmap->hasBitmap(), game.state == GameState::STATE_SHOP)
            << name << ": the shop's picture";
        EXPECT_EQ(game.stageMapSprite->hasSheet(), game.state == GameState::STATE_START_STAGE)
            << name << ": the map's sheet";
    };
    for (const auto& c : cases) {
        game.player->reset();
        game.player->restart();
        game.currentStage = 1;
        game.maxStage = 1;
        game.currentWave = c.wave;
        game.updateStagePointers();
        game.timer->start();
        game.state = GameState::STATE_START_WAVE;
        screens::press(game, ALLEGRO_KEY_ENTER);
        ASSERT_EQ(game.state, GameState::STATE_PLAY) << c.name;
        game.remainingEnemies = 0;
        game.step();
        ASSERT_EQ(game.state, GameState::STATE_END_WAVE) << c.name;
        EXPECT_TRUE(game.shopPictureQueued) << c.name << ": the shop's picture is decoded ahead";
        EXPECT_EQ(game.stageMapSheetQueued, c.wave == 9) << c.name << ": the map's sheet is decoded ahead";
        game.waveEndScreen.setChoice(c.throughShop ? 1 : 0);
        for (const GameState screen : c.screens) {
            const std::string name = std::string(c.name) + ", screen " + std::to_string(toNumber(screen));
            ASSERT_EQ(game.state, screen) << name;
            game.step(); // the screen's first frame
            expectHeldOnlyOnItsScreen(name);
            if (screen == GameState::STATE_SHOP) {
                game.shopScreen.setCursor(17); // the exit, with the inventory empty
            }
            screens::press(game, ALLEGRO_KEY_ENTER);
        }
        ASSERT_EQ(game.state, GameState::STATE_PLAY) << c.name;
        EXPECT_FALSE(game.shopPictureQueued || game.stageMapSheetQueued)
            << c.name << ": nothing waits in play";
    }
    // A new game: the map's sheet is decoded ahead while the prologue shows.
    game.state = GameState::STATE_START;
    game.step();
    ASSERT_EQ(game.state, GameState::STATE_PROLOGUE);
    EXPECT_TRUE(game.stageMapSheetQueued) << "a new game";
    screens::press(game, ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_START_STAGE);
    game.step();
    expectHeldOnlyOnItsScreen("a new game's map");
    screens::press(game, ALLEGRO_KEY_ESCAPE);
    ASSERT_EQ(game.state, GameState::STATE_MENU);
    game.step();
    expectHeldOnlyOnItsScreen("the menu left from the map");
}

TEST(WaveAnnouncement, ConfirmArmsEachPoolForTheWave) {
    // Wave 0 asks for more hunters than the pool holds; wave 1 shields a few and fills a pool.
    const std::string folder = TestWorkspace::freshDir("wave_makeup");
    TestWorkspace::writeFile(folder + "data.dat", "4 10 2 TEST RANGE\n"
                                                  "hunters 30 0 2 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                                                  "armadillos 4 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                                                  "bandits 0 1 15 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                                                  "cruisers 5 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    const struct {
        const char* name;
        int wave;
        int enabled[4];
        int shielded[4];
        int remaining;
    } cases[] = {
        {"an overfull kind takes the whole pool", 0, {25, 4, 0, 5}, {0, 4, 0, 5}, 34},
        {"surplus craft stay out and unshielded", 1, {2, 0, 15, 1}, {2, 0, 0, 0}, 18},
    };
    TestGame& game = TestGame::get();
    Stage* stage = game.stages[0];
    stage->loadStageData(folder + "data.dat");
    for (const auto& c : cases) {
        game.currentStage = 0;
        game.currentWave = c.wave;
        game.updateStagePointers();
        game.menuScreen.openPage(MenuLayout::PAGE_OPTIONS, 3);
        stage->setScrollY(100);
        game.player->incBulletsHit();
        game.timer->start();
        game.state = GameState::STATE_START_WAVE;
        screens::press(game, ALLEGRO_KEY_X);
        EXPECT_EQ(game.state, GameState::STATE_PLAY) << c.name;
        int enabled[4];
        int shielded[4];
        for (int kind = 0; kind < StageFiles::KINDS; ++kind) {
            countPool(game.raiders.pool(static_cast<StageFiles::Kind>(kind)), enabled[kind], shielded[kind]);
            EXPECT_EQ(enabled[kind], c.enabled[kind]) << c.name << ", kind " << kind;
            EXPECT_EQ(shielded[kind], c.shielded[kind]) << c.name << ", kind " << kind;
        }
        EXPECT_EQ(game.remainingEnemies, c.remaining) << c.name;
        EXPECT_EQ(game.player->getBulletsHit(), 0) << c.name << ": the base restarted";
        const int width = game.getDisplay()->getWidth();
        EXPECT_EQ(stage->getScrollX(),
                  static_cast<float>((stage->getMapWidth(Stage::LAYER_MAIN) - width) / 2))
            << c.name;
        EXPECT_EQ(stage->getScrollY(), 0.0f) << c.name;
        EXPECT_EQ(game.menuScreen.getPage(), MenuLayout::PAGE_MAIN) << c.name;
        EXPECT_EQ(game.menuScreen.getCursor(), 0) << c.name;
        EXPECT_FALSE(game.timer->isStarted()) << c.name;
    }
    stage->loadStageData(QV::stagePath(0) + "data.dat");
}

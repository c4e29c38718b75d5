// Loading, the play frame's keys and end conditions, the camera, and the debug read-out.
#include "ImageFixture.h"
#include "ScreenSteps.h"
#include "TestGame.h"

#include "QV_Display.h"
#include "QV_Preload.h"
#include "QV_Sample.h"
#include "combat/Cannon.h"
#include "enemies/RaiderPools.h"
#include "game/GameOverScreen.h"
#include "game/Osd.h"
#include "pack/ScreenLayout.h"
#include "player/Player.h"
#include "world/Stage.h"

#include <gtest/gtest.h>

namespace {
// From a new game to the first frame of play of stage 1, wave 1.
void enterPlay(TestGame& game) {
    game.state = GameState::STATE_START;
    game.step();
    for (int screen = 0; screen < 3 && game.state != GameState::STATE_PLAY; ++screen) {
        screens::press(game, ALLEGRO_KEY_ENTER);
    }
    ASSERT_EQ(game.state, GameState::STATE_PLAY);
}

class PlayFrame : public testing::Test {
  protected:
    void SetUp() override {
        game.debugEnabled = false;
        game.debugVisible = false;
        enterPlay(game);
    }
    void TearDown() override {
        game.debugEnabled = false;
        game.debugVisible = false;
        game.getDisplay()->setFadeEnabled(false);
    }
    TestGame& game = TestGame::get();
};
} // namespace

namespace {
// The game as a new game finds it: other tests leave it at another stage, and the craft follow
// the camera of the stage the game stands at.
class Loading : public testing::Test {
  protected:
    void SetUp() override {
        game.state = GameState::STATE_START;
        game.step();
        ASSERT_EQ(game.currentStage, 0);
    }
    TestGame& game = TestGame::get();
};
} // namespace

TEST_F(Loading, EverythingIsLoadedBuiltAndWiredBehindTwentyLoadingFrames) {
    EXPECT_EQ(game.loadingFrames, 20);
    EXPECT_EQ(game.loadingProgress, 100);
    EXPECT_EQ(QV_Preload::getUnclaimed(), 0) << "a file decoded ahead was never loaded";
    for (int i = 0; i < SoundTable::TOTAL; ++i) {
        EXPECT_NE(game.samples[static_cast<Sound>(i)], nullptr) << "sound table entry " << i;
    }
    Player* player = game.player;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getScoreP(), &game.score);
    EXPECT_EQ(player->getRemainingEnemiesP(), &game.remainingEnemies);
    // The base's list holds every pool's craft, pool after pool in the kinds' order.
    ASSERT_EQ(player->getTotalRaiders(), 65);
    Object** armed = player->getRaidersP();
    int next = 0;
    for (int kind = 0; kind < StageFiles::KINDS; ++kind) {
        const RaiderPools::Pool pool = game.raiders.pool(static_cast<StageFiles::Kind>(kind));
        EXPECT_EQ(pool.size, StageFiles::KIND_ROWS[kind].pool) << "kind " << kind;
        for (Enemy* craft : pool) {
            EXPECT_EQ(armed[next], craft) << "kind " << kind << ", list entry " << next;
            ++next;
        }
    }
    // Every craft follows the current stage's camera.
    Stage* stage = game.stages[game.currentStage];
    stage->setScrollX(123);
    int crafts = 0;
    game.raiders.forEachCraft([&](auto* craft) {
        ASSERT_NE(craft, nullptr);
        EXPECT_FLOAT_EQ(craft->getScrollX(), 123.0f);
        ++crafts;
    });
    EXPECT_EQ(crafts, 65);
    EXPECT_FLOAT_EQ(player->getScrollX(), 123.0f);
    EXPECT_FLOAT_EQ(game.osd->getX(), 0);
    EXPECT_FLOAT_EQ(game.osd->getY(), ScreenLayout::PANEL_TOP);
}

// One Escape asks, without a fade; P goes on, and a second Escape leaves with the fade.
TEST_F(PlayFrame, EscapeAsksAndASecondEscapeReturnsToTheMenuWithAFade) {
    game.getDisplay()->setFadeEnabled(true);
    long before = game.getDisplay()->getFlipCount();
    screens::press(game, ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.state, GameState::STATE_PLAY);
    EXPECT_TRUE(game.pauseScreen.isOpen());
    EXPECT_TRUE(game.pauseScreen.isAsking());
    EXPECT_EQ(game.getDisplay()->getFlipCount() - before, 2);
    screens::press(game, ALLEGRO_KEY_P);
    EXPECT_EQ(game.state, GameState::STATE_PLAY);
    EXPECT_FALSE(game.pauseScreen.isOpen());
    EXPECT_FALSE(game.pauseScreen.isAsking()) << "a later pause does not ask";

    screens::press(game, ALLEGRO_KEY_ESCAPE);
    before = game.getDisplay()->getFlipCount();
    screens::press(game, ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.state, GameState::STATE_MENU);
    EXPECT_FALSE(game.pauseScreen.isOpen());
    EXPECT_EQ(game.getDisplay()->getFlipCount() - before, 129 + 2);
}

// While the base's death counts down play cannot stand still: Escape leaves at once.
TEST_F(PlayFrame, EscapeInTheDeathCountdownLeavesAtOnce) {
    game.player->setHealth(0);
    screens::press(game, ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.state, GameState::STATE_MENU);
    EXPECT_FALSE(game.pauseScreen.isOpen());
    game.player->setHealth(game.player->getMaxHealth());
}

// A new game takes the levers of the difficulty in force: the purse, the guns' turn and the
// raiders' hulls and reloads; NORMAL leaves them as tuned.
TEST(NewGame, TakesTheLeversOfTheDifficultyInForce) {
    const struct {
        int level;
        int coins;
        float turn;
        int hunterHull;
        int banditReload;
    } cases[] = {{0, 2500, 0.3f, 6, 37}, {1, 1500, 0.2f, 8, 25}, {2, 1500, 0.2f, 12, 17}};
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        game.setDifficulty(c.level);
        enterPlay(game);
        EXPECT_EQ(game.coins, c.coins) << c.level;
        EXPECT_FLOAT_EQ(game.player->getCannon(0)->getRotationSpeed(), c.turn) << c.level;
        Enemy* hunter = game.raiders.pool(StageFiles::HUNTERS)[0];
        Enemy* bandit = game.raiders.pool(StageFiles::BANDITS)[0];
        hunter->restart(true);
        bandit->restart(true);
        EXPECT_EQ(hunter->getHealth(), c.hunterHull) << c.level;
        EXPECT_EQ(bandit->getCannon(0)->getReloadTime(), c.banditReload) << c.level;
    }
    // The levers stay with the base and the raiders until the next new game: one at the start
    // level leaves them as the other tests take them.
    game.setDifficulty(QV_Game::DIFFICULTY_START);
    enterPlay(game);
    game.state = GameState::STATE_NONE;
}

TEST_F(PlayFrame, DebugKeysWorkOnlyInDebugMode) {
    const int coins = game.coins;
    screens::press(game, ALLEGRO_KEY_F5);
    screens::press(game, ALLEGRO_KEY_F6);
    screens::press(game, ALLEGRO_KEY_F8);
    EXPECT_EQ(game.coins, coins);
    EXPECT_EQ(game.state, GameState::STATE_PLAY);
    EXPECT_FALSE(game.debugVisible);

    game.debugEnabled = true;
    screens::press(game, ALLEGRO_KEY_F8);
    EXPECT_TRUE(game.debugVisible);
    const bool layerShown = game.stages[game.currentStage]->getEnableLayer(1);
    screens::press(game, ALLEGRO_KEY_F2);
    EXPECT_NE(game.stages[game.currentStage]->getEnableLayer(1), layerShown);
    screens::press(game, ALLEGRO_KEY_F2);
    screens::press(game, ALLEGRO_KEY_F5);
    EXPECT_EQ(game.coins, 100000);
    screens::press(game, ALLEGRO_KEY_F5);
    EXPECT_EQ(game.coins, 100000) << "set, not added";
    game.getDisplay()->setFadeEnabled(true);
    const long before = game.getDisplay()->getFlipCount();
    screens::press(game, ALLEGRO_KEY_F6);
    EXPECT_EQ(game.state, GameState::STATE_END_WAVE);
    EXPECT_EQ(game.getDisplay()->getFlipCount() - before, 2) << "F6 ends the wave without a fade";
}

TEST_F(PlayFrame, DeathCountdownEndsInGameOverEvenWhenTheLastWreckFallsDuringIt) {
    game.player->setHealth(0);
    for (int frame = 1; frame < 240; ++frame) {
        if (frame == 100) {
            game.remainingEnemies = 0; // the last wreck leaves the world
        }
        game.step();
        ASSERT_EQ(game.state, GameState::STATE_PLAY) << "frame " << frame;
    }
    game.step();
    EXPECT_EQ(game.state, GameState::STATE_GAME_OVER);
}

TEST_F(PlayFrame, GameOverShowsTheFinalScoreAndWhereTheBaseFell) {
    game.currentStage = 2;
    game.currentWave = 6;
    game.score = 48250;
    const char* const expected[GameOverScreen::LINES] = {"GAME OVER", "", "FINAL SCORE 48250",
                                                         "STAGE 3 WAVE 7"};
    for (int n = 0; n < GameOverScreen::LINES; ++n) {
        EXPECT_EQ(game.gameOverScreen.line(n), expected[n]) << "line " << n;
    }
}

// The fight's music loops from the wave's start and stops when play is left; leaving sounds
// the wave's end or, after the base's explosion, the game's.
TEST_F(PlayFrame, MusicAndTheSoundsOfItsEnd) {
    QV_Sample* music = game.samples[Sound::PLAY_MUSIC];
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(game.samples[Sound::MENU_MUSIC]->isPlaying()) << "the menu's music stopped at the start";
    game.remainingEnemies = 0;
    EXPECT_EQ(screens::startsDuring(game.samples[Sound::WAVE_END], [&] { game.step(); }), 1);
    EXPECT_EQ(game.state, GameState::STATE_END_WAVE);
    EXPECT_FALSE(music->isPlaying());

    enterPlay(game);
    EXPECT_TRUE(music->isPlaying());
    game.player->setHealth(0);
    game.step();
    EXPECT_TRUE(screens::soundingNow(game.samples[Sound::EXPLOSION_LARGE])) << "the base explodes";
    const int overs = screens::startsDuring(game.samples[Sound::GAME_OVER], [&] {
        for (int frame = 1; frame < 240 && game.state == GameState::STATE_PLAY; ++frame) {
            game.step();
        }
    });
    EXPECT_EQ(game.state, GameState::STATE_GAME_OVER);
    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(music->isPlaying());

    enterPlay(game);
    screens::press(game, ALLEGRO_KEY_ESCAPE);
    screens::press(game, ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.state, GameState::STATE_MENU);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(PlayFrame, NoEnemyLeftWithTheBaseStandingEndsTheWave) {
    game.remainingEnemies = 0;
    game.step();
    EXPECT_EQ(game.state, GameState::STATE_END_WAVE);
}

TEST_F(PlayFrame, TheCameraSwingsWithTheFirstCannon) {
    Stage* stage = game.stages[game.currentStage];
    const int half = (stage->getMapWidth(1) - game.getDisplay()->getWidth()) / 2;
    const struct {
        float angle;
        float scroll;
    } cases[] = {{270, static_cast<float>(half)},
                 {180, 0},
                 {0, static_cast<float>(2 * half)},
                 {90, static_cast<float>(half)}};
    for (const auto& c : cases) {
        game.player->getCannon(0)->setAngle(c.angle);
        game.step();
        EXPECT_NEAR(stage->getScrollX(), c.scroll, 0.01) << "angle " << c.angle;
    }
}

TEST_F(PlayFrame, DebugReadOutNamesStageWaveAndEnemiesLeft) {
    EXPECT_EQ(game.debugLine(4),
              "Stage 0-0 (1-1) Enemies remaining: " + std::to_string(game.remainingEnemies));
    EXPECT_EQ(game.debugLine(1), "Version: 0.46");
    EXPECT_EQ(game.debugLine(2), "Angles: 270 270");
}

// The world is clipped off where an opaque panel covers the screen to its edges: the frame
// must come out as it would unclipped, the panel whole and the world up to the panel's top.
TEST_F(PlayFrame, WorldIsClippedOffOnlyWhereThePanelHidesIt) {
    ALLEGRO_DISPLAY* display = game.getDisplay()->getDisplay();
    const int top = static_cast<int>(game.osd->getY());
    ASSERT_TRUE(game.panelHidesWorldBelow());
    game.drawPlay();
    const ImageFixture::Pixels clipped = ImageFixture::read(al_get_backbuffer(display));
    const ImageFixture::Pixels panel = ImageFixture::read(game.osd->getBitmap());
    game.osd->setEnable(false);
    EXPECT_FALSE(game.panelHidesWorldBelow()) << "a hidden panel hides nothing";
    game.drawPlay();
    const ImageFixture::Pixels unclipped = ImageFixture::read(al_get_backbuffer(display));
    game.osd->setEnable(true);
    for (int x = 0; x < clipped.width; x += 97) {
        EXPECT_EQ(clipped.at(x, top - 1), unclipped.at(x, top - 1)) << "the world's last row, x " << x;
        // The panel's first row shows its picture alone: no bar, text or radar reaches it.
        EXPECT_EQ(clipped.at(x, top), panel.at(x, 0)) << "the panel's first row, x " << x;
    }

    // A clip set by the caller stays in force, and in place after the frame.
    al_set_clipping_rectangle(10, 20, 30, 40);
    game.drawPlay();
    int clip[4] = {0, 0, 0, 0};
    al_get_clipping_rectangle(&clip[0], &clip[1], &clip[2], &clip[3]);
    al_reset_clipping_rectangle();
    EXPECT_EQ(clip[0], 10);
    EXPECT_EQ(clip[1], 20);
    EXPECT_EQ(clip[2], 30);
    EXPECT_EQ(clip[3], 40);

    const struct {
        const char* name;
        float x;
        float y;
        bool hides;
    } cases[] = {
        {"in its place", 0, static_cast<float>(top), true},
        // Drawn where it stands: moved to the right, it leaves the world's left edge open.
        {"moved to the right", 8, static_cast<float>(top), false},
        {"short of the bottom", 0, static_cast<float>(top - 8), false},
    };
    for (const auto& c : cases) {
        game.osd->setX(c.x);
        game.osd->setY(c.y);
        EXPECT_EQ(game.panelHidesWorldBelow(), c.hides) << c.name;
    }
    game.osd->setX(0);
    game.osd->setY(static_cast<float>(top));
}

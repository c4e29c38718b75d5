// Pausing play: the world stands still frame by frame and goes on exactly where it stopped;
// the window losing the focus pauses; pausing happens only in play with the base standing.
#include "ImageFixture.h"
#include "ScreenSteps.h"
#include "TestGame.h"

#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Sample.h"
#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "player/Player.h"
#include "world/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

namespace {
// From a new game to the first frame of play of stage 1, wave 1, with the C generator seeded
// so that two runs meet the same wave.
void enterPlay(TestGame& game, unsigned int seed) {
    std::srand(seed);
    game.state = GameState::STATE_START;
    game.step();
    for (int screen = 0; screen < 3 && game.state != GameState::STATE_PLAY; ++screen) {
        screens::press(game, ALLEGRO_KEY_ENTER);
    }
    ASSERT_EQ(game.state, GameState::STATE_PLAY);
}

// Everything of the world that a frame of play moves: the base, its guns and bullets, every
// craft of the four pools, the score, the coins and the camera.
size_t worldHash(TestGame& game) {
    std::ostringstream text;
    text.precision(9);
    Player* base = game.player;
    text << base->getHealth() << ' ' << base->getShieldHealth() << ' ' << base->getCargo() << ' '
         << base->getBulletsHit() << ' ' << base->getLife() << ' ' << game.score << ' ' << game.coins << ' '
         << game.remainingEnemies << ' ' << game.stages[game.currentStage]->getScrollX() << '\n';
    for (int c = 0; c < base->getTotalCannons(); ++c) {
        Cannon* cannon = base->getCannon(c);
        text << cannon->getAngle() << ' ' << cannon->getReloadCount() << ' ' << cannon->getBulletsFired()
             << ':';
        Bullet** bullets = cannon->getBulletsP();
        for (int b = 0; b < cannon->getTotalBullets(); ++b) {
            text << ' ' << static_cast<int>(bullets[b]->getAction()) << ' ' << bullets[b]->getX() << ' '
                 << bullets[b]->getY();
        }
        text << '\n';
    }
    game.raiders.forEachCraft([&text](auto* craft) {
        text << craft->getEnable() << ' ' << craft->getX() << ' ' << craft->getY() << ' ' << craft->getAngle()
             << ' ' << craft->getHealth() << ' ' << craft->getShieldHealth() << ' '
             << static_cast<int>(craft->getAction()) << '\n';
    });
    return std::hash<std::string>{}(text.str());
}

void stepWithEvent(TestGame& game, int type, int key) {
    if (type == ALLEGRO_EVENT_KEY_DOWN) {
        game.stepWithKeyDown(key);
    } else if (type == ALLEGRO_EVENT_KEY_UP) {
        game.stepWithKeyUp(key);
    } else {
        game.step();
    }
}

constexpr int WORLD_FRAMES = 240;
constexpr int PAUSE_AFTER = 120; // the world frame that takes the pause key
constexpr int PAUSED_FRAMES = 90;

// WORLD_FRAMES frames of play that fire and turn; with `pause`, the pause key goes down in
// frame PAUSE_AFTER and again PAUSED_FRAMES frames later. The world's hash at the end.
size_t playScript(TestGame& game, bool pause) {
    enterPlay(game, 1234);
    for (int frame = 0; frame < WORLD_FRAMES; ++frame) {
        if (pause && frame == PAUSE_AFTER) {
            game.stepWithKeyDown(ALLEGRO_KEY_P); // this frame still runs, then play stands
            EXPECT_TRUE(game.pauseScreen.isOpen());
            const size_t still = worldHash(game);
            game.stepWithKeyUp(ALLEGRO_KEY_P);
            for (int i = 1; i < PAUSED_FRAMES; ++i) {
                game.step();
                EXPECT_EQ(worldHash(game), still) << "paused frame " << i;
            }
            game.stepWithKeyDown(ALLEGRO_KEY_P); // the last paused frame
            EXPECT_FALSE(game.pauseScreen.isOpen());
            EXPECT_EQ(worldHash(game), still) << "the frame that goes on";
            continue;
        }
        // Fire with both guns from the start; turn left for a second and a half.
        const struct {
            int frame;
            int type;
            int key;
        } script[] = {{0, ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_Z},
                      {1, ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_X},
                      {2, ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT},
                      {92, ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_LEFT},
                      {200, ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_X}};
        int type = 0;
        int key = 0;
        for (const auto& s : script) {
            if (s.frame == frame) {
                type = s.type;
                key = s.key;
            }
        }
        stepWithEvent(game, type, key);
        if (game.state != GameState::STATE_PLAY) {
            ADD_FAILURE() << "play ended in frame " << frame;
            break;
        }
    }
    const size_t hash = worldHash(game);
    game.getKeyboard()->clearKeys();
    return hash;
}

class Pause : public testing::Test {
  protected:
    void SetUp() override { enterPlay(game, 1); }
    void TearDown() override {
        game.pauseScreen.close();
        game.getKeyboard()->clearKeys();
        game.player->setHealth(game.player->getMaxHealth());
    }
    TestGame& game = TestGame::get();
};
} // namespace

TEST_F(Pause, TheWorldStandsStillAndGoesOnExactlyWhereItStopped) {
    const size_t straight = playScript(game, false);
    EXPECT_EQ(playScript(game, true), straight);
}

TEST_F(Pause, TheFrameIsTheWorldDimmedUnderTheWordAndItsKeys) {
    game.step();
    const ImageFixture::Pixels playing =
        ImageFixture::read(al_get_backbuffer(game.getDisplay()->getDisplay()));
    game.stepWithKeyDown(ALLEGRO_KEY_P);
    game.step();
    const ImageFixture::Pixels paused =
        ImageFixture::read(al_get_backbuffer(game.getDisplay()->getDisplay()));
    auto brightness = [](uint32_t rgba) {
        return (rgba >> 24) + ((rgba >> 16) & 0xff) + ((rgba >> 8) & 0xff);
    };
    // The sky at the top left is dimmed, and the panel too; only the text comes out brighter.
    for (int y : {10, 700}) {
        EXPECT_LT(brightness(paused.at(10, y)), brightness(playing.at(10, y))) << "y " << y;
    }
    int lit = 0;
    for (int y = 0; y < paused.height; ++y) {
        for (int x = 0; x < paused.width; ++x) {
            lit += brightness(paused.at(x, y)) > brightness(playing.at(x, y)) + 60 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 200) << "no text on the paused frame";
}

TEST_F(Pause, SoundsAreHeldAndGoOnWithPlay) {
    QV_Sample* music = game.samples[Sound::MENU_MUSIC];
    testing::internal::CaptureStdout();
    music->play();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(music->isPlaying());
    screens::press(game, ALLEGRO_KEY_P);
    EXPECT_FALSE(music->isPlaying());
    screens::press(game, ALLEGRO_KEY_P);
    EXPECT_TRUE(music->isPlaying());

    // Escape from a pause leaves for the menu as from play, sounds going on.
    screens::press(game, ALLEGRO_KEY_P);
    screens::press(game, ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(game.state, GameState::STATE_MENU);
    EXPECT_FALSE(game.pauseScreen.isOpen());
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(Pause, LosingTheFocusPausesAndGettingItBackDoesNot) {
    game.stepWithDisplayEvent(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT);
    EXPECT_TRUE(game.pauseScreen.isOpen());
    game.stepWithDisplayEvent(ALLEGRO_EVENT_DISPLAY_SWITCH_IN);
    game.idle(10);
    EXPECT_TRUE(game.pauseScreen.isOpen());
    screens::press(game, ALLEGRO_KEY_P);
    EXPECT_FALSE(game.pauseScreen.isOpen());
}

TEST_F(Pause, OnlyPlayWithTheBaseStandingCanBePaused) {
    const struct {
        const char* name;
        std::function<void(TestGame&)> setUp;
        bool pauses;
    } cases[] = {
        {"play", [](TestGame&) {}, true},
        {"the death countdown", [](TestGame& g) { g.player->setHealth(0); }, false},
        {"the shop", [](TestGame& g) { g.state = GameState::STATE_SHOP; }, false},
        {"the main menu", [](TestGame& g) { g.state = GameState::STATE_MENU; }, false},
        {"the wave announcement", [](TestGame& g) { g.state = GameState::STATE_START_WAVE; }, false},
    };
    for (const auto& c : cases) {
        enterPlay(game, 1);
        c.setUp(game);
        const GameState state = game.state;
        game.stepWithKeyDown(ALLEGRO_KEY_P);
        game.stepWithKeyUp(ALLEGRO_KEY_P);
        game.stepWithDisplayEvent(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT);
        EXPECT_EQ(game.pauseScreen.isOpen(), c.pauses) << c.name;
        if (!c.pauses) {
            EXPECT_EQ(game.state, state) << c.name;
        }
        game.pauseScreen.close();
        game.player->setHealth(game.player->getMaxHealth());
    }
}

// The pause names the keys of play as bound: the same paused world with another key on fire 1
// differs in the key lines' letters alone.
TEST_F(Pause, TheFrameNamesTheKeysAsBound) {
    screens::press(game, ALLEGRO_KEY_P);
    game.step();
    const ImageFixture::Pixels bound = ImageFixture::read(al_get_backbuffer(game.getDisplay()->getDisplay()));
    game.bind(4, ALLEGRO_KEY_A);
    game.step();
    const ImageFixture::Pixels rebound =
        ImageFixture::read(al_get_backbuffer(game.getDisplay()->getDisplay()));
    game.restoreDefaultBindings();
    int changed = 0;
    int top = bound.height;
    for (int y = 0; y < bound.height; ++y) {
        for (int x = 0; x < bound.width; ++x) {
            if (bound.at(x, y) != rebound.at(x, y)) {
                ++changed;
                top = std::min(top, y);
            }
        }
    }
    EXPECT_GT(changed, 20) << "the key's name did not change";
    // Below the word and the pause's keys: the second of the key lines.
    const int lineHeight = game.menuFont->getLineHeight();
    EXPECT_GE(top, game.pauseScreen.textTop() + 5 * lineHeight);
    EXPECT_LT(top, game.pauseScreen.textTop() + 6 * lineHeight);
}

// Escape asks over the paused world; P goes on, a second Escape leaves for the menu.
TEST_F(Pause, EscapeAsksAndEitherKeyAnswers) {
    const struct {
        const char* name;
        int answer;
        GameState state;
    } cases[] = {
        {"P goes on", ALLEGRO_KEY_P, GameState::STATE_PLAY},
        {"a second escape leaves", ALLEGRO_KEY_ESCAPE, GameState::STATE_MENU},
    };
    for (const auto& c : cases) {
        enterPlay(game, 1);
        screens::press(game, ALLEGRO_KEY_ESCAPE);
        ASSERT_TRUE(game.pauseScreen.isOpen()) << c.name;
        EXPECT_TRUE(game.pauseScreen.isAsking()) << c.name;
        const size_t still = worldHash(game);
        game.idle(30);
        EXPECT_EQ(worldHash(game), still) << c.name << ": the world stands still while asking";
        screens::press(game, c.answer);
        EXPECT_EQ(game.state, c.state) << c.name;
        EXPECT_FALSE(game.pauseScreen.isOpen()) << c.name;
    }
}

// What every screen shares: the confirm key, and the time a waiting screen gives a player.
#include "ScreenSteps.h"
#include "TestGame.h"

#include "QV_State.h"
#include "QV_Timer.h"

#include <gtest/gtest.h>

namespace {
// A frame's handler is not needed to read the confirm key: the keys of the last step stay in
// the tables until the next one.
bool confirmsAfterDown(int key) {
    TestGame& game = TestGame::get();
    const int state = game.state;
    game.state = 0; // no handler: the frame only takes the key
    game.stepWithKeyDown(key);
    const bool confirmed = game.generalKey();
    game.stepWithKeyUp(key);
    game.state = state;
    return confirmed;
}
} // namespace

TEST(ConfirmKey, IsAnyFireKeyEnterOrSpaceButNotEscape) {
    const struct {
        const char* name;
        int key;
        bool confirms;
    } cases[] = {
        {"fire 1", ALLEGRO_KEY_Z, true},    {"fire 2", ALLEGRO_KEY_X, true},
        {"fire 3", ALLEGRO_KEY_C, true},    {"enter", ALLEGRO_KEY_ENTER, true},
        {"space", ALLEGRO_KEY_SPACE, true}, {"escape", ALLEGRO_KEY_ESCAPE, false},
        {"left", ALLEGRO_KEY_LEFT, false},  {"debug", ALLEGRO_KEY_F8, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(confirmsAfterDown(c.key), c.confirms) << c.name;
    }
    // A key held from an earlier frame is no confirm.
    TestGame& game = TestGame::get();
    game.state = 0;
    game.stepWithKeyDown(ALLEGRO_KEY_ENTER);
    game.step();
    EXPECT_FALSE(game.generalKey());
    game.stepWithKeyUp(ALLEGRO_KEY_ENTER);
}

// The screens that wait for a key give way by themselves after 200 ticks of the screen clock
// (about 3.3 s), to the screen that follows, and stop the clock.
TEST(ScreenTimeOut, EachWaitingScreenGivesWayAfterItsTime) {
    const struct {
        const char* name;
        int state;
        int next;
    } cases[] = {
        {"intro", STATE_INTRO, STATE_MENU},
        {"wave announcement", STATE_START_WAVE, STATE_PLAY},
        {"game over", STATE_GAME_OVER, STATE_MENU},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        game.player->reset();
        game.currentStage = 0;
        game.currentWave = 0;
        game.updateStagePointers();
        game.state = c.state;
        game.timer->start();
        screens::expectActsAfterTicks(game, 200, [&] { return game.state != c.state; });
        EXPECT_EQ(game.state, c.next) << c.name;
        EXPECT_FALSE(game.timer->isStarted()) << c.name;
    }
    game.state = STATE_NONE;
}

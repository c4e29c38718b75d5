// The confirm key that every screen shares.
#include "TestGame.h"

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

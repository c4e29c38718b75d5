// Steps shared by the screen tests: a key pressed on the current screen alone, and waiting
// for a screen to act on its clock.
#pragma once

#include "TestGame.h"

#include "QV_State.h"
#include "QV_Timer.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace screens {

// One frame of the current screen with `key` going down. The key is let go in a frame that
// runs no handler, so that a screen left in the first frame does not run its successor.
inline void press(TestGame& game, int key) {
    game.stepWithKeyDown(key);
    const int state = game.state;
    game.state = STATE_NONE;
    game.stepWithKeyUp(key);
    game.state = state;
}

// Frames of the current screen without a key, one clock tick each, until `acted()` says the
// screen has acted on its clock. A screen that waits for its count to pass `ticks` acts in the
// frame whose count before it was exactly `ticks`.
template <class Acted> void expectActsAfterTicks(TestGame& game, int ticks, Acted acted) {
    for (;;) {
        const int64_t before = game.timer->getCount();
        game.step();
        if (acted()) {
            EXPECT_EQ(before, ticks) << "acted at the wrong tick";
            return;
        }
        ASSERT_LE(before, ticks) << "still waiting after its time";
    }
}

} // namespace screens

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

// Frames of the current screen without a key, a few hundred a second, until `acted()` says
// the screen has acted on its clock. The clock runs in real time: the screen may act within a
// few ticks of `ticks`, never well before, and must have acted once the count read before a
// frame is above `ticks`.
template <class Acted> void expectActsAfterTicks(TestGame& game, int ticks, Acted acted) {
    constexpr int64_t SLACK = 5;
    for (;;) {
        const int64_t before = game.timer->getCount();
        game.step();
        if (acted()) {
            EXPECT_GE(before, ticks - SLACK) << "acted before its time";
            return;
        }
        ASSERT_LE(before, ticks) << "still waiting after its time";
        al_rest(0.005);
    }
}

} // namespace screens

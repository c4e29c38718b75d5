// QV_InputFrame: everything from outside the program that one frame of the game reads: at most
// one key event (or the window's loss of the focus, or its close request) and the ticks of the screen clock
// since the frame before. The frame loop builds one a frame (from the keyboard and the clock, or from a
// recorded run) and hands it to the keyboard tables and the screen clock; nothing else reads input, so a
// run's frames written down replay it exactly.
#pragma once

#include <cstdint>

struct QV_InputFrame {
    // The frame's event as the keyboard tables see it. Character events and auto-repeats use up
    // a frame's event but change no table, so they are recorded as no event.
    enum Event : std::uint8_t {
        NO_EVENT = 0,
        KEY_DOWN = 1,
        KEY_UP = 2,
        // The window lost the keyboard focus (play pauses itself); it takes the frame's event
        // in place of a key, which waits for the next frame.
        FOCUS_LOST = 3,
        // The window was asked to close (its close button, the window manager's close) or was
        // destroyed from outside: the game ends in this frame, as GAME EXIT ends it.
        CLOSE_REQUESTED = 4,
    };

    std::uint8_t event = NO_EVENT;
    std::uint8_t key = 0;    // key code, 0..226, of a KEY_DOWN or KEY_UP
    std::uint16_t ticks = 0; // screen-clock ticks (1/60 s) since the previous frame took its input

    bool operator==(const QV_InputFrame& other) const {
        return event == other.event && key == other.key && ticks == other.ticks;
    }
};

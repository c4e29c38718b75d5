// The keyboard tables: one event a frame, edges in exactly one frame, levels until release.
#include "EngineApp.h"
#include "QV_Keyboard.h"

#include <gtest/gtest.h>

namespace {
ALLEGRO_EVENT keyEvent(ALLEGRO_EVENT_TYPE type, int key) {
    ALLEGRO_EVENT event{};
    event.type = type;
    event.keyboard.keycode = key;
    return event;
}

struct Frame {
    ALLEGRO_EVENT_TYPE type; // 0: a frame without an event
    int key;
    bool down;
    bool pressed;
};
} // namespace

TEST(KeyboardTables, EventsChangeTheTablesOneFrameAtATime) {
    QV_Keyboard& keyboard = *EngineApp::get().getKeyboard();
    keyboard.clearKeys();
    const int z = ALLEGRO_KEY_Z;
    const Frame frames[] = {
        {ALLEGRO_EVENT_KEY_DOWN, z, true, true},   // the press: an edge and a level
        {ALLEGRO_EVENT_KEY_CHAR, z, false, true},  // its character event uses a frame, changes nothing
        {0, z, false, true},                       // nothing queued: still held
        {ALLEGRO_EVENT_KEY_CHAR, z, false, true},  // auto-repeat
        {ALLEGRO_EVENT_KEY_UP, z, false, false},   // released
        {0, z, false, false},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        if (frames[i].type == 0) {
            keyboard.feedNothing();
        } else {
            keyboard.feedEvent(keyEvent(frames[i].type, frames[i].key));
        }
        EXPECT_EQ(keyboard.keyDown(z), frames[i].down);
        EXPECT_EQ(keyboard.keyPressed(z), frames[i].pressed);
    }
}

TEST(KeyboardTables, ClearKeysForgetsAHeldKeyUntilItIsPressedAgain) {
    QV_Keyboard& keyboard = *EngineApp::get().getKeyboard();
    keyboard.feedEvent(keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT));
    keyboard.clearKeys();
    EXPECT_FALSE(keyboard.keyDown(ALLEGRO_KEY_LEFT));
    EXPECT_FALSE(keyboard.keyPressed(ALLEGRO_KEY_LEFT));
    keyboard.feedEvent(keyEvent(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_LEFT));
    EXPECT_FALSE(keyboard.keyPressed(ALLEGRO_KEY_LEFT));
    keyboard.feedEvent(keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT));
    EXPECT_TRUE(keyboard.keyPressed(ALLEGRO_KEY_LEFT));
    keyboard.clearKeys();
}

TEST(KeyboardTables, TheLastKeyCodeIsInsideTheTables) {
    QV_Keyboard& keyboard = *EngineApp::get().getKeyboard();
    keyboard.feedEvent(keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_CAPSLOCK));
    EXPECT_TRUE(keyboard.keyDown(ALLEGRO_KEY_CAPSLOCK));
    keyboard.clearKeys();
}

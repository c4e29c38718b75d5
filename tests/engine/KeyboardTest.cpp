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

namespace {
// A joystick of our own: the tables only compare its address with the controller's.
ALLEGRO_JOYSTICK* const PAD = reinterpret_cast<ALLEGRO_JOYSTICK*>(0x1000);
ALLEGRO_JOYSTICK* const OTHER_PAD = reinterpret_cast<ALLEGRO_JOYSTICK*>(0x2000);
constexpr int DPAD_STICK = 1;

ALLEGRO_EVENT axisEvent(ALLEGRO_JOYSTICK* pad, int stick, int axis, float pos) {
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_JOYSTICK_AXIS;
    event.joystick.id = pad;
    event.joystick.stick = stick;
    event.joystick.axis = axis;
    event.joystick.pos = pos;
    return event;
}

ALLEGRO_EVENT buttonEvent(ALLEGRO_JOYSTICK* pad, int button, bool down) {
    ALLEGRO_EVENT event{};
    event.type = down ? ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN : ALLEGRO_EVENT_JOYSTICK_BUTTON_UP;
    event.joystick.id = pad;
    event.joystick.button = button;
    return event;
}

// A frame without an event: the controller's press or release still waiting, if any.
const ALLEGRO_EVENT NEXT_FRAME{};

struct PadFrame {
    const char* name;
    ALLEGRO_EVENT event; // NEXT_FRAME: the frame takes its input from the queue, which is empty
    int key; // the key looked at after the frame
    bool down;
    bool pressed;
};
} // namespace

// The controller presses the keys bound to its directions and buttons, through the same
// tables and one event a frame; a rebinding moves what a button presses.
TEST(Controller, StickAndButtonsPressTheBoundKeys) {
    EngineApp& app = EngineApp::get();
    QV_Keyboard& keyboard = *app.getKeyboard();
    app.restoreStartValues();
    app.restoreDefaultBindings();
    keyboard.clearKeys();
    keyboard.setController(PAD, DPAD_STICK);
    const PadFrame frames[] = {
        {"stick pushed left", axisEvent(PAD, 0, 0, -0.9f), ALLEGRO_KEY_LEFT, true, true},
        {"pushed further: no new press", axisEvent(PAD, 0, 0, -1.0f), ALLEGRO_KEY_LEFT, false, true},
        {"a small push is the centre", axisEvent(PAD, 0, 0, -0.3f), ALLEGRO_KEY_LEFT, false, false},
        {"pushed right", axisEvent(PAD, 0, 0, 0.8f), ALLEGRO_KEY_RIGHT, true, true},
        {"straight across: right let go first", axisEvent(PAD, 0, 0, -0.8f), ALLEGRO_KEY_RIGHT, false, false},
        {"then left pressed, one event a frame", NEXT_FRAME, ALLEGRO_KEY_LEFT, true, true},
        {"nothing more waits", NEXT_FRAME, ALLEGRO_KEY_LEFT, false, true},
        {"back to the centre", axisEvent(PAD, 0, 0, 0.0f), ALLEGRO_KEY_LEFT, false, false},
        {"d-pad down", axisEvent(PAD, DPAD_STICK, 1, 1.0f), ALLEGRO_KEY_DOWN, true, true},
        {"d-pad let go", axisEvent(PAD, DPAD_STICK, 1, 0.0f), ALLEGRO_KEY_DOWN, false, false},
        {"stick up", axisEvent(PAD, 0, 1, -1.0f), ALLEGRO_KEY_UP, true, true},
        {"stick up let go", axisEvent(PAD, 0, 1, 0.0f), ALLEGRO_KEY_UP, false, false},
        {"a third stick (a trigger) is not a direction", axisEvent(PAD, 2, 0, -1.0f), ALLEGRO_KEY_LEFT, false,
         false},
        {"button 1 fires the first cannon", buttonEvent(PAD, 0, true), ALLEGRO_KEY_Z, true, true},
        {"held", axisEvent(PAD, 0, 0, 0.1f), ALLEGRO_KEY_Z, false, true},
        {"let go", buttonEvent(PAD, 0, false), ALLEGRO_KEY_Z, false, false},
        {"button 3 fires the launcher", buttonEvent(PAD, 2, true), ALLEGRO_KEY_C, true, true},
        {"button 3 let go", buttonEvent(PAD, 2, false), ALLEGRO_KEY_C, false, false},
        {"button 4 is nothing", buttonEvent(PAD, 3, true), ALLEGRO_KEY_C, false, false},
        {"start pauses", buttonEvent(PAD, QV_Keyboard::START_BUTTON, true), ALLEGRO_KEY_P, true, true},
        {"start let go", buttonEvent(PAD, QV_Keyboard::START_BUTTON, false), ALLEGRO_KEY_P, false, false},
        {"another pad is not the controller", buttonEvent(OTHER_PAD, 1, true), ALLEGRO_KEY_X, false, false},
    };
    for (const PadFrame& f : frames) {
        if (f.event.type == 0) {
            keyboard.apply(keyboard.takeEvent());
        } else {
            keyboard.feedEvent(f.event);
        }
        EXPECT_EQ(keyboard.keyDown(f.key), f.down) << f.name;
        EXPECT_EQ(keyboard.keyPressed(f.key), f.pressed) << f.name;
    }

    // Fire 1 bound to A: button 1 now presses A, and Z no more.
    ASSERT_TRUE(app.bind(4, ALLEGRO_KEY_A));
    keyboard.feedEvent(buttonEvent(PAD, 0, true));
    EXPECT_TRUE(keyboard.keyPressed(ALLEGRO_KEY_A));
    EXPECT_FALSE(keyboard.keyPressed(ALLEGRO_KEY_Z));

    // A pad pulled out lets go of what it held, in the next frame.
    keyboard.setController(nullptr, -1);
    keyboard.apply(keyboard.takeEvent());
    EXPECT_FALSE(keyboard.keyPressed(ALLEGRO_KEY_A));
    app.restoreDefaultBindings();
    keyboard.clearKeys();
}

TEST(Controller, ConfigurationEventTakesTheJoysticksTheDriverHas) {
    QV_Keyboard& keyboard = *EngineApp::get().getKeyboard();
    keyboard.setController(PAD, DPAD_STICK);
    ALLEGRO_EVENT changed{};
    changed.type = ALLEGRO_EVENT_JOYSTICK_CONFIGURATION;
    keyboard.feedEvent(changed);
    // The test machine has no joystick: after the change the made-up pad no longer counts.
    keyboard.feedEvent(buttonEvent(PAD, 0, true));
    EXPECT_FALSE(keyboard.keyPressed(ALLEGRO_KEY_Z));
    EXPECT_TRUE(al_is_joystick_installed()) << "the driver is installed at start";
    keyboard.clearKeys();
}

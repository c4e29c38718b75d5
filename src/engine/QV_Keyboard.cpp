/*
 * Input passes through two stages: frameFor() turns an event into a frame record, and apply()
 * writes a record into the key tables. Keyboard events convert directly through frameOf(), while
 * controller events first change the held inputs, whose changes queue in `pending` as key presses
 * and releases. takeEvent() hands out what waits there before it touches the library's queue,
 * which keeps input in order. It leaves the tables alone, so its record must go to apply() before
 * the polling methods can see it.
 */
#include "QV_Keyboard.h"

#include <algorithm>
#include <iterator>

namespace {
// How far from its centre (-1 to 1) a stick must be pushed to count as a direction.
constexpr float STICK_THRESHOLD = 0.5f;
constexpr int AXIS_HORIZONTAL = 0;
constexpr int AXIS_VERTICAL = 1;
constexpr int MAIN_STICK = 0;

bool isControllerEvent(const ALLEGRO_EVENT& event) {
    return event.type == ALLEGRO_EVENT_JOYSTICK_AXIS || event.type == ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN ||
           event.type == ALLEGRO_EVENT_JOYSTICK_BUTTON_UP ||
           event.type == ALLEGRO_EVENT_JOYSTICK_CONFIGURATION;
}
} // namespace

QV_Keyboard::QV_Keyboard()
    : eventQueue(nullptr), event(), keyDownThisFrame(0), controller(nullptr), dpadStick(-1), controllerKeys(),
      controllerHeld(), pending(), pendingCount(0), focusLost(false), closeRequested(false) {
    eventQueue = al_create_event_queue();
    if (al_is_keyboard_installed()) {
        al_register_event_source(eventQueue, al_get_keyboard_event_source());
    }
    if (al_is_joystick_installed()) {
        al_register_event_source(eventQueue, al_get_joystick_event_source());
    }
    findController();
    clearKeys();
}

QV_InputFrame QV_Keyboard::takeEvent() {
    if (pendingCount > 0) {
        return takePending();
    }
    // al_wait_for_event() blocks until something arrives, so an empty queue is answered here;
    // otherwise the game would stand still until the next input.
    if (al_is_event_queue_empty(eventQueue)) {
        return {};
    }
    al_wait_for_event(eventQueue, &event);
    return frameFor(event);
}

// Dropped events bypass frameFor(), so neither the tables nor the controller's held inputs change,
// and `watched` is matched against keyboard presses only. The loop runs on after a match so that
// the queue ends empty.
bool QV_Keyboard::dropEvents(int watched) {
    bool seen = false;
    while (al_get_next_event(eventQueue, &event)) {
        seen |= event.type == ALLEGRO_EVENT_KEY_DOWN && event.keyboard.keycode == watched;
    }
    return seen;
}

QV_InputFrame QV_Keyboard::frameOf(const ALLEGRO_EVENT& given) {
    QV_InputFrame frame;
    const int key = given.keyboard.keycode;
    // Character events (one per press and per auto-repeat) use up the frame's event and change nothing.
    if ((given.type != ALLEGRO_EVENT_KEY_DOWN && given.type != ALLEGRO_EVENT_KEY_UP) || key < 0 ||
        key >= KEY_COUNT) {
        return frame;
    }
    frame.event = given.type == ALLEGRO_EVENT_KEY_DOWN ? QV_InputFrame::KEY_DOWN : QV_InputFrame::KEY_UP;
    frame.key = static_cast<std::uint8_t>(key);
    return frame;
}

QV_InputFrame QV_Keyboard::frameFor(const ALLEGRO_EVENT& given) {
    if (!isControllerEvent(given)) {
        return frameOf(given);
    }
    controllerEvent(given);
    // A stick moving near its centre queues nothing, one thrown straight across can queue two
    // changes, and a replaced controller can queue a release for each bound input it held. The
    // oldest goes out now, the rest in later frames.
    return pendingCount > 0 ? takePending() : QV_InputFrame{};
}

void QV_Keyboard::apply(const QV_InputFrame& frame) {
    resetDownKeys();
    resetUpKeys();
    focusLost = frame.event == QV_InputFrame::FOCUS_LOST;
    closeRequested = frame.event == QV_InputFrame::CLOSE_REQUESTED;
    keyDownThisFrame = 0;
    // The down and up tables are already cleared here, so a record whose key lies outside them
    // counts as a frame without a key.
    if (frame.key >= KEY_COUNT) {
        return;
    }
    if (frame.event == QV_InputFrame::KEY_DOWN) {
        downKeys[frame.key] = true;
        // Unlike the two tables cleared above, this one carries over: the key reads as held until
        // its release is applied or resetPressedKeys() runs.
        pressedKeys[frame.key] = true;
        keyDownThisFrame = frame.key;
    } else if (frame.event == QV_InputFrame::KEY_UP) {
        upKeys[frame.key] = true;
        pressedKeys[frame.key] = false;
    }
}

void QV_Keyboard::feedEvent(const ALLEGRO_EVENT& given) {
    apply(frameFor(given));
}

void QV_Keyboard::feedNothing() {
    apply({});
}

void QV_Keyboard::controllerEvent(const ALLEGRO_EVENT& given) {
    if (given.type == ALLEGRO_EVENT_JOYSTICK_CONFIGURATION) {
        al_reconfigure_joysticks();
        // Reconfiguring can change the joystick handles and their order, so the controller is
        // looked up again only afterwards.
        findController();
        return;
    }
    if (controller == nullptr || given.joystick.id != controller) {
        return;
    }
    if (given.type == ALLEGRO_EVENT_JOYSTICK_AXIS) {
        if (given.joystick.stick != MAIN_STICK && given.joystick.stick != dpadStick) {
            return; // triggers and second sticks rest off centre on some pads
        }
        if (given.joystick.axis != AXIS_HORIZONTAL && given.joystick.axis != AXIS_VERTICAL) {
            return;
        }
        // Going from 0.9 to -0.9 on the horizontal axis releases PAD_RIGHT, then presses PAD_LEFT,
        // and the last call finds nothing to change. At 0.3 both directions are let go; exactly
        // 0.5 is not yet a push.
        const float pos = given.joystick.pos;
        const int negative = given.joystick.axis == AXIS_HORIZONTAL ? PAD_LEFT : PAD_UP;
        const int positive = given.joystick.axis == AXIS_HORIZONTAL ? PAD_RIGHT : PAD_DOWN;
        // The release first: straight across, the old direction is let go before the new one.
        setControllerInput(pos < -STICK_THRESHOLD ? positive : negative, false);
        setControllerInput(negative, pos < -STICK_THRESHOLD);
        setControllerInput(positive, pos > STICK_THRESHOLD);
        return;
    }
    const int button = given.joystick.button;
    const bool down = given.type == ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN;
    if (button == START_BUTTON) {
        setControllerInput(PAD_START, down);
    } else if (button >= 0 && button < PAD_START - PAD_BUTTON1) {
        // The limit is 7 - 4 = 3: buttons 0 to 2 become inputs 4 to 6, and buttons 3 to 6 are
        // ignored.
        setControllerInput(PAD_BUTTON1 + button, down);
    }
}

void QV_Keyboard::setControllerInput(int input, bool on) {
    // A moving stick sends many positions, but only a change of state counts: going from 0.6 to
    // 0.9 queues no second press.
    if (controllerHeld[input] == on) {
        return;
    }
    // Recorded before the key is looked up, so inputs without a key are tracked too: binding one
    // while it is held gives no press until it is pushed again.
    controllerHeld[input] = on;
    const int key = controllerKeys[input];
    if (key <= 0 || key >= KEY_COUNT || pendingCount >= PAD_INPUTS) {
        return;
    }
    QV_InputFrame& frame = pending[pendingCount++];
    frame = {};
    frame.event = on ? QV_InputFrame::KEY_DOWN : QV_InputFrame::KEY_UP;
    frame.key = static_cast<std::uint8_t>(key);
}

// Needs at least one waiting record; both callers check. The others move up one place, which keeps
// them oldest first.
QV_InputFrame QV_Keyboard::takePending() {
    const QV_InputFrame first = pending[0];
    std::copy(std::begin(pending) + 1, std::begin(pending) + pendingCount, std::begin(pending));
    --pendingCount;
    return first;
}

// `input` must be below PAD_INPUTS. A key of 0 or outside the tables leaves the input without
// effect, as setControllerInput() then queues nothing.
void QV_Keyboard::setControllerKey(int input, int key) {
    controllerKeys[input] = key;
}

void QV_Keyboard::findController() {
    ALLEGRO_JOYSTICK* first = nullptr;
    int dpad = -1;
    if (al_is_joystick_installed() && al_get_num_joysticks() > 0) {
        first = al_get_joystick(0);
        for (int stick = 0; stick < al_get_joystick_num_sticks(first); ++stick) {
            // The first digital stick is taken as the d-pad; without one, -1 remains.
            if ((al_get_joystick_stick_flags(first, stick) & ALLEGRO_JOYFLAG_DIGITAL) != 0) {
                dpad = stick;
                break;
            }
        }
    }
    setController(first, dpad);
}

void QV_Keyboard::setController(ALLEGRO_JOYSTICK* joystick, int dpad) {
    // What the old controller held is let go, so that no key stays held for ever.
    for (int input = 0; input < PAD_INPUTS; ++input) {
        setControllerInput(input, false);
    }
    controller = joystick;
    dpadStick = dpad;
}

bool QV_Keyboard::keyDown(int key) {
    return downKeys[key];
}
int QV_Keyboard::getKeyDownThisFrame() const {
    return keyDownThisFrame;
}
bool QV_Keyboard::keyPressed(int key) {
    return pressedKeys[key];
}
bool QV_Keyboard::isFocusLost() const {
    return focusLost;
}
bool QV_Keyboard::isCloseRequested() const {
    return closeRequested;
}
bool QV_Keyboard::anyKeyDown() {
    return std::find(std::begin(downKeys), std::end(downKeys), true) != std::end(downKeys);
}
bool QV_Keyboard::anyPlainKeyDown() {
    // Allegro numbers the modifiers last, from Left Shift on.
    return std::find(std::begin(downKeys), std::begin(downKeys) + ALLEGRO_KEY_MODIFIERS, true) !=
           std::begin(downKeys) + ALLEGRO_KEY_MODIFIERS;
}
void QV_Keyboard::resetDownKeys() {
    std::fill(std::begin(downKeys), std::end(downKeys), false);
}
void QV_Keyboard::resetUpKeys() {
    std::fill(std::begin(upKeys), std::end(upKeys), false);
}

void QV_Keyboard::resetPressedKeys() {
    std::fill(std::begin(pressedKeys), std::end(pressedKeys), false);
    // A controller input held now reads as not held until it is let go and pushed again, like a
    // key; its presses and releases not yet given are dropped with it.
    std::fill(std::begin(controllerHeld), std::end(controllerHeld), false);
    pendingCount = 0;
}

// The frame's own key, focus and close flags are left as they are; apply() sets those.
void QV_Keyboard::clearKeys() {
    resetDownKeys();
    resetUpKeys();
    resetPressedKeys();
}

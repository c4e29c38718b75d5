#include "QV_Keyboard.h"

#include <algorithm>
#include <iterator>

namespace {
// How far from its centre (-1 to 1) a stick must be pushed to count as a direction.
constexpr float STICK_THRESHOLD = 0.5f;
constexpr int AXIS_HORIZONTAL = 0;
constexpr int AXIS_VERTICAL = 1;
constexpr int MAIN_STICK = 0;
} // namespace

QV_Keyboard::QV_Keyboard()
    : eventQueue(nullptr), event(), keyboardKeyDown(0), controller(nullptr), dpadStick(-1), controllerKeys(),
      controllerHeld() {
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

void QV_Keyboard::getEvent() {
    feedNothing();
    if (al_is_event_queue_empty(eventQueue)) {
        return;
    }
    al_wait_for_event(eventQueue, &event);
    applyEvent();
}

void QV_Keyboard::feedEvent(const ALLEGRO_EVENT& given) {
    feedNothing();
    event = given;
    applyEvent();
}

void QV_Keyboard::feedNothing() {
    resetDownKeys();
    resetUpKeys();
    keyboardKeyDown = 0;
}

void QV_Keyboard::applyEvent() {
    // Character events (one per press and per auto-repeat) use up the frame's event and change nothing.
    if (event.type == ALLEGRO_EVENT_KEY_DOWN || event.type == ALLEGRO_EVENT_KEY_UP) {
        const int key = event.keyboard.keycode;
        if (key <= 0 || key >= KEY_COUNT) {
            return;
        }
        if (event.type == ALLEGRO_EVENT_KEY_DOWN) {
            press(key);
            keyboardKeyDown = key;
        } else {
            release(key);
        }
        return;
    }
    applyControllerEvent();
}

void QV_Keyboard::applyControllerEvent() {
    if (event.type == ALLEGRO_EVENT_JOYSTICK_CONFIGURATION) {
        al_reconfigure_joysticks();
        findController();
        return;
    }
    if (controller == nullptr || event.joystick.id != controller) {
        return;
    }
    switch (event.type) {
    case ALLEGRO_EVENT_JOYSTICK_AXIS: {
        if (event.joystick.stick != MAIN_STICK && event.joystick.stick != dpadStick) {
            return; // triggers and second sticks rest off centre on some pads
        }
        const float pos = event.joystick.pos;
        if (event.joystick.axis == AXIS_HORIZONTAL) {
            setControllerInput(PAD_LEFT, pos < -STICK_THRESHOLD);
            setControllerInput(PAD_RIGHT, pos > STICK_THRESHOLD);
        } else if (event.joystick.axis == AXIS_VERTICAL) {
            setControllerInput(PAD_UP, pos < -STICK_THRESHOLD);
            setControllerInput(PAD_DOWN, pos > STICK_THRESHOLD);
        }
        break;
    }
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN:
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_UP:
        if (event.joystick.button >= 0 && event.joystick.button < PAD_INPUTS - PAD_BUTTON1) {
            setControllerInput(PAD_BUTTON1 + event.joystick.button,
                               event.type == ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN);
        }
        break;
    default:
        break;
    }
}

void QV_Keyboard::setControllerInput(int input, bool on) {
    if (controllerHeld[input] == on) {
        return;
    }
    controllerHeld[input] = on;
    const int key = controllerKeys[input];
    if (key <= 0 || key >= KEY_COUNT) {
        return;
    }
    if (on) {
        press(key);
    } else {
        release(key);
    }
}

void QV_Keyboard::press(int key) {
    downKeys[key] = true;
    pressedKeys[key] = true;
}

void QV_Keyboard::release(int key) {
    upKeys[key] = true;
    pressedKeys[key] = false;
}

void QV_Keyboard::setControllerKey(int input, int key) { controllerKeys[input] = key; }

void QV_Keyboard::findController() {
    ALLEGRO_JOYSTICK* first = nullptr;
    int dpad = -1;
    if (al_is_joystick_installed() && al_get_num_joysticks() > 0) {
        first = al_get_joystick(0);
        for (int stick = 0; stick < al_get_joystick_num_sticks(first); ++stick) {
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

bool QV_Keyboard::keyDown(int key) { return downKeys[key]; }
int QV_Keyboard::getKeyboardKeyDown() { return keyboardKeyDown; }
bool QV_Keyboard::keyPressed(int key) { return pressedKeys[key]; }
void QV_Keyboard::resetDownKeys() { std::fill(std::begin(downKeys), std::end(downKeys), false); }
void QV_Keyboard::resetUpKeys() { std::fill(std::begin(upKeys), std::end(upKeys), false); }
void QV_Keyboard::resetPressedKeys() {
    std::fill(std::begin(pressedKeys), std::end(pressedKeys), false);
    // A controller input held now reads as not held until it is let go and pushed again,
    // like a key.
    std::fill(std::begin(controllerHeld), std::end(controllerHeld), false);
}

void QV_Keyboard::clearKeys() {
    resetDownKeys();
    resetUpKeys();
    resetPressedKeys();
}

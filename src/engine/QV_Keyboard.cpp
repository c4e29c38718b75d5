#include "QV_Keyboard.h"

#include <algorithm>
#include <iterator>

QV_Keyboard::QV_Keyboard() : eventQueue(nullptr), event() {
    eventQueue = al_create_event_queue();
    if (al_is_keyboard_installed()) {
        al_register_event_source(eventQueue, al_get_keyboard_event_source());
    }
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
}

void QV_Keyboard::applyEvent() {
    // Character events (one per press and per auto-repeat) use up the frame's event and change nothing.
    if (event.type != ALLEGRO_EVENT_KEY_DOWN && event.type != ALLEGRO_EVENT_KEY_UP) {
        return;
    }
    const int key = event.keyboard.keycode;
    if (key < 0 || key >= KEY_COUNT) {
        return;
    }
    if (event.type == ALLEGRO_EVENT_KEY_DOWN) {
        downKeys[key] = true;
        pressedKeys[key] = true;
    } else if (event.type == ALLEGRO_EVENT_KEY_UP) {
        upKeys[key] = true;
        pressedKeys[key] = false;
    }
}

bool QV_Keyboard::keyDown(int key) { return downKeys[key]; }
bool QV_Keyboard::keyPressed(int key) { return pressedKeys[key]; }
void QV_Keyboard::resetDownKeys() { std::fill(std::begin(downKeys), std::end(downKeys), false); }
void QV_Keyboard::resetUpKeys() { std::fill(std::begin(upKeys), std::end(upKeys), false); }
void QV_Keyboard::resetPressedKeys() { std::fill(std::begin(pressedKeys), std::end(pressedKeys), false); }

void QV_Keyboard::clearKeys() {
    resetDownKeys();
    resetUpKeys();
    resetPressedKeys();
}

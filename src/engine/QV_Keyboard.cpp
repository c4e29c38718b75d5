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

QV_InputFrame QV_Keyboard::takeEvent() {
    if (al_is_event_queue_empty(eventQueue)) {
        return {};
    }
    al_wait_for_event(eventQueue, &event);
    return frameOf(event);
}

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

void QV_Keyboard::apply(const QV_InputFrame& frame) {
    resetDownKeys();
    resetUpKeys();
    if (frame.key >= KEY_COUNT) {
        return;
    }
    if (frame.event == QV_InputFrame::KEY_DOWN) {
        downKeys[frame.key] = true;
        pressedKeys[frame.key] = true;
    } else if (frame.event == QV_InputFrame::KEY_UP) {
        upKeys[frame.key] = true;
        pressedKeys[frame.key] = false;
    }
}

void QV_Keyboard::feedEvent(const ALLEGRO_EVENT& given) { apply(frameOf(given)); }

void QV_Keyboard::feedNothing() { apply({}); }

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

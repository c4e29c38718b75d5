// QV_Keyboard: turns the library's keyboard events into three tables polled once per frame:
// keys that went down in this frame, keys that went up in this frame, and keys held.
// At most one event is taken per frame, so a backlog is worked off at 60 events a second.
#pragma once

#include <allegro5/allegro.h>

class QV_Keyboard {
  public:
    // Allegro's number of key codes: the tables are indexed 0..226.
    static constexpr int KEY_COUNT = ALLEGRO_KEY_MAX;

    QV_Keyboard();
    // Clears the down and up tables, then takes at most one event from the queue.
    void getEvent();
    // One frame's input from a given event instead of the queue: the same as getEvent()
    // when the queue holds `event`. Scripted players and tests feed keys through it.
    void feedEvent(const ALLEGRO_EVENT& event);
    // The frame with no event at all.
    void feedNothing();
    bool keyDown(int key);
    bool keyPressed(int key);
    void resetDownKeys();
    void resetUpKeys();
    void resetPressedKeys();
    void clearKeys();

  private:
    void applyEvent();

    ALLEGRO_EVENT_QUEUE* eventQueue;
    ALLEGRO_EVENT event;
    bool downKeys[KEY_COUNT];
    bool upKeys[KEY_COUNT];
    bool pressedKeys[KEY_COUNT];
};

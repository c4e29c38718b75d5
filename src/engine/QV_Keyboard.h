// QV_Keyboard: turns the library's keyboard events into three tables polled once per frame:
// keys that went down in this frame, keys that went up in this frame, and keys held.
// At most one event is taken per frame, so a backlog is worked off at 60 events a second. The
// event reaches the tables as a frame's input record (QV_InputFrame), whether it comes from the
// queue, a recorded run or a scripted player.
#pragma once

#include "QV_InputFrame.h"

#include <allegro5/allegro.h>

class QV_Keyboard {
  public:
    // Allegro's number of key codes: the tables are indexed 0..226.
    static constexpr int KEY_COUNT = ALLEGRO_KEY_MAX;

    QV_Keyboard();
    // Takes at most one event from the queue, as a frame's input (its ticks left at 0).
    QV_InputFrame takeEvent();
    // Empties the queue: while a recorded run plays, keys pressed meanwhile are not its input.
    // True when `watched` went down among the events dropped.
    bool dropEvents(int watched);
    // A library event as the frame's input it makes.
    static QV_InputFrame frameOf(const ALLEGRO_EVENT& event);
    // One frame's tables: clears the down and up tables, then applies the frame's event.
    void apply(const QV_InputFrame& frame);
    // apply() of the frame a queue holding `event` would give. Scripted players and tests feed
    // keys through it.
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
    ALLEGRO_EVENT_QUEUE* eventQueue;
    ALLEGRO_EVENT event; // the last event taken from the queue
    bool downKeys[KEY_COUNT];
    bool upKeys[KEY_COUNT];
    bool pressedKeys[KEY_COUNT];
};

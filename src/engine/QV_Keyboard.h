// QV_Keyboard: turns the library's keyboard and game-controller events into three tables polled
// once per frame: keys that went down in this frame, keys that went up in this frame, and keys
// held. At most one event is taken per frame, so a backlog is worked off at 60 events a second.
// The event reaches the tables as a frame's input record (QV_InputFrame), whether it comes from
// the queue, a recorded run or a scripted player. The controller (the first joystick) stands for
// keys: its stick or d-pad directions and its first three buttons press the keys bound to them,
// so play, the screens and a recorded run see it as keys.
#pragma once

#include "QV_InputFrame.h"

#include <allegro5/allegro.h>

class QV_Keyboard {
  public:
    // Allegro's number of key codes: the tables are indexed 0..226.
    static constexpr int KEY_COUNT = ALLEGRO_KEY_MAX;

    // What the controller can press; each stands for the key given by setControllerKey().
    enum ControllerInput {
        PAD_LEFT,
        PAD_RIGHT,
        PAD_UP,
        PAD_DOWN,
        PAD_BUTTON1,
        PAD_BUTTON2,
        PAD_BUTTON3,
        PAD_START, // the start button: the pause key
        PAD_INPUTS
    };
    // The start button's number on the usual pads (after A, B, X, Y, two shoulders and back).
    static constexpr int START_BUTTON = 7;

    // Listens to the keyboard and, where its driver is installed, to the joysticks.
    QV_Keyboard();
    // Takes at most one event from the queue, as a frame's input (its ticks left at 0). A
    // controller event that lets go of one key and presses another (the stick straight across)
    // gives the release now and the press as the next frame's input.
    QV_InputFrame takeEvent();
    // Empties the queue: while a recorded run plays, keys pressed meanwhile are not its input.
    // True when `watched` went down among the events dropped.
    bool dropEvents(int watched);
    // A keyboard event as the frame's input it makes.
    static QV_InputFrame frameOf(const ALLEGRO_EVENT& given);
    // Any event as the frame's input it makes: a controller's through its held inputs, so that
    // it may leave a press or release for the next frame (takeEvent() gives it).
    QV_InputFrame frameFor(const ALLEGRO_EVENT& given);
    // One frame's tables: clears the down and up tables, then applies the frame's event.
    void apply(const QV_InputFrame& frame);
    // apply() of the frame a queue holding `event` would give. Scripted players and tests feed
    // keys and controller events through it.
    void feedEvent(const ALLEGRO_EVENT& given);
    // The frame with no event at all.
    void feedNothing();
    bool keyDown(int key);
    // The key that went down in this frame, or 0: what a key binding captures.
    int getKeyDownThisFrame() const;
    bool keyPressed(int key);
    // The frame's input is the window's loss of the focus.
    bool isFocusLost() const;
    // The frame's input is the window's close request.
    bool isCloseRequested() const;
    // Some key, whichever, went down in this frame.
    bool anyKeyDown();
    // Some key went down in this frame that is not a modifier (Shift, Ctrl, Alt, AltGr, the
    // Windows and menu keys, the locks): a modifier alone is the first half of a combination.
    bool anyPlainKeyDown();
    void resetDownKeys();
    void resetUpKeys();
    void resetPressedKeys();
    void clearKeys();

    void setControllerKey(int input, int key);
    // Takes the first joystick the driver knows, or none; run again on every change of the
    // connected joysticks (a stick plugged in or pulled out while the game runs).
    void findController();
    // The joystick whose events count; the others are ignored. Null: no controller. What the
    // old one held is let go, in the frames that follow.
    void setController(ALLEGRO_JOYSTICK* joystick, int dpadStick);

  private:
    void controllerEvent(const ALLEGRO_EVENT& given);
    // One controller input switched on or off: its key's press or release waits its frame.
    void setControllerInput(int input, bool on);
    QV_InputFrame takePending();

    ALLEGRO_EVENT_QUEUE* eventQueue;
    ALLEGRO_EVENT event; // the last event taken from the queue
    bool downKeys[KEY_COUNT]{};
    bool upKeys[KEY_COUNT]{};
    bool pressedKeys[KEY_COUNT]{};
    int keyDownThisFrame;
    ALLEGRO_JOYSTICK* controller;
    int dpadStick; // the controller's stick that is its d-pad, or -1
    int controllerKeys[PAD_INPUTS];
    bool controllerHeld[PAD_INPUTS];
    // Key presses and releases of the controller not yet given to a frame, oldest first: at
    // most one per input.
    QV_InputFrame pending[PAD_INPUTS];
    int pendingCount;
    bool focusLost;
    bool closeRequested;
};

// QV_Keyboard: turns the library's keyboard and game-controller events into three tables polled
// once per frame: keys that went down in this frame, keys that went up in this frame, and keys
// held. At most one event is taken per frame, so a backlog is worked off at 60 events a second.
// The controller (the first joystick) stands for keys: its stick or d-pad directions and its
// first three buttons press the keys bound to them, so play and the screens read it as keys.
#pragma once

#include <allegro5/allegro.h>

class QV_Keyboard {
  public:
    // Allegro's number of key codes: the tables are indexed 0..226.
    static constexpr int KEY_COUNT = ALLEGRO_KEY_MAX;

    // What the controller can press; each stands for the key given by setControllerKey().
    enum ControllerInput { PAD_LEFT, PAD_RIGHT, PAD_UP, PAD_DOWN, PAD_BUTTON1, PAD_BUTTON2, PAD_BUTTON3, PAD_INPUTS };

    // Listens to the keyboard and, where its driver is installed, to the joysticks.
    QV_Keyboard();
    // Clears the down and up tables, then takes at most one event from the queue.
    void getEvent();
    // One frame's input from a given event instead of the queue: the same as getEvent()
    // when the queue holds `event`. Scripted players and tests feed keys through it.
    void feedEvent(const ALLEGRO_EVENT& event);
    // The frame with no event at all.
    void feedNothing();
    bool keyDown(int key);
    // The key that went down on the keyboard itself in this frame (not one the controller
    // stands for), or 0: what a key binding captures.
    int getKeyboardKeyDown();
    void setControllerKey(int input, int key);
    // Takes the first joystick the driver knows, or none; run again on every change of the
    // connected joysticks (a stick plugged in or pulled out while the game runs).
    void findController();
    // The joystick whose events count; the others are ignored. Null: no controller.
    void setController(ALLEGRO_JOYSTICK* joystick, int dpadStick);
    bool keyPressed(int key);
    void resetDownKeys();
    void resetUpKeys();
    void resetPressedKeys();
    void clearKeys();

  private:
    void applyEvent();
    void applyControllerEvent();
    // One controller input switched on or off: the key it stands for goes down or up.
    void setControllerInput(int input, bool on);
    void press(int key);
    void release(int key);

    ALLEGRO_EVENT_QUEUE* eventQueue;
    ALLEGRO_EVENT event;
    bool downKeys[KEY_COUNT];
    bool upKeys[KEY_COUNT];
    bool pressedKeys[KEY_COUNT];
    int keyboardKeyDown;
    ALLEGRO_JOYSTICK* controller;
    int dpadStick; // the controller's stick that is its d-pad, or -1
    int controllerKeys[PAD_INPUTS];
    bool controllerHeld[PAD_INPUTS];
};

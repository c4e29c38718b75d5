// QV_Timer: a tick counter the screens use as their clock (60 ticks a second in the game).
// It is only polled: the library timer is attached to no event queue.
#pragma once

#include <cstdint>

struct ALLEGRO_TIMER;

class QV_Timer {
  public:
    // `speed`: seconds per tick. The timer does not run until start().
    explicit QV_Timer(double speed);
    // Runs the timer and sets the count to 0; on a running timer this restarts the count.
    void start();
    // Stops the timer and sets the count to 0.
    void stop();
    // Ticks since the last start().
    int64_t getCount();
    bool isStarted();

  private:
    ALLEGRO_TIMER* alTimer;
    double speed;
};

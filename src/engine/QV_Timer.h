// QV_Timer: a tick counter the screens use as their clock (60 ticks a second in the game). Its
// count moves only when a frame takes its input: the frame loop hands it the ticks of the
// frame's input record, which a live run measures on the library timer (takeTicks()) and a
// recorded run reads back, so that screens time out on the same frame in both.
#pragma once

#include <cstdint>

struct ALLEGRO_TIMER;

class QV_Timer {
  public:
    // `speed`: seconds per tick. The count does not run until start().
    explicit QV_Timer(double speed);
    // Runs the count from 0; on a running timer this restarts the count.
    void start();
    // Stops the count and sets it to 0.
    void stop();
    // Ticks handed to advance() since the last start().
    int64_t getCount() const;
    bool isStarted() const;
    // Adds a frame's ticks to a running count.
    void advance(int ticks);
    // Ticks of the library timer, which runs from construction on, since the last call; at
    // most `limit`.
    int takeTicks(int limit);

  private:
    ALLEGRO_TIMER* alTimer;
    double speed;
    int64_t count;
    bool started;
    int64_t ticksTaken; // the library timer's count at the last takeTicks()
};

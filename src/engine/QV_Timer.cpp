/*
 * Keeps two independent counts: the library timer's, read only as differences, and the clock's
 * own, which grows through advance() alone; start() and stop() leave the former running.
 */
#include "QV_Timer.h"

#include <allegro5/allegro.h>

#include <algorithm>

QV_Timer::QV_Timer(double speedSeconds)
    : alTimer(nullptr), speed(speedSeconds), count(0), started(false), ticksTaken(0) {
    alTimer = al_create_timer(speed);
    al_start_timer(alTimer);
}

void QV_Timer::start() {
    started = true;
    count = 0;
}

void QV_Timer::stop() {
    started = false;
    count = 0;
}

int64_t QV_Timer::getCount() const {
    return count;
}

bool QV_Timer::isStarted() const {
    return started;
}

void QV_Timer::advance(int ticks) {
    if (started) {
        count += ticks;
    }
}

int QV_Timer::takeTicks(int limit) {
    const int64_t now = al_get_timer_count(alTimer);
    const int64_t ticks = std::min<int64_t>(now - ticksTaken, limit);
    // Ticks over the limit are dropped, not carried over: with 10 elapsed and a limit of 4, this
    // call returns 4 and the next starts from `now`.
    ticksTaken = now;
    return static_cast<int>(ticks);
}

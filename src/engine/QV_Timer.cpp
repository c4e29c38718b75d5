#include "QV_Timer.h"

#include <allegro5/allegro.h>

QV_Timer::QV_Timer(double speedSeconds) : alTimer(nullptr), speed(speedSeconds) {
    alTimer = al_create_timer(speed);
}

void QV_Timer::start() {
    al_start_timer(alTimer);
    al_set_timer_count(alTimer, 0);
}

void QV_Timer::stop() {
    al_stop_timer(alTimer);
    al_set_timer_count(alTimer, 0);
}

int64_t QV_Timer::getCount() { return al_get_timer_count(alTimer); }

bool QV_Timer::isStarted() { return al_get_timer_started(alTimer); }

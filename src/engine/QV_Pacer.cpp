/*
 * Moves a stored deadline on by a period per call: with periods of 0.02, a frame ending 0.005 late
 * leaves the next 0.015.
 */
#include "QV_Pacer.h"

QV_Pacer::QV_Pacer() : deadline(0), started(false) {}

double QV_Pacer::restFor(double period, double frameStart, double now) {
    deadline = (started ? deadline : frameStart) + period;
    started = true;
    if (now - deadline > period) {
        deadline = now;
        return 0;
    }
    return now < deadline ? deadline - now : 0;
}

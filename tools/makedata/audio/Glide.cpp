/*
 * Computes an exponential decay with one multiplication per frame.
 */
#include "audio/Glide.h"

#include "audio/Synth.h"

#include <cmath>

Glide::Glide(double from, double to, double time)
    : target(to), gap(time > 0.0 ? from - to : 0.0),
      fall(time > 0.0 ? std::exp(-1.0 / (time * Synth::RATE)) : 0.0) {}

double Glide::next() {
    // Read before the gap shrinks, so frame 0 still has the full gap.
    const double value = target + gap;
    gap *= fall;
    return value;
}

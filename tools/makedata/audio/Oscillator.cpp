#include "audio/Oscillator.h"

#include "audio/Synth.h"

#include <cmath>

namespace {
// The band-limited step's correction near a discontinuity at phase 0 (t in cycles, dt the
// phase step of one sample).
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

Oscillator::Oscillator(Wave waveKind, double startPhase) : wave(waveKind), phase(startPhase) {}

float Oscillator::next(double frequency) {
    const double dt = frequency / Synth::RATE;
    double value = 0.0;
    switch (wave) {
    case Wave::Sine:
        value = std::sin(2.0 * M_PI * phase);
        break;
    case Wave::Triangle:
        value = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        break;
    case Wave::Saw:
        value = 2.0 * phase - 1.0 - polyBlep(phase, dt);
        break;
    case Wave::Square:
        value = (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 0.5, 1.0), dt);
        break;
    }
    // Frequencies stay below the sample rate, so one turn at most is taken away.
    phase += dt;
    if (phase >= 1.0) {
        phase -= 1.0;
    }
    return static_cast<float>(value);
}

#include "audio/Instruments.h"

#include "Prng.h"
#include "audio/Filter.h"
#include "audio/Glide.h"
#include "audio/Oscillator.h"
#include "audio/Patch.h"

#include <algorithm>
#include <cmath>

namespace {
using namespace PatchTable;

// Pad: slow swell, a filter that opens with it, a long release.
constexpr double PAD_ATTACK = 0.9;        // seconds
constexpr double PAD_DETUNE = 7.0;        // cents each way between the two saws
constexpr double PAD_RELEASE = 0.6;       // seconds, time constant after the hold
constexpr double PAD_TAIL = 2.5;          // seconds rendered after the hold
constexpr double PAD_CUTOFF_CLOSED = 500; // Hz before the swell
constexpr double PAD_CUTOFF_OPEN = 1400;  // Hz at full swell

// Lute: a plucked string whose highs fade first.
constexpr double PLUCK_SECONDS = 1.8;
constexpr double PLUCK_RING = 1.6;         // seconds for the string to fall by 60 dB
constexpr double PLUCK_PICK_CUTOFF = 3500; // Hz: brightness of the pick's noise burst
constexpr double NOTE_END_FADE = 0.05;     // seconds of fade at the end of a rendered note

// Flute: a reed flute with a scoop into each note, delayed vibrato and breath.
constexpr double FLUTE_ATTACK = 0.06;
constexpr double FLUTE_RELEASE = 0.12;    // seconds, time constant after the hold
constexpr double FLUTE_SCOOP = 0.025;     // share of the pitch the note starts below
constexpr double FLUTE_SCOOP_TIME = 0.04; // seconds for the scoop to settle
constexpr double VIBRATO_RATE = 5.2;      // Hz
constexpr double VIBRATO_DEPTH = 0.006;   // share of the pitch
constexpr double VIBRATO_DELAY = 0.25;    // seconds before the vibrato sets in
constexpr double VIBRATO_RAMP = 0.4;      // seconds for it to reach full depth
constexpr double SECOND_HARMONIC = 0.28;  // level against the fundamental
constexpr double THIRD_HARMONIC = 0.1;
constexpr double BREATH_LEVEL = 0.12;
constexpr double BREATH_CHIFF = 0.5;       // extra breath at the onset
constexpr double BREATH_CHIFF_TIME = 0.06; // seconds
constexpr double BREATH_Q = 2.5;

// The bass and the drums as patches. The bass is written at 100 Hz and transposed.
constexpr double BASS_REFERENCE = 100.0;
// clang-format off
const Patch BASS = {
    0.9,
    {{TRIANGLE, 0.0, {100, 100, 0.0}, {0.005, 0.35}, UNFILTERED, 1.0},
     {SAW, 0.0, {100, 100, 0.0}, {0.004, 0.20}, {LOW, 700, 220, 0.1, 1.0}, 0.35},
     {SINE, 0.0, {200, 100, 0.01}, {0.001, 0.04}, UNFILTERED, 0.3}}};
const Patch DOUM = {
    0.7,
    {{SINE, 0.0, {120, 62, 0.03}, {0.002, 0.22}, UNFILTERED, 1.0},
     {NOISE, 0.0, UNPITCHED, {0.001, 0.03}, {LOW, 400, 400, 0.0, 0.7}, 0.4},
     {TRIANGLE, 0.0, {180, 90, 0.02}, {0.001, 0.05}, UNFILTERED, 0.3}}};
const Patch TEK = {
    0.2,
    {{NOISE, 0.0, UNPITCHED, {0.0005, 0.03}, {BAND, 3200, 3200, 0.0, 1.8}, 1.0},
     {SINE, 0.0, {700, 520, 0.01}, {0.0005, 0.02}, UNFILTERED, 0.4}}};
const Patch SHAKER = {
    0.12,
    {{NOISE, 0.0, UNPITCHED, {0.006, 0.025}, {HIGH, 6000, 6000, 0.0, 0.7}, 1.0}}};
// Finger cymbals: close pairs of partials beat against each other.
const Patch ZIL = {
    2.5,
    {{SINE, 0.0, {2630, 2630, 0.0}, {0.001, 1.2}, UNFILTERED, 1.0},
     {SINE, 0.0, {2637, 2637, 0.0}, {0.001, 1.1}, UNFILTERED, 0.8},
     {SINE, 0.0, {3890, 3890, 0.0}, {0.001, 0.9}, UNFILTERED, 0.6},
     {SINE, 0.0, {5720, 5720, 0.0}, {0.001, 0.6}, UNFILTERED, 0.35},
     {SINE, 0.0, {7410, 7410, 0.0}, {0.001, 0.4}, UNFILTERED, 0.2},
     {NOISE, 0.0, UNPITCHED, {0.0005, 0.01}, {HIGH, 5000, 5000, 0.0, 0.7}, 0.3}}};
// clang-format on

// A raised-cosine rise from 0 to 1 over `time` seconds.
double rise(double t, double time) {
    return t >= time ? 1.0 : 0.5 - 0.5 * std::cos(M_PI * t / time);
}

// Holds at 1 for `hold` seconds, then falls with time constant `release`.
double holdThenRelease(double t, double hold, double release) {
    return t < hold ? 1.0 : std::exp(-(t - hold) / release);
}

void fadeEnd(Synth::Signal& note) {
    const int fade = std::min(Synth::frames(NOTE_END_FADE), static_cast<int>(note.size()));
    for (int i = 0; i < fade; ++i) {
        note[note.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
}
} // namespace

double Instruments::frequencyOf(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

Synth::Signal Instruments::pad(double frequency, double seconds) {
    Synth::Signal out(Synth::frames(seconds + PAD_TAIL), 0.0f);
    const double detune = std::pow(2.0, PAD_DETUNE / 1200.0);
    // The second saw starts a third of a turn on, so the pair does not begin as one spike.
    Oscillator low(Oscillator::Wave::Saw);
    Oscillator high(Oscillator::Wave::Saw, 1.0 / 3.0);
    Filter lowPass(LOW);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Synth::RATE;
        const double envelope = rise(t, PAD_ATTACK) * holdThenRelease(t, seconds, PAD_RELEASE);
        const double cutoff = PAD_CUTOFF_CLOSED + (PAD_CUTOFF_OPEN - PAD_CUTOFF_CLOSED) * envelope;
        const float saws = 0.5f * (low.next(frequency / detune) + high.next(frequency * detune));
        out[i] = static_cast<float>(envelope) * lowPass.process(saws, cutoff);
    }
    fadeEnd(out);
    return out;
}

Synth::Signal Instruments::pluck(double frequency, Prng& rng) {
    Synth::Signal string(Synth::frames(PLUCK_SECONDS), 0.0f);
    // The loop's two-tap average delays by half a frame more than its length.
    const double period = Synth::RATE / frequency - 0.5;
    const int pickFrames = static_cast<int>(period);
    const float loss = static_cast<float>(std::pow(10.0, -3.0 * (period / Synth::RATE) / PLUCK_RING));
    Filter pick(LOW);
    const auto at = [&string](double pos) {
        const int whole = static_cast<int>(std::floor(pos));
        const float part = static_cast<float>(pos - whole);
        return whole < 0 ? 0.0f : string[whole] * (1.0f - part) + string[whole + 1] * part;
    };
    for (std::size_t i = 0; i < string.size(); ++i) {
        const float excitation =
            static_cast<int>(i) < pickFrames ? pick.process(rng.bipolar(), PLUCK_PICK_CUTOFF) : 0.0f;
        const double back = static_cast<double>(i) - period;
        string[i] = excitation + loss * 0.5f * (at(back) + at(back - 1.0));
    }
    fadeEnd(string);
    return string;
}

Synth::Signal Instruments::flute(double frequency, double seconds, Prng& rng) {
    Synth::Signal out(Synth::frames(seconds + 6.0 * FLUTE_RELEASE), 0.0f);
    Oscillator fundamental(Oscillator::Wave::Sine);
    Oscillator vibrato(Oscillator::Wave::Sine);
    Filter breathFilter(BAND);
    Glide scoop(FLUTE_SCOOP, 0.0, FLUTE_SCOOP_TIME);
    Glide chiff(BREATH_CHIFF, 0.0, BREATH_CHIFF_TIME);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Synth::RATE;
        const double depth = VIBRATO_DEPTH * std::clamp((t - VIBRATO_DELAY) / VIBRATO_RAMP, 0.0, 1.0);
        const double pitch = frequency * (1.0 - scoop.next()) * (1.0 + depth * vibrato.next(VIBRATO_RATE));
        // The upper partials from the fundamental's sine s: cos 2x = 1 - 2s², sin 3x = 3s - 4s³.
        const double s = fundamental.next(pitch);
        const double tone =
            s + SECOND_HARMONIC * (1.0 - 2.0 * s * s) + THIRD_HARMONIC * (3.0 * s - 4.0 * s * s * s);
        const double breathLevel = BREATH_LEVEL * (1.0 + chiff.next());
        const double breath = breathLevel * breathFilter.process(rng.bipolar(), 2.0 * pitch, BREATH_Q);
        const double envelope = rise(t, FLUTE_ATTACK) * holdThenRelease(t, seconds, FLUTE_RELEASE);
        out[i] = static_cast<float>(envelope * (tone + breath));
    }
    fadeEnd(out);
    return out;
}

Synth::Signal Instruments::bass(double frequency, Prng& rng) {
    return BASS.render(rng, frequency / BASS_REFERENCE);
}

Synth::Signal Instruments::drum(Drum drum, Prng& rng) {
    switch (drum) {
    case Drum::Doum:
        return DOUM.render(rng);
    case Drum::Tek:
        return TEK.render(rng);
    case Drum::Shaker:
        return SHAKER.render(rng);
    case Drum::Zil:
        break;
    }
    return ZIL.render(rng);
}

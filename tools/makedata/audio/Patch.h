// Patch: a short sound described as a table of layers (a tone or a noise, each with its own
// pitch glide, wobble, envelope and filter sweep), and the rendering of it. The weapons, the
// hits, the menu click and the music's drums are all patches.
#pragma once

#include "audio/Filter.h"
#include "audio/Synth.h"

#include <vector>

class Prng;

class Patch {
  public:
    enum class Source { Sine, Triangle, Saw, Square, Noise, Crackle };

    struct Pitch {
        double from = 0.0;        // Hz at the start (tones only; noise has no pitch)
        double to = 0.0;          // Hz the pitch glides towards
        double glide = 0.0;       // seconds: time constant of the glide; 0 = stays at `to`
        double wobbleRate = 0.0;  // Hz of a pitch wobble (vibrato, FM growl); 0 = none
        double wobbleDepth = 0.0; // share of the pitch the wobble swings by
    };
    struct Envelope {
        double attack = 0.0; // seconds of linear rise
        double decay = 0.0;  // seconds: time constant of the fall after the rise
    };
    struct Sweep {
        Filter::Mode mode = Filter::Mode::LowPass;
        double from = 0.0;      // cutoff in Hz at the start; 0 = the layer is not filtered
        double to = 0.0;        // Hz the cutoff glides towards
        double glide = 0.0;     // seconds: time constant of the glide
        double resonance = 0.0; // filter q: 0.707 flat, higher rings
    };
    struct Layer {
        Source source = Source::Sine;
        double start = 0.0; // seconds from the start of the sound
        Pitch pitch;
        Envelope envelope;
        Sweep sweep;
        double level = 0.0;   // gain of the layer in the mix
        double density = 0.0; // Crackle only: pops per second
    };
    double length; // seconds
    std::vector<Layer> layers;

    // The layers summed, `length` seconds long; every pitch times `pitchScale`. Noise and
    // crackles are drawn from `rng`.
    Synth::Signal render(Prng& rng, double pitchScale = 1.0) const;
};

// Short names for the tables of patches (`using namespace PatchTable;` in their source).
namespace PatchTable {
inline constexpr Patch::Source SINE = Patch::Source::Sine;
inline constexpr Patch::Source TRIANGLE = Patch::Source::Triangle;
inline constexpr Patch::Source SAW = Patch::Source::Saw;
inline constexpr Patch::Source SQUARE = Patch::Source::Square;
inline constexpr Patch::Source NOISE = Patch::Source::Noise;
inline constexpr Patch::Source CRACKLE = Patch::Source::Crackle;
inline constexpr Filter::Mode LOW = Filter::Mode::LowPass;
inline constexpr Filter::Mode BAND = Filter::Mode::BandPass;
inline constexpr Filter::Mode HIGH = Filter::Mode::HighPass;
// The pitch of a noise layer, and the sweep of a layer that is not filtered.
inline constexpr Patch::Pitch UNPITCHED{0.0, 0.0, 0.0};
inline constexpr Patch::Sweep UNFILTERED{Filter::Mode::LowPass, 0.0, 0.0, 0.0, 0.707};
} // namespace PatchTable

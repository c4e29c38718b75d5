// Instruments: the voices of the menu music. Each call renders one note as a mono signal
// that starts at the note's onset and includes its release, ready to be mixed into the
// score: a string pad, a plucked lute (Karplus-Strong), a breathy reed flute, a plucked
// bass and the hand drums.
#pragma once

#include "audio/Synth.h"

class Prng;

class Instruments {
  public:
    enum class Drum { Doum, Tek, Shaker, Zil };

    static double frequencyOf(int midiNote);
    // One note of the pad: two saws detuned either way, swelling in and opening their
    // filter, held `seconds`.
    static Synth::Signal pad(double frequency, double seconds);
    static Synth::Signal pluck(double frequency, Prng& rng);
    static Synth::Signal flute(double frequency, double seconds, Prng& rng);
    static Synth::Signal bass(double frequency, Prng& rng);
    static Synth::Signal drum(Drum drum, Prng& rng);
};

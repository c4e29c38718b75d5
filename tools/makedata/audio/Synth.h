// Synth: the sample rate and the signal type every sound of the pack is built in, with the
// mixing and finishing steps that all of them share (DC removal, fades at both ends and
// scaling to a chosen peak level below full scale).
#pragma once

#include <vector>

class Synth {
  public:
    static constexpr int RATE = 44100; // frames per second of every sound and of the music
    // One channel of samples, full scale at -1 and 1.
    using Signal = std::vector<float>;

    static int frames(double seconds);
    // Adds `source` x `gain` into `target` from frame `at` on. With `wrap` the target is a
    // loop: `at` counts round it and the part that runs past the end continues at the start;
    // without it that part is dropped.
    static void mixInto(Signal& target, const Signal& source, int at, float gain, bool wrap);
    static float peak(const Signal& signal);
    // Takes away the mean, fades in over `fadeIn` and out over `fadeOut` seconds (raised
    // cosine) and scales the loudest sample to `peakLevel` (0 to 1 of full scale).
    static void finish(Signal& signal, double fadeIn, double fadeOut, float peakLevel);
    // The same for several channels that must keep their balance: one mean per channel,
    // one common scale.
    static void finish(const std::vector<Signal*>& channels, double fadeIn, double fadeOut, float peakLevel);
};

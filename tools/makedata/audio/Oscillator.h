// Oscillator: one periodic waveform whose frequency may change every sample (pitch sweeps,
// vibrato, FM). It owns only its phase; saw and square are band-limited (polyBLEP) so that
// high sweeps do not alias into whistles.
#pragma once

class Oscillator {
  public:
    enum class Wave { Sine, Triangle, Saw, Square };

    explicit Oscillator(Wave wave, double startPhase = 0.0);
    // The value at the current phase (-1 to 1), then one sample's step at `frequency` Hz.
    float next(double frequency);

  private:
    Wave wave;
    double phase; // in cycles, 0 to 1
};

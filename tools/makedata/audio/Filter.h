// Filter: a resonant state-variable filter (low-, band- or high-pass) whose cutoff may move
// every sample, for filter sweeps, noise shaping and tone colour. It owns its two integrator
// states and the coefficients of its last cutoff.
#pragma once

class Filter {
  public:
    enum class Mode { LowPass, BandPass, HighPass };

    explicit Filter(Mode mode);
    // One sample through the filter. `cutoff` in Hz (clamped below the Nyquist frequency),
    // `q` the resonance: 0.707 is flat, higher values ring at the cutoff.
    float process(float in, double cutoff, double q = 0.707);

  private:
    Mode mode;
    double ic1;
    double ic2;
    // The coefficients and the cutoff and q they were made for.
    double lastCutoff;
    double lastQ;
    double k;
    double a1;
    double a2;
    double a3;
};

#include "audio/Filter.h"

#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace {
// Highest cutoff as a share of the sample rate: the tangent warps away above this.
constexpr double MAX_CUTOFF_SHARE = 0.45;
// The coefficients follow the cutoff once it has moved by more than this share: steps of a
// thousandth are inaudible, and the tangent is costly.
constexpr double COEFFICIENT_TOLERANCE = 0.001;
} // namespace

Filter::Filter(Mode filterMode)
    : mode(filterMode), ic1(0.0), ic2(0.0), lastCutoff(-1.0), lastQ(-1.0), k(0.0), a1(0.0), a2(0.0), a3(0.0) {
}

float Filter::process(float in, double cutoff, double q) {
    // Trapezoidal integrators (topology-preserving transform): stable under fast sweeps.
    if (std::fabs(cutoff - lastCutoff) > COEFFICIENT_TOLERANCE * cutoff || q != lastQ) {
        lastCutoff = cutoff;
        lastQ = q;
        const double g =
            std::tan(M_PI * std::clamp(cutoff, 1.0, MAX_CUTOFF_SHARE * Synth::RATE) / Synth::RATE);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    const double v3 = in - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    switch (mode) {
    case Mode::LowPass:
        return static_cast<float>(v2);
    case Mode::BandPass:
        return static_cast<float>(v1);
    case Mode::HighPass:
        break;
    }
    return static_cast<float>(in - k * v1 - v2);
}

#include "audio/Reverb.h"

namespace {
// Delay lengths in frames at 44100 Hz: mutually prime-ish, so the echoes do not pile up
// into a pitch.
constexpr int COMB_DELAYS[] = {1116, 1277, 1422, 1557};
constexpr int ALL_PASS_DELAYS[] = {556, 341};
// The all-passes' gain: diffuses the echoes without colouring them.
constexpr float ALL_PASS_GAIN = 0.5f;
// Keeps the sum of the parallel combs near the input's level.
constexpr float INPUT_GAIN = 0.25f;
} // namespace

Reverb::Reverb(int spread, double feedbackAmount, double dampingAmount)
    : feedback(static_cast<float>(feedbackAmount)), damping(static_cast<float>(dampingAmount)) {
    for (int delay : COMB_DELAYS) {
        combs.push_back({std::vector<float>(delay + spread, 0.0f)});
    }
    for (int delay : ALL_PASS_DELAYS) {
        allPasses.push_back({std::vector<float>(delay + spread, 0.0f)});
    }
}

float Reverb::process(float in) {
    float out = 0.0f;
    for (Line& comb : combs) {
        const float delayed = comb.buffer[comb.pos];
        comb.store = delayed * (1.0f - damping) + comb.store * damping;
        comb.buffer[comb.pos] = in * INPUT_GAIN + comb.store * feedback;
        comb.pos = comb.pos + 1 == comb.buffer.size() ? 0 : comb.pos + 1;
        out += delayed;
    }
    for (Line& allPass : allPasses) {
        const float delayed = allPass.buffer[allPass.pos];
        allPass.buffer[allPass.pos] = out + delayed * ALL_PASS_GAIN;
        allPass.pos = allPass.pos + 1 == allPass.buffer.size() ? 0 : allPass.pos + 1;
        out = delayed - out;
    }
    return out;
}

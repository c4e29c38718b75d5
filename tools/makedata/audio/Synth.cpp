/*
 * Mixes signals together and gives finished sounds their faded ends, zero mean and peak level.
 * Finishing works in place and in two passes, because the common gain is known only after every
 * channel has been windowed and measured.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

int Synth::frames(double seconds) {
    return static_cast<int>(std::lround(seconds * RATE));
}

void Synth::mixInto(Signal& target, const Signal& source, int at, float gain, bool wrap) {
    const std::size_t size = target.size();
    if (size == 0) {
        return;
    }
    const long loop = static_cast<long>(size);
    // The second modulo brings negative positions into range: -10 in a loop of 100 gives -10, then
    // 90.
    std::size_t pos = static_cast<std::size_t>((at % loop + loop) % loop);
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (pos >= size) {
            if (!wrap) {
                return;
            }
            pos = 0;
        }
        target[pos++] += source[i] * gain;
    }
}

float Synth::peak(const Signal& signal) {
    float highest = 0.0f;
    for (float v : signal) {
        highest = std::max(highest, std::fabs(v));
    }
    return highest;
}

void Synth::finish(Signal& signal, double fadeIn, double fadeOut, float peakLevel) {
    finish(std::vector<Signal*>{&signal}, fadeIn, fadeOut, peakLevel);
}

void Synth::finish(const std::vector<Signal*>& channels, double fadeIn, double fadeOut, float peakLevel) {
    float highest = 0.0f;
    for (Signal* channel : channels) {
        Signal& s = *channel;
        const int size = static_cast<int>(s.size());
        const int in = std::min(frames(fadeIn), size);
        const int out = std::min(frames(fadeOut), size);
        // The fades multiply into one window, so they may overlap in a sound shorter than both
        // together.
        std::vector<float> window(s.size(), 1.0f);
        for (int i = 0; i < in; ++i) {
            window[i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * i / in));
        }
        for (int i = 0; i < out; ++i) {
            // Counts back from the end, so the last sample gets weight 0.
            window[size - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * i / out));
        }
        // The offset is taken away under the same window, so the faded sound sums to zero
        // and both ends stay at zero.
        double weighted = 0.0;
        double weights = 0.0;
        for (int i = 0; i < size; ++i) {
            weighted += double(window[i]) * s[i];
            weights += window[i];
        }
        // Solves sum((s - offset) * window) = 0 for the offset; the weights are 0 for an empty
        // channel.
        const float offset = weights > 0.0 ? static_cast<float>(weighted / weights) : 0.0f;
        for (int i = 0; i < size; ++i) {
            s[i] = (s[i] - offset) * window[i];
        }
        highest = std::max(highest, peak(s));
    }
    // Silence has no peak to scale and would divide by zero.
    if (highest <= 0.0f) {
        return;
    }
    for (Signal* channel : channels) {
        for (float& v : *channel) {
            // With channel peaks of 0.8 and 0.4 and a peakLevel of 0.4, both are halved, to 0.4
            // and 0.2.
            v *= peakLevel / highest;
        }
    }
}

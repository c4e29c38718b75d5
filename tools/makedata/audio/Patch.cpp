/*
 * Renders a patch by adding its layers, one after another, into a buffer of zeros. Each layer
 * starts with its own oscillators, filter and glides; only the random generator carries over, so
 * the order of the layers affects their noise. For each sample the source's value passes through
 * the optional filter and is then scaled by envelope and level.
 */
#include "audio/Patch.h"

#include "Prng.h"
#include "audio/Glide.h"
#include "audio/Oscillator.h"

#include <cmath>

namespace {
// Below this envelope level a layer is over and its remaining samples are skipped.
constexpr float SILENT_ENVELOPE = 1e-5f;

Oscillator::Wave waveOf(Patch::Source source) {
    switch (source) {
    case Patch::Source::Triangle:
        return Oscillator::Wave::Triangle;
    case Patch::Source::Saw:
        return Oscillator::Wave::Saw;
    case Patch::Source::Square:
        return Oscillator::Wave::Square;
    // Noise and crackle land here too, but their oscillator is never advanced.
    default:
        return Oscillator::Wave::Sine;
    }
}

void renderLayer(const Patch::Layer& layer, double pitchScale, Prng& rng, Synth::Signal& out) {
    Oscillator tone(waveOf(layer.source));
    Oscillator wobble(Oscillator::Wave::Sine);
    Filter filter(layer.sweep.mode);
    const Patch::Pitch& p = layer.pitch;
    const Patch::Sweep& sweep = layer.sweep;
    Glide pitch(p.from * pitchScale, p.to * pitchScale, p.glide);
    Glide cutoff(sweep.from, sweep.to, sweep.glide);
    // Chance of a pop in one sample: 400 pops a second give 400 / 44100, about 0.009.
    const double popChance = layer.density / Synth::RATE;
    const int attackFrames = Synth::frames(layer.envelope.attack);
    // After the rise, the envelope falls by the same factor every frame: exp(-t / decay).
    const double fall = std::exp(-1.0 / (layer.envelope.decay * Synth::RATE));
    double envelope = 0.0;
    int frame = 0;
    for (std::size_t i = Synth::frames(layer.start); i < out.size(); ++i, ++frame) {
        if (frame < attackFrames) {
            envelope = static_cast<double>(frame) / attackFrames;
        } else if (frame == attackFrames) {
            // Set exactly, so that the fall starts from full level; with no attack, frame 0 comes
            // straight here.
            envelope = 1.0;
        } else if ((envelope *= fall) < SILENT_ENVELOPE) {
            // Reached about 11.5 decay times after the peak. A noise layer also stops drawing
            // random numbers here, so a changed decay alters the noise of later layers.
            return;
        }
        float v = 0.0f;
        switch (layer.source) {
        case Patch::Source::Noise:
            v = rng.bipolar();
            break;
        case Patch::Source::Crackle:
            // Sparse pops of random strength and sign; the filter gives them their ring.
            v = rng.uniform() < popChance ? rng.bipolar() * 4.0f : 0.0f;
            break;
        default: {
            // A depth of 0.35 swings the pitch between 0.65 and 1.35 times its glided value.
            const double swing = p.wobbleRate > 0.0 ? p.wobbleDepth * wobble.next(p.wobbleRate) : 0.0;
            v = tone.next(pitch.next() * (1.0 + swing));
        }
        }
        if (sweep.from > 0.0) {
            v = filter.process(v, cutoff.next(), sweep.resonance);
        }
        out[i] += static_cast<float>(layer.level * envelope) * v;
    }
}
} // namespace

Synth::Signal Patch::render(Prng& rng, double pitchScale) const {
    Synth::Signal out(Synth::frames(length), 0.0f);
    for (const Layer& layer : layers) {
        renderLayer(layer, pitchScale, rng, out);
    }
    return out;
}

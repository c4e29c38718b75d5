// StageShading: the small colour and shaping helpers the stage painters share: smooth
// steps, brightness, the light of the low sun and noise that repeats along x so that the
// deep ground and the drifting dust cut into few distinct tiles.
#pragma once

#include "image/Painter.h"

#include <cstdint>

class Prng;

class StageShading {
  public:
    static float smoothstep(float edge0, float edge1, float x);
    // The next number of `random`, uniform in [low, high).
    static float range(Prng& random, float low, float high);
    // Colour with its red, green and blue multiplied by `factor` (kept within 0..1).
    static Painter::Colour scaled(Painter::Colour c, float factor);
    // Fractal noise in [0, 1] that repeats every `period` pixels along x; `size` is the
    // feature size in pixels.
    static float periodicFractal(float x, float y, float size, int period, int octaves, std::uint32_t seed);
    // How much a surface with the outward normal (nx, ny) faces the low sun on `sunSide`
    // (-1 left, +1 right): 1 straight at it, -1 straight away.
    static float sunFacing(float nx, float ny, int sunSide);
};

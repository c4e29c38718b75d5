#include "stage/StageShading.h"

#include "Prng.h"

#include <algorithm>
#include <cmath>

namespace {
// The sun stands this far above the horizon, radians.
constexpr float SUN_ELEVATION = 0.28f;
} // namespace

float StageShading::smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float StageShading::range(Prng& random, float low, float high) {
    return low + (high - low) * static_cast<float>(random.uniform());
}

Painter::Colour StageShading::scaled(Painter::Colour c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

float StageShading::periodicFractal(float x, float y, float size, int period, int octaves,
                                    std::uint32_t seed) {
    // Two copies of the noise one period apart, crossfaded over the period: the sum meets
    // itself at the period's ends.
    const float p = static_cast<float>(period);
    const float u = x - std::floor(x / p) * p;
    const float t = u / p;
    const float a = Painter::fractal(u / size, y / size, octaves, seed);
    const float b = Painter::fractal((u - p) / size, y / size, octaves, seed);
    return a * (1.0f - t) + b * t;
}

float StageShading::sunFacing(float nx, float ny, int sunSide) {
    const float length = std::max(1e-6f, std::sqrt(nx * nx + ny * ny));
    return (nx * static_cast<float>(sunSide) * std::cos(SUN_ELEVATION) - ny * std::sin(SUN_ELEVATION)) /
           length;
}

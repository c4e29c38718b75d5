/*
 * Paints a transparent layer as large as the world, with dust low over the ground and dark rock at
 * the left and right ends. The dust is set pixel by pixel, its alpha a product of row, distance
 * from the base and noise. The rock starts as one top row per column, which a Silhouette turns
 * into pixels coloured by a callback. Colours and noise seeds come from the theme.
 */
#include "stage/StageForeground.h"

#include "pack/BasePlace.h"
#include "stage/Silhouette.h"
#include "stage/StageLayout.h"
#include "stage/StageShading.h"
#include "stage/StageTheme.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
using Colour = Painter::Colour;

// Outcrops rise at both ends from the bottom edge up to this row, over this many pixels
// in from the end.
constexpr float OUTCROP_TOP = 470.0f;
constexpr float OUTCROP_REACH = 250.0f;
// Rock close to the viewer is nearly black: its colour is the deep ground darkened so.
constexpr float NEAR_ROCK_DARKNESS = 0.45f;

// Dust drifts between these rows, thickest near the ground; it thins over the base.
constexpr float DUST_TOP = 545.0f;
constexpr float DUST_BOTTOM = 690.0f;
constexpr float DUST_MAX_ALPHA = 0.42f;
constexpr float DUST_OVER_BASE = 0.35f;
constexpr int DUST_PERIOD = 8 * StageLayout::TILE;

} // namespace

// Dust goes onto the empty layer first, so the outcrops pasted after it stand in front of the
// drift.
Painter StageForeground::paint() const {
    Painter layer(StageLayout::WORLD_WIDTH, StageLayout::WORLD_HEIGHT);
    paintDust(layer);
    paintOutcrops(layer);
    return layer;
}

void StageForeground::paintOutcrops(Painter& layer) const {
    const int width = StageLayout::WORLD_WIDTH;
    // Columns start one row below the layer's bottom edge, meaning no rock; the loop leaves the
    // middle of the world at that value.
    std::vector<float> tops(static_cast<size_t>(width), static_cast<float>(StageLayout::WORLD_HEIGHT) + 1.0f);
    for (int x = 0; x < width; ++x) {
        const float fx = static_cast<float>(x) + 0.5f;
        const float fromEnd = std::min(fx, static_cast<float>(width) - fx);
        if (fromEnd > OUTCROP_REACH) {
            continue;
        }
        const float t = fromEnd / OUTCROP_REACH;
        const float lumps = Painter::fractal(fx / 45.0f, 2.5f, 4, theme.seed + 71);
        // At 125 pixels from the end t is 0.5, so lumps of 0.5 give a rise of 0.75 * 1.0 and the
        // rock climbs three quarters of the way to OUTCROP_TOP. Close to the end, lumps above 0.5
        // push the rise past 1, which the min below cuts off.
        const float rise = (1.0f - t * t) * (0.75f + 0.5f * lumps);
        tops[static_cast<size_t>(x)] =
            StageLayout::WORLD_HEIGHT - (StageLayout::WORLD_HEIGHT - OUTCROP_TOP) * std::min(1.0f, rise);
    }
    const Silhouette outcrops(std::move(tops));
    const Colour rock = StageShading::scaled(Painter::hex(theme.groundDeep), NEAR_ROCK_DARKNESS);
    const Colour sun = Painter::hex(theme.sunLight);
    layer.paste(outcrops.paint(layer.getHeight(),
                               [&](int x, int y, float depth) {
                                   const float grain =
                                       Painter::fractal(static_cast<float>(x) / 11.0f,
                                                        static_cast<float>(y) / 11.0f, 3, theme.seed + 73);
                                   Colour c = StageShading::scaled(rock, 0.85f + 0.3f * grain);
                                   const float facing =
                                       std::max(0.0f, StageShading::sunFacing(outcrops.slopeAt(x), -1.0f,
                                                                              theme.sunSide));
                                   // Sunlight catches the outermost three pixels: up to half sun
                                   // colour at depth 0, a quarter at 1.5.
                                   if (depth < 3.0f) {
                                       c = Painter::mix(c, sun, 0.5f * facing * (1.0f - depth / 3.0f));
                                   }
                                   return c;
                               }),
                0, 0);
}

void StageForeground::paintDust(Painter& layer) const {
    const Colour dust = Painter::mix(Painter::hex(theme.sunLight), Painter::hex(theme.skyLow), 0.45f);
    for (int y = static_cast<int>(DUST_TOP); y < static_cast<int>(DUST_BOTTOM); ++y) {
        const float fy = static_cast<float>(y);
        // Thickest a little above the ground, fading upwards and below the panel's edge.
        const float band = StageShading::smoothstep(DUST_TOP, 640.0f, fy) *
                           (1.0f - StageShading::smoothstep(660.0f, DUST_BOTTOM, fy));
        for (int x = 0; x < layer.getWidth(); ++x) {
            const float fx = static_cast<float>(x);
            // Shifting x by the row slants the wisps, and the factor 4 on y makes them flatter
            // than they are long.
            const float cloud = StageShading::periodicFractal(fx + 2.5f * fy, fy * 4.0f, 70.0f, DUST_PERIOD,
                                                              4, theme.seed + 89);
            const float fromBase = std::fabs(fx - BasePlace::X);
            // Over the pad this is 0.35, and it reaches 1 at 160 pixels beyond it; halfway, at 80,
            // it is 0.675.
            const float clearing =
                DUST_OVER_BASE +
                (1.0f - DUST_OVER_BASE) * StageShading::smoothstep(StageLayout::BASE_PAD_HALF_WIDTH,
                                                                   StageLayout::BASE_PAD_HALF_WIDTH + 160.0f,
                                                                   fromBase);
            const float alpha =
                DUST_MAX_ALPHA * theme.dust * band * clearing * StageShading::smoothstep(0.35f, 0.8f, cloud);
            // An alpha this small is about one step of 255, so the pixel is left transparent.
            if (alpha > 0.004f) {
                layer.setPixel(x, y, Painter::withAlpha(dust, alpha));
            }
        }
    }
}

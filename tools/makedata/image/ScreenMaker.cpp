/*
 * Paints four still pictures (loading screen, menu, shop, instrument panel) and saves each through
 * Painter. makeAll paints the dusk landscape once and hands a copy each to the menu and the shop;
 * the loading screen and the panel start from canvases of their own. The helpers composite onto
 * whatever the canvas already holds, so the order of calls is the order of layers, from the back
 * to the front. Positions of texts, bars and icons come from the layout headers, and the wells and
 * plates are derived from them with small margins, so a changed layout moves the art with it.
 */
#include "image/ScreenMaker.h"

#include "Prng.h"
#include "image/Painter.h"
#include "pack/Catalogue.h"
#include "pack/FontCells.h"
#include "pack/IconFrames.h"
#include "pack/MenuLayout.h"
#include "pack/PackFiles.h"
#include "pack/PanelLayout.h"
#include "pack/ScreenLayout.h"
#include "pack/ShopLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Colour = Painter::Colour;
using Point = Painter::Point;
using Mask = Painter::Mask;

// The scene painters loop to these bounds and index masks with y * SCREEN_WIDTH + x, so they need
// a canvas of exactly this size.
constexpr int SCREEN_WIDTH = ScreenLayout::WIDTH;
constexpr int SCREEN_HEIGHT = ScreenLayout::HEIGHT;
constexpr float PI = 3.14159265f;

constexpr Colour WHITE = Painter::hex(0xFFFFFF);
constexpr Colour CYAN = Painter::hex(0x4FE8FF);
constexpr Colour GOLD = Painter::hex(0xFFB040);

// Holds v between 0 and 1; the ramps below rely on it to turn a scaled difference into a weight.
float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

// ---------------------------------------------------------------------------------------
// The desert at dusk: a banded sky over three ranges of dunes, a low sun, a ringed planet.

struct SkyStop {
    float at; // 0 the top of the screen, 1 the horizon
    std::uint32_t colour;
};

struct DuneRange {
    float baseY;     // pixels, the mean height of the crest line
    float swell;     // pixels, the long waves of the crest
    float waveScale; // pixels per radian of the long waves
    // Colours of the face at the crest, of the plain slope, and of the sand from 90 pixels below
    // the crest downwards.
    std::uint32_t lit, body, deep;
};

// The values that differ between the two landscapes. The painters read sizes and colours from
// here, so a new time of day needs only another constant.
struct Scene {
    // Stops must rise in `at`, from 0 to 1, because skyColour takes the first segment that ends at
    // or after t.
    SkyStop sky[5];
    // Rows below this keep the last sky colour. It also centres the sun's wide glow vertically and
    // limits how far down stars may lie.
    float horizon; // pixels from the top
    Point sun;
    float sunRadius;
    std::uint32_t sunColour;
    // Also scales the halo and the glow that paintSun adds around the disc.
    float sunGlow; // strength of the light over the horizon
    int stars;
    Point planet;
    float planetRadius;
    std::uint32_t planetLit, planetDark;
    // Painted in this order, so each nearer range covers the foot of the one behind.
    DuneRange dunes[3]; // far to near
    // Each use adds its own offset (1 streaks, 2 stars, 3 planet, 5 ripples, 9 crests), which
    // keeps the patterns independent. The crests depend on it too, so a new seed also moves the
    // ground the outpost stands on.
    std::uint32_t seed;
};

// The menu, and the view through the shop's windows: the last light of the day.
const Scene DUSK = {
    {{0.0f, 0x120A2E}, {0.35f, 0x3A1858}, {0.62f, 0x8C2C68}, {0.85f, 0xE06A44}, {1.0f, 0xF8C070}},
    470.0f,
    {300.0f, 458.0f},
    34.0f,
    0xFFE8B0,
    1.0f,
    260,
    {944.0f, 104.0f},
    52.0f,
    0xF0B8A0,
    0x2A1030,
    {{474.0f, 10.0f, 70.0f, 0xC0706A, 0x8A4A5C, 0x5A3048},
     {540.0f, 22.0f, 120.0f, 0xE09A5A, 0x9A5034, 0x4A2424},
     {650.0f, 30.0f, 170.0f, 0xC07840, 0x5A2E1C, 0x1A0E10}},
    7,
};

// The loading screen: the blue hour after the sun has gone.
const Scene NIGHTFALL = {
    {{0.0f, 0x060616}, {0.4f, 0x141238}, {0.7f, 0x3A1E58}, {0.9f, 0x8A3A5A}, {1.0f, 0xD07050}},
    500.0f,
    {760.0f, 520.0f},
    28.0f,
    0xFFB080,
    0.55f,
    420,
    {190.0f, 170.0f},
    96.0f,
    0xC8A0C0,
    0x140A20,
    {{502.0f, 12.0f, 60.0f, 0x6A3A5A, 0x4A2648, 0x2A1630},
     {566.0f, 24.0f, 110.0f, 0x8A4A4A, 0x4A2430, 0x1E1018},
     {672.0f, 32.0f, 160.0f, 0x6A3A30, 0x2A1418, 0x0A0608}},
    11,
};

// Finds the segment holding t and blends its two ends. For t = 0.5 in DUSK the second segment
// fits, 0.35 to 0.62, and local is 0.15 / 0.27, about 0.56 of the way from the second colour to
// the third.
Colour skyColour(const Scene& s, float t) {
    for (int i = 0; i < 4; ++i) {
        if (t <= s.sky[i + 1].at) {
            const float local = (t - s.sky[i].at) / (s.sky[i + 1].at - s.sky[i].at);
            return Painter::mix(Painter::hex(s.sky[i].colour), Painter::hex(s.sky[i + 1].colour),
                                clamp01(local));
        }
    }
    // Reached only for t beyond the last stop; t = 1 itself is still caught by the loop.
    return Painter::hex(s.sky[4].colour);
}

// Replaces each pixel of the canvas with an opaque colour, so it has to run before anything else
// is painted.
void paintSky(Painter& p, const Scene& s) {
    constexpr float BANDS = 26.0f;        // stripes of the banded sky from top to horizon
    constexpr float BAND_DEPTH = 0.06f;   // brightness swing of the stripes
    constexpr float STREAK_LIGHT = 0.35f; // how much the long cloud streaks catch the light
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        // Held at 1 below the horizon, so the rows behind the dunes have a defined colour too.
        const float t = std::min(1.0f, static_cast<float>(y) / s.horizon);
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            // Dividing x by 420 and y by 60 stretches the noise to seven times as wide as tall, so
            // the bands bend gently along their length.
            const float wobble = Painter::fractal(fx / 420.0f, fy / 60.0f, 3, s.seed) * 3.0f;
            // The sine works in radians, so 26 gives about four light and dark waves from top to
            // horizon; the wobble shifts them by up to 3 radians, and brightness stays within 0.94
            // to 1.06.
            const float band = 1.0f + BAND_DEPTH * std::sin(t * BANDS + wobble);
            Colour c = skyColour(s, t);
            c = {c.r * band, c.g * band, c.b * band, 1.0f};
            // Much flatter noise than the wobble, about 33 times as wide as tall, which draws it
            // out into thin streaks.
            const float streak = Painter::fractal(fx / 300.0f, fy / 9.0f, 4, s.seed + 1);
            // Noise up to 0.55 gives no cloud and 0.8 or more gives full cloud. The factor t * t
            // gathers the streaks near the horizon: halfway up they have a quarter of their
            // strength.
            const float cloud = clamp01((streak - 0.55f) * 4.0f) * t * t;
            c = Painter::mix(c, Painter::mix(skyColour(s, 1.0f), WHITE, 0.2f), cloud * STREAK_LIGHT);
            const float dx = (fx - s.sun.x) / 520.0f;
            const float dy = (fy - s.horizon) / 120.0f;
            // A bell-shaped glow, centred on the sun's column but on the horizon's row, and far
            // wider than tall. With sunGlow 1 its middle is mixed 55 percent towards the sun's
            // colour.
            const float glow = s.sunGlow * std::exp(-(dx * dx + dy * dy));
            c = Painter::mix(c, Painter::hex(s.sunColour), clamp01(glow * 0.55f));
            p.setPixel(x, y, c);
        }
    }
}

void paintStars(Painter& p, const Scene& s) {
    // A generator of its own, started from the scene's seed, gives the same stars on every run.
    // Adding or removing a draw in the loop changes all the stars that follow.
    Prng random(s.seed + 2);
    for (int i = 0; i < s.stars; ++i) {
        const float x = static_cast<float>(random.uniform()) * SCREEN_WIDTH;
        // The product of two draws crowds the stars towards the top. The order in which the two
        // calls run is unspecified, but a product is the same either way. In DUSK the lowest
        // possible star is at 470 * 0.7 = 329 pixels.
        const float y = static_cast<float>(random.uniform() * random.uniform()) * s.horizon * 0.7f;
        // Falls from 1 at the top to 0 at the lowest row a star can have, so the field ends
        // without a visible edge.
        const float fade = 1.0f - y / (s.horizon * 0.7f);
        // One draw sets both the tint, from warm to bluish, and the size, so the largest stars are
        // also the bluest.
        const float size = static_cast<float>(random.uniform());
        const Colour c =
            Painter::withAlpha(Painter::mix(Painter::hex(0xFFE8D0), Painter::hex(0xC0D8FF), size), fade);
        // Roughly seven stars in a hundred get a wide light and a cross of two thin glowing lines.
        if (size > 0.93f) {
            p.light({x, y}, 5.0f, c, 2.5f);
            p.glow(p.line({x - 4, y}, {x + 4, y}, 0.6f), c, 1, 0.8f);
            p.glow(p.line({x, y - 4}, {x, y + 4}, 0.6f), c, 1, 0.8f);
        } else {
            // The radius runs from 1.2 to about 2.6 pixels, as size is at most 0.93 here.
            p.light({x, y}, 1.2f + size * 1.5f, c, 1.0f);
        }
    }
}

// A gas giant with soft bands, lit from the sun's side, and a tilted ring.
void paintPlanet(Painter& p, const Scene& s) {
    const Point c = s.planet;
    const float r = s.planetRadius;
    const float tilt = -0.35f; // radians of the ring plane
    // Builds half of the ring as a mask. The far half is filled before the disc and the near half
    // after it, so the planet hides one and the other crosses in front.
    auto ringMask = [&](bool front) {
        Mask ring = p.emptyMask();
        for (int y = static_cast<int>(c.y - r * 2); y < static_cast<int>(c.y + r * 2); ++y) {
            for (int x = static_cast<int>(c.x - r * 2.2f); x < static_cast<int>(c.x + r * 2.2f); ++x) {
                // The box may reach off the canvas, and the mask has no room there: in NIGHTFALL
                // it starts at x = 190 - 96 * 2.2, about -21.
                if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) {
                    continue;
                }
                const float dx = static_cast<float>(x) + 0.5f - c.x;
                const float dy = static_cast<float>(y) + 0.5f - c.y;
                // Turns the offset into the ring's own axes, u along its long axis and v across
                // it.
                const float u = dx * std::cos(tilt) + dy * std::sin(tilt);
                // Dividing by 0.22 undoes the foreshortening, so the flattened ring becomes a
                // circle and d is a plain distance in planet radii.
                const float v = (-dx * std::sin(tilt) + dy * std::cos(tilt)) / 0.22f;
                const float d = std::sqrt(u * u + v * v) / r;
                // Positive v is the lower side on screen, as y grows downwards, and counts as the
                // front. The ring spans 1.3 to 2.0 planet radii.
                if ((v > 0.0f) != front || d < 1.3f || d > 2.0f) {
                    continue;
                }
                // Coverage swings between 0.2 and 1 with distance, which draws about four and a
                // half grooves across the ring.
                const float grooves = 0.6f + 0.4f * std::sin(d * 40.0f);
                // Both rims fade over an eighth of a planet radius, since a factor of 8 reaches 1
                // after 0.125.
                ring[static_cast<size_t>(y * SCREEN_WIDTH + x)] =
                    grooves * clamp01((2.0f - d) * 8.0f) * clamp01((d - 1.3f) * 8.0f);
            }
        }
        return ring;
    };
    const Colour ringColour = Painter::withAlpha(Painter::mix(Painter::hex(s.planetLit), WHITE, 0.2f), 0.55f);
    p.fill(ringMask(false), ringColour);
    const Mask disc = p.ellipse(c, r, r);
    // Added before the surface, which then replaces it inside the disc, so just the halo outside
    // remains.
    p.glow(disc, Painter::hex(s.planetLit), 6, 0.25f);
    for (int y = static_cast<int>(c.y - r); y <= static_cast<int>(c.y + r); ++y) {
        for (int x = static_cast<int>(c.x - r); x <= static_cast<int>(c.x + r); ++x) {
            if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) {
                continue;
            }
            // Reusing the ellipse's coverage as the mixing weight gives the shaded planet the same
            // smooth edge as a plain fill.
            const float coverage = disc[static_cast<size_t>(y * SCREEN_WIDTH + x)];
            if (coverage <= 0.0f) {
                continue;
            }
            const float dx = (static_cast<float>(x) + 0.5f - c.x) / r;
            const float dy = (static_cast<float>(y) + 0.5f - c.y) / r;
            // Nine radians per planet radius make the bands; the noise, finer in y than in x,
            // makes their borders ragged.
            const float band =
                std::sin(dy * 9.0f + Painter::fractal(dx * 3.0f, dy * 12.0f, 3, s.seed + 3) * 2.5f);
            // The share of the second colour runs from 0.05 to 0.65, so neither colour takes over
            // completely.
            const Colour surface =
                Painter::mix(Painter::hex(s.planetLit), Painter::hex(0x9A6A8A), 0.35f + 0.3f * band);
            // The sphere's height towards the viewer, 1 at the centre and 0 at the rim. Edge
            // pixels can lie just outside the unit circle, where the root of a negative number
            // would give NaN; max prevents that.
            const float nz = std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
            const float lightness = clamp01(0.15f + 0.85f * (dx * 0.55f + dy * 0.45f + nz * 0.6f));
            const Colour shaded = Painter::mix(Painter::hex(s.planetDark), surface, lightness);
            p.setPixel(x, y, Painter::mix(p.getPixel(x, y), shaded, coverage));
        }
    }
    p.fill(ringMask(true), ringColour);
}

// Lays a wide light first, then the disc from pale top to the sun's own colour, then a close glow
// over it. The dunes come later and cover the foot: in DUSK the disc spans y 424 to 492 while the
// far crest averages 474.
void paintSun(Painter& p, const Scene& s) {
    p.light(s.sun, s.sunRadius * 6.0f, Painter::withAlpha(Painter::hex(s.sunColour), 0.35f * s.sunGlow),
            2.0f);
    const Mask disc = p.ellipse(s.sun, s.sunRadius, s.sunRadius);
    p.fillLinear(disc, {s.sun.x, s.sun.y - s.sunRadius}, Painter::hex(0xFFFBE8),
                 {s.sun.x, s.sun.y + s.sunRadius}, Painter::hex(s.sunColour));
    p.glow(disc, Painter::hex(s.sunColour), 8, 0.6f * s.sunGlow);
}

// Returns the crest's y at column x: a long wave, a shorter one of half the height, and noise
// worth up to 0.4 of the swell either way. The result stays within 1.9 swells of baseY, or 57
// pixels for the nearest range in DUSK. The makers of menu and loading screen call it too, to find
// the ground for the outpost, so `layer` must be the index of `d` in the scene.
float crest(const Scene& s, const DuneRange& d, int layer, float x) {
    const float phase = static_cast<float>(layer) * 1.7f + static_cast<float>(s.seed);
    return d.baseY + d.swell * std::sin(x / d.waveScale + phase) +
           d.swell * 0.5f * std::sin(x / (d.waveScale * 0.37f) + phase * 2.3f) +
           d.swell * 0.8f *
               (Painter::fractal(x / 90.0f, static_cast<float>(layer) * 7.0f, 3, s.seed + 9) - 0.5f);
}

// Dunes are lit on the faces turned to the sun and darken with depth below their crest.
void paintDunes(Painter& p, const Scene& s) {
    // From far to near, since each range paints down to the bottom of the canvas and relies on the
    // next to cover it.
    for (int layer = 0; layer < 3; ++layer) {
        const DuneRange& d = s.dunes[layer];
        const Colour lit = Painter::hex(d.lit);
        const Colour body = Painter::hex(d.body);
        const Colour deep = Painter::hex(d.deep);
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const float fx = static_cast<float>(x) + 0.5f;
            const float top = crest(s, d, layer, fx);
            const float slope = crest(s, d, layer, fx + 1.0f) - crest(s, d, layer, fx - 1.0f);
            // Faces turned towards the sun catch its light; straight below it nothing is lit.
            const float towardsSun = slope * std::tanh((fx - s.sun.x) / 160.0f);
            const float litness = clamp01(0.5f + towardsSun * 0.6f);
            // Starts at the row the crest passes through; max keeps the row on the canvas should a
            // crest rise above it.
            for (int y = std::max(0, static_cast<int>(top)); y < SCREEN_HEIGHT; ++y) {
                // Grows from 0 at the crest to 1 at 90 pixels below it.
                const float depth = (static_cast<float>(y) - top) / 90.0f;
                // Wavy sand lines of 6 percent brightness, on the nearest range alone; noise bends
                // them so that they do not look ruled.
                const float ripple =
                    layer == 2 ? 0.06f * std::sin(fx * 0.09f + static_cast<float>(y) * 0.45f +
                                                  Painter::fractal(fx / 40.0f, static_cast<float>(y) / 20.0f,
                                                                   2, s.seed + 5) *
                                                      6.0f)
                               : 0.0f;
                // The lit colour is gone 60 pixels below the crest and the deep one complete at
                // 90. At 30 pixels, depth is 1/3: the lit share is halved and a third of the deep
                // colour is mixed in.
                Colour c = Painter::mix(Painter::mix(body, lit, litness * clamp01(1.0f - depth * 1.5f)), deep,
                                        clamp01(depth));
                c = {c.r * (1.0f + ripple), c.g * (1.0f + ripple), c.b * (1.0f + ripple), 1.0f};
                // Smooths the crest line by how much of the row lies below it. With top = 480.3,
                // row 480 gets 0.7 and the rows beneath get 1.
                const float edge = clamp01(static_cast<float>(y) + 1.0f - top);
                p.setPixel(x, y, Painter::mix(p.getPixel(x, y), c, edge));
            }
        }
    }
}

// Back to front: the sky overwrites the canvas, and the dunes go last to hide whatever reaches
// below the crest line.
void paintScene(Painter& p, const Scene& s) {
    paintSky(p, s);
    paintStars(p, s);
    paintPlanet(p, s);
    paintSun(p, s);
    paintDunes(p, s);
}

// The outpost seen from afar: a dark silhouette on a crest with lit windows and its shield.
void paintOutpost(Painter& p, Point foot, float scale) {
    // Outlines are given in outpost units with the origin at the foot and negative y upwards; this
    // scales them and moves them into place.
    const auto at = [&](const std::vector<Point>& outline) {
        return p.polygon(Painter::placed(outline, foot, scale, 0.0f));
    };
    Mask body = at({{-66, 0}, {-62, -14}, {-66, -24}, {-38, -48}, {38, -48}, {66, -24}, {62, -14}, {66, 0}});
    Painter::unite(body, at({{-18, -48}, {18, -48}, {12, -62}, {-12, -62}}));
    // Ellipses and lines do not pass through `at`, so here the scale and the foot are applied by
    // hand.
    Painter::unite(body, p.ellipse({foot.x, foot.y - 66 * scale}, 12 * scale, 10 * scale));
    Painter::unite(body, p.line({foot.x + 2 * scale, foot.y - 70 * scale},
                                {foot.x + 20 * scale, foot.y - 98 * scale}, 5 * scale));
    Painter::unite(body, p.line({foot.x - 46 * scale, foot.y - 48 * scale},
                                {foot.x - 46 * scale, foot.y - 74 * scale}, 2.5f * scale));
    // The shield is a full circle around the foot, with everything below the ground line cut away
    // to leave a half dome.
    Mask dome = p.ellipse({foot.x, foot.y}, 96 * scale, 96 * scale);
    Painter::cut(dome, p.rectangle(0, foot.y, SCREEN_WIDTH, SCREEN_HEIGHT));
    p.fill(dome, Painter::withAlpha(CYAN, 0.07f));
    Mask domeEdge = dome;
    // Cutting a circle 3 units smaller leaves just the thin shell to glow, about 2 pixels thick at
    // scale 0.7.
    Painter::cut(domeEdge, p.ellipse({foot.x, foot.y}, 93 * scale, 93 * scale));
    p.glow(domeEdge, CYAN, 2, 0.5f);
    // Filled after the shield so that its tint stays behind the dark building; the rim then picks
    // the outline out against the dunes.
    p.fill(body, Painter::hex(0x160C12));
    p.rim(body, Painter::hex(0xFF9A50, 0.6f), 1);
    // Six windows, 14, 28 and 42 units to either side of the middle, where there is none.
    for (int w = -3; w <= 3; ++w) {
        if (w == 0) {
            continue;
        }
        const Mask pane =
            at({{w * 14.0f - 4, -30}, {w * 14.0f + 4, -30}, {w * 14.0f + 4, -26}, {w * 14.0f - 4, -26}});
        // The halo goes first, so that the pane's own flat colour lies on top of it.
        p.glow(pane, CYAN, 2, 0.9f);
        p.fill(pane, Painter::hex(0xC8FCFF));
    }
    // A red lamp just above the tip of the mast. Its radius is in pixels and does not follow the
    // scale.
    p.light({foot.x - 46 * scale, foot.y - 76 * scale}, 6.0f, Painter::hex(0xFF3030), 1.5f);
}

// Enemy craft in the distance: dark darts with burning engines and a faint trail.
void paintRaider(Painter& p, Point nose, float size, float degrees, Colour engine) {
    // With y growing downwards the angle turns clockwise: 150 degrees heads left and somewhat
    // down.
    const float r = degrees * PI / 180.0f;
    // The tail lies 1.4 sizes behind the nose, level with the wing tips of the outline below. The
    // trail runs on to 9 sizes, or 108 pixels for a craft of size 12.
    const Point back = {nose.x - std::cos(r) * size * 1.4f, nose.y - std::sin(r) * size * 1.4f};
    const Point trailEnd = {nose.x - std::cos(r) * size * 9.0f, nose.y - std::sin(r) * size * 9.0f};
    // Trail and engine light come before the hull, so the dark craft covers where they begin.
    p.fillLinear(p.line(back, trailEnd, size * 0.35f), back, Painter::withAlpha(engine, 0.35f), trailEnd,
                 Painter::withAlpha(engine, 0.0f));
    p.light(back, size * 1.2f, engine, 1.5f);
    // The outline has its nose at the origin and points to +x, so placing it at `nose` and turning
    // it by `degrees` matches the heading used for the trail.
    const Mask craft =
        p.polygon(Painter::placed({{0, 0}, {-1.4f, -0.7f}, {-1.1f, 0}, {-1.4f, 0.7f}}, nose, size, degrees));
    p.fill(craft, Painter::hex(0x120A14));
    p.rim(craft, Painter::withAlpha(engine, 0.7f), 1);
}

// ---------------------------------------------------------------------------------------
// The title lettering: warm metal letters with a dark outline and a glow, over a cyan line.

struct TitleStyle {
    int size;      // pixels
    float spacing; // pixels between letters
    // The upper half runs from top to middle and the lower half on to bottom; outline surrounds
    // the letters and glow lies behind them.
    Colour top, middle, bottom, outline, glow;
};
const TitleStyle TITLE_MAIN = {120,
                               4.0f,
                               Painter::hex(0xFFF4D0),
                               Painter::hex(0xFFA838),
                               Painter::hex(0xB0280C),
                               Painter::hex(0x1A0806),
                               Painter::hex(0xFF7A28)};
const TitleStyle TITLE_SUB = {50,
                              22.0f,
                              Painter::hex(0xF0FEFF),
                              Painter::hex(0x8AF0FF),
                              Painter::hex(0x1E8CB4),
                              Painter::hex(0x040A14),
                              CYAN};

// Returns false when the font cannot be read.
bool paintTitleLine(Painter& p, const std::string& font, const std::string& text, Point topCentre,
                    const TitleStyle& style) {
    const Mask letters = p.text(font, style.size, text, topCentre, style.spacing);
    if (letters.empty()) {
        return false;
    }
    // The blur spreads the letters outwards, and multiplying by 4 makes anything from a quarter of
    // full coverage solid. That leaves a slightly fatter copy of the letters with a soft edge.
    Mask outline = p.blurred(letters, 2);
    for (float& v : outline) {
        v = clamp01(v * 4.0f);
    }
    // Glow, then outline, then letters: the outline dims the light added over it and gives the
    // bright metal a dark ground.
    p.glow(outline, style.glow, 10, 0.7f);
    p.fill(outline, Painter::withAlpha(style.outline, 0.9f));
    const Painter::RowSpan rows = p.rowSpan(letters);
    const int top = rows.top;
    // The span's bottom is exclusive, so one less is the last painted row. The gradient is fitted
    // to the rows the letters really cover, not to the font's height.
    const int bottom = rows.bottom - 1;
    const float middle = (static_cast<float>(top) + static_cast<float>(bottom)) / 2.0f;
    Mask upper = letters;
    Painter::intersect(upper, p.rectangle(0, 0, SCREEN_WIDTH, middle));
    Mask lower = letters;
    // Taking the lower half as what the upper one leaves ties the two to the same dividing line.
    Painter::cut(lower, upper);
    p.fillLinear(upper, {0, static_cast<float>(top)}, style.top, {0, middle}, style.middle);
    // Starts 40 percent of the way to the bottom colour instead of at the middle one. The sudden
    // step across the letters looks like a horizon mirrored in polished metal.
    p.fillLinear(lower, {0, middle}, Painter::mix(style.middle, style.bottom, 0.4f),
                 {0, static_cast<float>(bottom)}, style.bottom);
    p.bevel(letters, 3, {-0.6f, -1.0f}, 0.5f, 0.4f);
    p.rim(letters, Painter::withAlpha(WHITE, 0.5f), 1);
    return true;
}

// ---------------------------------------------------------------------------------------
// Panels: dark glass plates with a glowing edge, the frame of every text on the screens.

struct PanelStyle {
    Colour fill;
    Colour edge;
    float chamfer; // pixels cut off the corners
};
// The fill is 80 percent opaque, so the landscape still shows faintly behind the text.
const PanelStyle GLASS = {Painter::hex(0x08061A, 0.8f), GOLD, 8.0f};

// An octagon: a rectangle with its corners cut at 45 degrees. The chamfer must not exceed half the
// shorter side, or the edges would cross.
Mask plate(const Painter& p, float x, float y, float w, float h, float chamfer) {
    return p.polygon({{x + chamfer, y},
                      {x + w - chamfer, y},
                      {x + w, y + chamfer},
                      {x + w, y + h - chamfer},
                      {x + w - chamfer, y + h},
                      {x + chamfer, y + h},
                      {x, y + h - chamfer},
                      {x, y + chamfer}});
}

// The glow also brightens the inside, so the dark fill follows to subdue it, and the rim comes
// last to stay crisp.
void panel(Painter& p, float x, float y, float w, float h, const PanelStyle& style) {
    const Mask m = plate(p, x, y, w, h, style.chamfer);
    p.glow(m, Painter::withAlpha(style.edge, 0.25f), 3, 0.4f);
    p.fill(m, style.fill);
    p.rim(m, Painter::withAlpha(style.edge, 0.8f), 1);
}

// A recessed slot: darker inside, lit on its lower edge, for bars and icons.
void well(Painter& p, float x, float y, float w, float h, Colour light) {
    const Mask m = p.rectangle(x, y, w, h);
    p.fillLinear(m, {0, y}, Painter::hex(0x020306), {0, y + h}, Painter::hex(0x10141C));
    // The bottom row catches the light and the top row lies in shadow, which makes the slot look
    // sunken. Shop and panel pass a box one pixel larger on each side than the icon or bar, so
    // these two rows stay outside it.
    p.fill(p.rectangle(x, y + h - 1, w, 1), Painter::withAlpha(light, 0.45f));
    p.fill(p.rectangle(x, y, w, 1), Painter::hex(0x000000, 0.8f));
}

// Brushed dark metal: the ground of the shop and the panel.
void metal(Painter& p, const Mask& area, Colour top, Colour bottom, float topY, float bottomY,
           std::uint32_t seed) {
    p.fillLinear(area, {0, topY}, top, {0, bottomY}, bottom);
    for (int y = 0; y < p.getHeight(); ++y) {
        for (int x = 0; x < p.getWidth(); ++x) {
            // Indexed by the painter's own width, so this works for the screens and for the
            // smaller panel alike, provided `area` was made by the same painter.
            const float coverage = area[static_cast<size_t>(y * p.getWidth() + x)];
            if (coverage <= 0.0f) {
                continue;
            }
            // The noise is 40 times as long in x as in y, which gives the horizontal scratches of
            // brushing.
            const float grain =
                Painter::fractal(static_cast<float>(x) / 60.0f, static_cast<float>(y) / 1.5f, 2, seed);
            const Colour c = p.getPixel(x, y);
            // Changes brightness by at most 9 percent either way, and by less on half-covered edge
            // pixels.
            const float f = 1.0f + (grain - 0.5f) * 0.18f * coverage;
            p.setPixel(x, y, {c.r * f, c.g * f, c.b * f, c.a});
        }
    }
}

// ---------------------------------------------------------------------------------------
// The screens.

// Where the game writes the menu (MenuLayout): rows of the menu font from the anchor, the page
// title two lines above it, up to the setup page's rows below it; above the title, the
// message's lines in the tiny font.
constexpr float MENU_X = MenuLayout::MENU_X;
constexpr float MENU_Y = MenuLayout::MENU_Y;
// The height of one row of the menu font; the exit plate in the shop is sized by it as well.
constexpr float MENU_LINE = FontCells::MENU.height;
// Used as a width in pixels, for the panel and for the divider.
constexpr float MENU_COLUMNS = MenuLayout::MESSAGE_WIDTH;
constexpr float MENU_ROWS = MenuLayout::SETUP_ROWS;
constexpr float MENU_TITLE_ROWS = MenuLayout::TITLE_ROWS_ABOVE;
// The pixels the message needs above the title: its lines in the tiny font plus the gap below
// them.
constexpr float MENU_MESSAGE =
    static_cast<float>(MenuLayout::MESSAGE_LINES * FontCells::TINY.height + MenuLayout::MESSAGE_GAP);
constexpr float MENU_MARGIN = 14.0f;
constexpr float MENU_MARGIN_RIGHT = 8.0f;  // the version number stands just right of the panel
constexpr float MENU_MARGIN_BOTTOM = 2.0f; // the last row's cell already ends in blank pixels

// Both start from a copy of the DUSK scene, which is painted once.
bool makeMenu(const std::string& dataDir, const std::string& font, Painter p) {
    // Asks the crest of the middle range for the ground at this column and sinks the outpost 3
    // pixels into it, so no sky shows under its flat base.
    paintOutpost(p, {470.0f, crest(DUSK, DUSK.dunes[1], 1, 470.0f) + 3.0f}, 0.7f);
    paintRaider(p, {620.0f, 330.0f}, 9.0f, 150.0f, Painter::hex(0xB8FF3C));
    paintRaider(p, {680.0f, 300.0f}, 7.0f, 155.0f, Painter::hex(0xB8FF3C));
    paintRaider(p, {760.0f, 260.0f}, 12.0f, 160.0f, Painter::hex(0xFF7A3C));
    // Without the font there are no letters, and the function leaves before saving, so no picture
    // without a title is written.
    if (!paintTitleLine(p, font, "MELANGE", {512.0f, 40.0f}, TITLE_MAIN) ||
        !paintTitleLine(p, font, "OUTPOST", {512.0f, 196.0f}, TITLE_SUB)) {
        return false;
    }
    // One rule on each side of the subtitle, white at 225 pixels from the centre and fading to
    // nothing at 330.
    for (float side : {-1.0f, 1.0f}) {
        const Point inner = {512.0f + side * 225.0f, 228.0f};
        const Point outer = {512.0f + side * 330.0f, 228.0f};
        const Mask rule = p.line(inner, outer, 2.0f);
        p.glow(rule, CYAN, 3, 0.8f);
        p.fillLinear(rule, inner, WHITE, outer, Painter::withAlpha(CYAN, 0.0f));
    }
    // Stacks upwards from the first row: the title's rows, the message, then half a margin.
    const float top = MENU_Y - MENU_TITLE_ROWS * MENU_LINE - MENU_MESSAGE - MENU_MARGIN * 0.5f;
    const float bottom = MENU_Y + MENU_ROWS * MENU_LINE + MENU_MARGIN_BOTTOM;
    // The left margin is added to the width because the panel starts that far before MENU_X. Its
    // right edge therefore lands at MENU_X + MENU_COLUMNS + 8.
    panel(p, MENU_X - MENU_MARGIN, top, MENU_COLUMNS + MENU_MARGIN + MENU_MARGIN_RIGHT, bottom - top, GLASS);
    // Half a row above the first menu row, in the space between the page title and the entries.
    const Mask divider =
        p.line({MENU_X, MENU_Y - MENU_LINE * 0.5f}, {MENU_X + MENU_COLUMNS, MENU_Y - MENU_LINE * 0.5f}, 1.0f);
    p.fill(divider, Painter::withAlpha(GOLD, 0.5f));
    return p.save(dataDir + PackFiles::MENU_PICTURE);
}

// The loading gauge: a glass panel holding a recessed slot a little larger than the box the
// game fills its bar in, and a line below it for the text (ScreenLayout's LOADING_).
constexpr float GAUGE_X = 262.0f;
constexpr float GAUGE_Y = 634.0f;
constexpr float GAUGE_WIDTH = 500.0f;
constexpr float GAUGE_HEIGHT = 62.0f;
constexpr float GAUGE_SLOT_MARGIN = 2.0f; // pixels of slot around the bar
constexpr float GAUGE_SLOT_X = ScreenLayout::LOADING_BAR_X - GAUGE_SLOT_MARGIN;
constexpr float GAUGE_SLOT_Y = ScreenLayout::LOADING_BAR_Y - GAUGE_SLOT_MARGIN;
// The margin counts twice, once for each side, as the slot's corner has already moved out by one
// margin.
constexpr float GAUGE_SLOT_WIDTH = ScreenLayout::LOADING_BAR_WIDTH + 2 * GAUGE_SLOT_MARGIN;
constexpr float GAUGE_SLOT_HEIGHT = ScreenLayout::LOADING_BAR_HEIGHT + 2 * GAUGE_SLOT_MARGIN;

bool makeLoader(const std::string& dataDir, const std::string& font) {
    Painter p(SCREEN_WIDTH, SCREEN_HEIGHT);
    paintScene(p, NIGHTFALL);
    paintOutpost(p, {560.0f, crest(NIGHTFALL, NIGHTFALL.dunes[1], 1, 560.0f) + 3.0f}, 0.8f);
    panel(p, GAUGE_X, GAUGE_Y, GAUGE_WIDTH, GAUGE_HEIGHT, GLASS);
    well(p, GAUGE_SLOT_X, GAUGE_SLOT_Y, GAUGE_SLOT_WIDTH, GAUGE_SLOT_HEIGHT, GOLD);
    // The menu's two styles at smaller sizes and tighter spacing, sharing their colours so that
    // both screens match.
    const TitleStyle small = {
        72, 3.0f, TITLE_MAIN.top, TITLE_MAIN.middle, TITLE_MAIN.bottom, TITLE_MAIN.outline, TITLE_MAIN.glow};
    const TitleStyle tag = {
        30, 14.0f, TITLE_SUB.top, TITLE_SUB.middle, TITLE_SUB.bottom, TITLE_SUB.outline, TITLE_SUB.glow};
    if (!paintTitleLine(p, font, "MELANGE", {512.0f, 250.0f}, small) ||
        !paintTitleLine(p, font, "OUTPOST", {512.0f, 336.0f}, tag)) {
        // As in the menu, a font that cannot be read ends the work before anything is saved.
        return false;
    }
    return p.save(dataDir + PackFiles::LOADER_PICTURE);
}

// The shop (ShopLayout): the catalogue's cells from the top left, the weapons' first; every
// plate spans from PLATE_TOP pixels into its cell to as far into the cell below, its name in a
// band at its top, its icon in a well, its price line on a dark band. The inventory's plate
// holds a slot per entry, the exit a plate of its own; the panel covers the screen's bottom.
constexpr float CELL_WIDTH = ShopLayout::CELL_WIDTH;
constexpr float CELL_HEIGHT = ShopLayout::CELL_HEIGHT;
constexpr float PLATE_TOP = ShopLayout::PLATE_TOP;
// The band for the name, measured from the plate's top edge.
constexpr float NAME_HEIGHT = 21.0f;
constexpr float ICON_X = ShopLayout::ICON_X;
constexpr float ICON_Y = ShopLayout::ICON_Y;
constexpr float ICON_SIZE = IconFrames::SIZE;
constexpr float PRICE_Y = ShopLayout::PRICE_Y;
constexpr float INVENTORY_X = ShopLayout::INVENTORY_X;
constexpr float INVENTORY_Y = ShopLayout::INVENTORY_Y;
constexpr float ENTRY_X = ShopLayout::ENTRY_TEXT_X;
constexpr float ENTRY_STEP = ShopLayout::ENTRY_WIDTH;
constexpr float ENTRY_NAME_Y = ShopLayout::ENTRY_NAME_Y;
constexpr float ENTRY_ICON_Y = ShopLayout::ENTRY_ICON_Y;
constexpr float CHOICES_Y = ShopLayout::ENTRY_CHOICES_Y;
constexpr float EXIT_Y = ShopLayout::EXIT_Y;
constexpr float PANEL_TOP = ScreenLayout::PANEL_TOP;

bool makeShop(const std::string& dataDir, Painter p) {
    // Behind the counters the dusk outside shows dimly through the hall's windows.
    p.fill(p.rectangle(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), Painter::hex(0x0A0612, 0.72f));
    // Message line.
    const Mask banner = p.rectangle(0, 0, SCREEN_WIDTH, PLATE_TOP);
    // A darker strip behind the message, as wide as the screen, closed by a gold line on its last
    // row.
    p.fill(banner, Painter::hex(0x000000, 0.55f));
    p.fill(p.rectangle(0, PLATE_TOP - 1, SCREEN_WIDTH, 1), Painter::withAlpha(GOLD, 0.6f));
    for (int cell = 0; cell < ShopLayout::CELLS; ++cell) {
        const float cx = static_cast<float>(ShopLayout::cellX(cell));
        const float cy = static_cast<float>(ShopLayout::cellY(cell));
        // The cells of the weapons come first in the catalogue, so the index alone tells orange
        // plates from cyan ones.
        const Colour accent = cell < Catalogue::WEAPONS ? Painter::hex(0xFFA040) : CYAN;
        const float top = cy + PLATE_TOP + 1.0f;
        // Inset by 2 pixels at each side and 2 pixels shorter than a cell, which leaves narrow
        // gaps between neighbouring plates.
        const Mask m = plate(p, cx + 2, top, CELL_WIDTH - 4, CELL_HEIGHT - 2, 6.0f);
        // The cell's number goes into the seed, so the grain differs from plate to plate.
        metal(p, m, Painter::hex(0x2E3242, 0.9f), Painter::hex(0x12141C, 0.94f), top, top + CELL_HEIGHT,
              43 + static_cast<std::uint32_t>(cell));
        // Starting from the plate's own mask keeps the cut corners; a plain rectangle would spill
        // over them. The price band is made the same way.
        Mask header = m;
        Painter::intersect(header, p.rectangle(cx, top, CELL_WIDTH, NAME_HEIGHT));
        p.fillLinear(header, {0, top}, Painter::withAlpha(accent, 0.32f), {0, top + NAME_HEIGHT},
                     Painter::withAlpha(accent, 0.08f));
        p.fill(p.rectangle(cx + 4, top + NAME_HEIGHT - 1, CELL_WIDTH - 8, 1),
               Painter::withAlpha(accent, 0.6f));
        Mask price = m;
        Painter::intersect(price, p.rectangle(cx, cy + PRICE_Y - 1, CELL_WIDTH, 26));
        p.fill(price, Painter::hex(0x000000, 0.35f));
        // Drawn after the bands, which would otherwise dull the glowing edge where they meet it.
        p.rim(m, Painter::withAlpha(accent, 0.7f), 1);
        well(p, cx + ICON_X - 1, cy + ICON_Y - 1, ICON_SIZE + 2, ICON_SIZE + 2, accent);
    }
    // Inventory area, then the exit.
    const float inventoryWidth = SCREEN_WIDTH - INVENTORY_X - 2;
    // The plate ends 2 pixels before the screen's right edge: INVENTORY_X + 2 plus the width
    // SCREEN_WIDTH - INVENTORY_X - 4.
    const Mask store =
        plate(p, INVENTORY_X + 2, INVENTORY_Y, inventoryWidth - 2, PANEL_TOP - INVENTORY_Y - 6, 8.0f);
    metal(p, store, Painter::hex(0x242232, 0.9f), Painter::hex(0x100E16, 0.94f), INVENTORY_Y, PANEL_TOP, 61);
    p.rim(store, Painter::withAlpha(GOLD, 0.7f), 1);
    p.fill(p.rectangle(INVENTORY_X + 8, ENTRY_NAME_Y - 2, inventoryWidth - 14, 1),
           Painter::withAlpha(GOLD, 0.5f));
    for (int entry = 0; entry < ShopLayout::ENTRIES; ++entry) {
        const float x = ENTRY_X + ENTRY_STEP * static_cast<float>(entry);
        // A slot is 3 pixels narrower than the step, which separates it from the next, and ends 4
        // pixels above the bottom of the plate around it.
        const Mask slot = plate(p, x, ENTRY_NAME_Y, ENTRY_STEP - 3, PANEL_TOP - ENTRY_NAME_Y - 10, 5.0f);
        p.fill(slot, Painter::hex(0x000000, 0.3f));
        p.rim(slot, Painter::withAlpha(GOLD, 0.35f), 1);
        well(p, x + 3, ENTRY_ICON_Y - 1, ICON_SIZE + 2, ICON_SIZE + 2, GOLD);
        p.fill(p.rectangle(x + 4, CHOICES_Y - 4, ENTRY_STEP - 11, 1), Painter::withAlpha(GOLD, 0.3f));
    }
    // Surrounds one row of the menu font with 3 pixels above and 3 below.
    const Mask exit = plate(p, 2, EXIT_Y - 3, CELL_WIDTH - 4, MENU_LINE + 6, 6.0f);
    p.fill(exit, Painter::hex(0x3A0E10, 0.8f));
    p.rim(exit, Painter::hex(0xFF6040, 0.8f), 1);
    // Opaque black over the part of the landscape that lies below the panel's top edge.
    p.fill(p.rectangle(0, PANEL_TOP, SCREEN_WIDTH, SCREEN_HEIGHT - PANEL_TOP), Painter::hex(0x000000));
    return p.save(dataDir + PackFiles::SHOP_PICTURE);
}

// The instrument panel (PanelLayout), drawn at the bottom of the play screen. The game writes
// its texts in rows of the panel font and fills the bars, the icons' places and the radar box;
// the picture gives each a well, a label or a screen.
constexpr int OSD_WIDTH = PanelLayout::WIDTH;
constexpr int OSD_HEIGHT = PanelLayout::HEIGHT;
constexpr float BAR_X = PanelLayout::BAR_LEFT;
constexpr float BAR_HEIGHT = PanelLayout::BAR_HEIGHT;
// Tops, widths and BAR_COLOURS share one index, in the order hull, shield, cargo; change them
// together.
constexpr float BAR_TOPS[] = {PanelLayout::HULL_BAR_TOP, PanelLayout::SHIELD_BAR_TOP,
                              PanelLayout::CARGO_BAR_TOP};
constexpr float BAR_WIDTHS[] = {PanelLayout::HULL_BAR_WIDTH, PanelLayout::SHIELD_BAR_WIDTH,
                                PanelLayout::CARGO_BAR_WIDTH};
constexpr Point MISSILE_BAR = {PanelLayout::MISSILE_BAR_LEFT, PanelLayout::MISSILE_BAR_TOP};
constexpr float MISSILE_BAR_WIDTH = PanelLayout::MISSILE_BAR_WIDTH;
constexpr Point RADAR = {PanelLayout::RADAR_LEFT, PanelLayout::RADAR_TOP};
constexpr float RADAR_WIDTH = PanelLayout::RADAR_WIDTH;
constexpr float RADAR_HEIGHT = PanelLayout::RADAR_HEIGHT;
constexpr float CANNON_ICONS[] = {PanelLayout::ICON_X1, PanelLayout::ICON_X2};
constexpr float ICON_TOP = PanelLayout::ICON_TOP;
// A cannon read-out's label stands this far left of its figure's column, a scanner's this far.
constexpr float CANNON_LABEL_GAP = 24.0f;
constexpr float SCANNER_LABEL_GAP = 22.0f;
constexpr float ROTATION_LABELS[] = {PanelLayout::COL_ROTATION1 - CANNON_LABEL_GAP,
                                     PanelLayout::COL_ROTATION2 - CANNON_LABEL_GAP};
constexpr float TARGETTING_LABELS[] = {PanelLayout::COL_TARGETTING1 - CANNON_LABEL_GAP,
                                       PanelLayout::COL_TARGETTING2 - CANNON_LABEL_GAP};
constexpr float SCANNER_LABEL_X = PanelLayout::COL_SCANNERS - SCANNER_LABEL_GAP;
// The grooves between the panel's sections: a little left of the cannons' names and the radar,
// and just left of the scanners' labels.
constexpr float SECTION_GAP = 5.0f;
// The x of each groove's dark column; its light column stands one pixel to the right.
constexpr float SECTION_EDGES[] = {PanelLayout::COL_CANNON1 - SECTION_GAP,
                                   PanelLayout::COL_CANNON2 - SECTION_GAP,
                                   PanelLayout::RADAR_LEFT - SECTION_GAP, SCANNER_LABEL_X - 1.0f};
constexpr float ROW_STEP = FontCells::PANEL.height + PanelLayout::ROW_GAP;
// Four rows, each one panel font height plus the gap below the last. The scanners' labels use all
// four.
constexpr float ROW_TOPS[] = {PanelLayout::TEXT_TOP, PanelLayout::TEXT_TOP + ROW_STEP,
                              PanelLayout::TEXT_TOP + 2 * ROW_STEP, PanelLayout::TEXT_TOP + 3 * ROW_STEP};
constexpr Colour BAR_COLOURS[] = {Painter::hex(0x00C800), Painter::hex(0x00C800), Painter::hex(0xB40000)};
constexpr Colour MISSILE_BLUE = Painter::hex(0x3050FF);
constexpr Colour LABEL = Painter::hex(0xB8E8F0);

// The small pictures that label the panel's read-outs, each in a 20 x 18 box.
enum class Label { Hull, Shield, Cargo, Missile, Rotation, Sight, Radar, Count, Health };

// Builds each symbol as a single mask around the box's centre, adding and cutting shapes, and
// colours it once at the end, so overlapping parts do not show.
void paintLabel(Painter& p, Label label, Point at) {
    const Point c = {at.x + 10.0f, at.y + 9.0f};
    // Stays blank unless a case below replaces it.
    Mask m = p.emptyMask();
    switch (label) {
    case Label::Hull:
        m = p.polygon({{c.x - 7, c.y - 5}, {c.x + 7, c.y - 5}, {c.x + 8, c.y + 6}, {c.x - 8, c.y + 6}});
        // Cuts a slot out of the plate, through which the metal behind shows.
        Painter::cut(m, p.rectangle(c.x - 4, c.y - 1, 8, 3));
        break;
    case Label::Shield:
        m = p.polygon(
            {{c.x - 6, c.y - 7}, {c.x + 6, c.y - 7}, {c.x + 6, c.y + 1}, {c.x, c.y + 8}, {c.x - 6, c.y + 1}});
        // Cutting a smaller shield from the larger one leaves just its outline.
        Painter::cut(
            m, p.polygon(
                   {{c.x - 3, c.y - 4}, {c.x + 3, c.y - 4}, {c.x + 3, c.y}, {c.x, c.y + 4}, {c.x - 3, c.y}}));
        break;
    case Label::Cargo:
        m = p.polygon({{c.x, c.y - 8}, {c.x + 6, c.y + 2}, {c.x, c.y + 8}, {c.x - 6, c.y + 2}});
        break;
    case Label::Missile:
        m = p.polygon({{c.x + 9, c.y},
                       {c.x + 4, c.y - 3},
                       {c.x - 6, c.y - 3},
                       {c.x - 9, c.y - 6},
                       {c.x - 9, c.y + 6},
                       {c.x - 6, c.y + 3},
                       {c.x + 4, c.y + 3}});
        break;
    case Label::Rotation:
        m = p.ellipse(c, 7.5f, 7.5f);
        // A ring: the smaller disc is cut from the larger. The wedge cut next opens a gap on its
        // right side, and the triangle added there becomes an arrowhead.
        Painter::cut(m, p.ellipse(c, 5.0f, 5.0f));
        Painter::cut(m, p.polygon({{c.x, c.y}, {c.x + 10, c.y - 2}, {c.x + 10, c.y + 10}}));
        Painter::unite(m, p.polygon({{c.x + 10, c.y - 3}, {c.x + 3, c.y - 2}, {c.x + 7, c.y + 4}}));
        break;
    case Label::Sight:
        m = p.ellipse(c, 7.0f, 7.0f);
        Painter::cut(m, p.ellipse(c, 5.0f, 5.0f));
        // The arms reach 9 pixels from the centre and so fill the full height of the 18 pixel box.
        Painter::unite(m, p.rectangle(c.x - 9, c.y - 0.75f, 18, 1.5f));
        Painter::unite(m, p.rectangle(c.x - 0.75f, c.y - 9, 1.5f, 18));
        break;
    case Label::Radar:
        m = p.ellipse({c.x - 2, c.y + 1}, 7.0f, 7.0f);
        // A disc of the same size, shifted 2 pixels up and left, leaves a crescent for the dish; a
        // rod with a knob at its end is added to it.
        Painter::cut(m, p.ellipse({c.x - 4, c.y - 1}, 7.0f, 7.0f));
        Painter::unite(m, p.line({c.x - 2, c.y + 1}, {c.x + 6, c.y - 7}, 1.5f));
        Painter::unite(m, p.ellipse({c.x + 6, c.y - 7}, 2.0f, 2.0f));
        break;
    case Label::Count:
        m = p.polygon({{c.x + 9, c.y},
                       {c.x - 2, c.y - 6},
                       {c.x - 8, c.y - 7},
                       {c.x - 4, c.y},
                       {c.x - 8, c.y + 7},
                       {c.x - 2, c.y + 6}});
        break;
    case Label::Health:
        m = p.rectangle(c.x - 7, c.y - 2.5f, 14, 5);
        Painter::unite(m, p.rectangle(c.x - 2.5f, c.y - 7, 5, 14));
        break;
    }
    // Cargo and missile get a warm tint that sets them apart from the pale blue of the other
    // read-outs.
    const bool danger = label == Label::Cargo || label == Label::Missile;
    const Colour tint = danger ? Painter::hex(0xFFB060) : LABEL;
    p.glow(m, tint, 2, 0.4f);
    p.fill(m, tint);
}

// Works on a canvas of the panel's own size, in coordinates that start at the panel's top left
// corner. Helpers that assume a full screen, such as paintScene, cannot be used on it.
bool makeOsd(const std::string& dataDir) {
    Painter p(OSD_WIDTH, OSD_HEIGHT);
    const Mask all = p.rectangle(0, 0, OSD_WIDTH, OSD_HEIGHT);
    metal(p, all, Painter::hex(0x2A2A36), Painter::hex(0x101016), 0, OSD_HEIGHT, 71);
    // The top edge glows where the panel meets the world above it.
    p.fill(p.rectangle(0, 0, OSD_WIDTH, 2), Painter::withAlpha(CYAN, 0.7f));
    p.glow(p.rectangle(0, 0, OSD_WIDTH, 1), CYAN, 3, 0.5f);
    // A dark column with a light one beside it reads as an engraved groove; it stops 4 pixels
    // short of the panel's top and bottom.
    for (float x : SECTION_EDGES) {
        p.fill(p.rectangle(x, 4, 1, OSD_HEIGHT - 8), Painter::hex(0x000000, 0.7f));
        p.fill(p.rectangle(x + 1, 4, 1, OSD_HEIGHT - 8), Painter::hex(0x5A6070, 0.6f));
    }
    for (int bar = 0; bar < 3; ++bar) {
        // One pixel larger than the bar on each side, so the well's edge remains visible around a
        // full bar.
        well(p, BAR_X - 1, BAR_TOPS[bar] - 1, BAR_WIDTHS[bar] + 2, BAR_HEIGHT + 2, BAR_COLOURS[bar]);
    }
    well(p, MISSILE_BAR.x - 1, MISSILE_BAR.y - 1, MISSILE_BAR_WIDTH + 2, BAR_HEIGHT + 2, MISSILE_BLUE);
    paintLabel(p, Label::Hull, {3, BAR_TOPS[0]});
    paintLabel(p, Label::Shield, {3, BAR_TOPS[1]});
    paintLabel(p, Label::Cargo, {3, BAR_TOPS[2]});
    // The label box is 20 pixels wide, so this leaves 2 pixels between it and the bar.
    paintLabel(p, Label::Missile, {MISSILE_BAR.x - 22.0f, MISSILE_BAR.y});
    for (int cannon = 0; cannon < 2; ++cannon) {
        well(p, CANNON_ICONS[cannon] - 1, ICON_TOP - 1, ICON_SIZE + 2, ICON_SIZE + 2, CYAN);
        paintLabel(p, Label::Rotation, {ROTATION_LABELS[cannon], ROW_TOPS[1] - 2});
        paintLabel(p, Label::Sight, {TARGETTING_LABELS[cannon], ROW_TOPS[1] - 2});
    }
    // From the top row down; the shield symbol of the bars is used again for the last row.
    const Label scanners[] = {Label::Radar, Label::Count, Label::Health, Label::Shield};
    for (int row = 0; row < 4; ++row) {
        paintLabel(p, scanners[row], {SCANNER_LABEL_X, ROW_TOPS[row]});
    }
    // The radar screen shows through wherever the game draws no craft.
    const Mask screen = p.rectangle(RADAR.x, RADAR.y, RADAR_WIDTH, RADAR_HEIGHT);
    p.fillRadial(screen, {RADAR.x + RADAR_WIDTH / 2, RADAR.y + RADAR_HEIGHT / 2}, RADAR_WIDTH / 2,
                 Painter::hex(0x0A2A16), Painter::hex(0x020A06));
    // The grid lines are collected in one mask and filled once; filling them one by one would make
    // the crossings brighter than the lines.
    Mask grid = p.emptyMask();
    // Starts one step inside the left edge and stops before the right one, so no line falls on the
    // border.
    for (float gx = RADAR.x + 19.0f; gx < RADAR.x + RADAR_WIDTH; gx += 19.0f) {
        Painter::unite(grid, p.rectangle(gx, RADAR.y, 1, RADAR_HEIGHT));
    }
    for (float gy = RADAR.y + 22.0f; gy < RADAR.y + RADAR_HEIGHT; gy += 22.0f) {
        Painter::unite(grid, p.rectangle(RADAR.x, gy, RADAR_WIDTH, 1));
    }
    p.fill(grid, Painter::hex(0x30A050, 0.22f));
    Mask frame = p.rectangle(RADAR.x - 2, RADAR.y - 2, RADAR_WIDTH + 4, RADAR_HEIGHT + 4);
    // Cutting out the screen leaves a border 2 pixels wide and keeps the dark fill off the grid.
    Painter::cut(frame, screen);
    p.fill(frame, Painter::hex(0x05070A));
    // Lights the outermost row of the lower border.
    p.fill(p.rectangle(RADAR.x - 2, RADAR.y + RADAR_HEIGHT + 1, RADAR_WIDTH + 4, 1),
           Painter::hex(0x30A050, 0.5f));
    return p.save(dataDir + PackFiles::PANEL_PICTURE);
}

} // namespace

// The maker functions take their Painter by value, so what the menu draws on its copy of the dusk
// does not reach the shop. The chain stops at the first failure and returns false, leaving
// pictures saved before it in place. The loading screen comes first and needs the font, so with an
// unreadable font nothing is saved at all. File names are appended to dataDir as it stands, with
// no separator added.
bool ScreenMaker::makeAll(const std::string& dataDir, const std::string& titleFont) {
    Painter dusk(SCREEN_WIDTH, SCREEN_HEIGHT);
    paintScene(dusk, DUSK);
    return makeLoader(dataDir, titleFont) && makeMenu(dataDir, titleFont, dusk) && makeShop(dataDir, dusk) &&
           makeOsd(dataDir);
}

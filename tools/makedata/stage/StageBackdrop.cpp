/*
 * Paints the distance behind a stage in two pictures: a sky strip one pixel wide, and a far layer,
 * transparent where nothing stands, with a sky body, two ranges of hills and towers. The theme
 * supplies colours, shapes and seed, and skyAt() is the common source of sky colour, so hills,
 * moons and planet fade into the same gradient. The layer is built from back to front, and the
 * front range's outline then places the towers. Each random feature starts its own generator from
 * the theme's seed plus a fixed offset, so changing one leaves the others alone.
 */
#include "stage/StageBackdrop.h"

#include "Prng.h"
#include "stage/Silhouette.h"
#include "stage/StageLayout.h"
#include "stage/StageShading.h"
#include "stage/StageTheme.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
using Colour = Painter::Colour;
using Point = Painter::Point;

constexpr float PI = 3.14159265f;

// Heights of the sky's colour stops, pixels from the top of the screen; the horizon glow
// sits behind the hills and the ground.
constexpr float SKY_STOPS[5] = {0.0f, 190.0f, 370.0f, 480.0f, 575.0f};
// Below the horizon the strip darkens by this much towards the bottom edge.
constexpr float BELOW_HORIZON_DARKENING = 0.25f;
// The sky is drawn in soft bands: this many between the top and the horizon, each pulled
// this far towards one colour, and every other one a little brighter.
constexpr int SKY_BANDS = 16;
constexpr float BAND_PULL = 0.4f;
constexpr float BAND_LIFT = 0.012f;

// The two ranges of distant hills: the lowest row of their highest points, their height.
constexpr float BACK_RANGE_BASE = 500.0f;
constexpr float BACK_RANGE_HEIGHT = 150.0f;
constexpr float FRONT_RANGE_BASE = 585.0f;
constexpr float FRONT_RANGE_HEIGHT = 95.0f;
// The back range takes this much of the sky's colour, and fades into the horizon's
// haze this much at its foot.
constexpr float BACK_RANGE_MIST = 0.5f;
// The sky's share, which applies over the whole height of the range; BACK_RANGE_MIST is the haze
// at the foot.
constexpr float BACK_RANGE_AIR = 0.25f;
// The ridge line catches the sun by its slope, measured over this many pixels to each side;
// the hills' flanks are lit or shaded within this many pixels of open air.
constexpr int RANGE_SLOPE_REACH = 10;
constexpr int FLANK_REACH = 14;
// Mesas show the layers of their rock: about this long and thick, pixels, and this much
// lighter and darker.
constexpr float MESA_LAYER_LENGTH = 260.0f;
constexpr float MESA_LAYER_THICKNESS = 6.0f;
constexpr float MESA_BANDING = 0.22f;

// Sky bodies: size and place, in far-layer pixels. The far layer is seen from x 0 to
// about 1424; its middle (the camera's middle position) is at 712.
constexpr float MOON_RADIUS = 44.0f;
constexpr float SMALL_MOON_RADIUS = 17.0f;
constexpr float PLANET_RADIUS = 62.0f;
constexpr float SUN_RADIUS = 120.0f;
constexpr float SKY_BODY_HEIGHT = 150.0f;
constexpr float SUN_HEIGHT = 505.0f;
constexpr int STAR_COUNT = 150;
constexpr float STARS_LOWEST = 430.0f;

// Rock needles stand about this far apart, pixels.
constexpr float SPIRE_SPACING = 120.0f;

// Far towers: their width and height ranges, pixels.
constexpr float TOWER_MIN_WIDTH = 5.0f;
constexpr float TOWER_MAX_WIDTH = 11.0f;
constexpr float TOWER_MIN_HEIGHT = 55.0f;
constexpr float TOWER_MAX_HEIGHT = 140.0f;

// A polygon close to an ellipse turned by `degrees`.
std::vector<Point> turnedEllipse(Point centre, float rx, float ry, float degrees) {
    std::vector<Point> unit;
    constexpr int SIDES = 96;
    for (int i = 0; i < SIDES; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / SIDES;
        unit.push_back({rx * std::cos(a), ry * std::sin(a)});
    }
    return Painter::placed(unit, centre, 1.0f, degrees);
}
} // namespace

// Finds the two stops around y and eases between them. For y 280 they are 190 and 370, t is 0.5,
// and the colour lies midway between skyHigh and skyMiddle. Rows from 575 down return early, which
// also keeps the search inside the table: it ends at i = 3 at the latest.
Colour StageBackdrop::skyAt(float y) const {
    const Colour stops[5] = {Painter::hex(theme.skyTop), Painter::hex(theme.skyHigh),
                             Painter::hex(theme.skyMiddle), Painter::hex(theme.skyLow),
                             Painter::hex(theme.skyHorizon)};
    if (y >= SKY_STOPS[4]) {
        const float below = (y - SKY_STOPS[4]) / (StageLayout::SCREEN_HEIGHT - SKY_STOPS[4]);
        return StageShading::scaled(stops[4], 1.0f - BELOW_HORIZON_DARKENING * below);
    }
    int i = 0;
    while (y > SKY_STOPS[i + 1]) {
        ++i;
    }
    const float t = (y - SKY_STOPS[i]) / (SKY_STOPS[i + 1] - SKY_STOPS[i]);
    return Painter::mix(stops[i], stops[i + 1], StageShading::smoothstep(0.0f, 1.0f, t));
}

// Samples at pixel centres and bands only the rows above the horizon. A band is 575 / 16, about
// 35.9 pixels: row 100 has fy 100.5, falls in band 2, and is pulled towards the colour at that
// band's middle, y 89.8.
Painter StageBackdrop::paintSky() const {
    Painter strip(1, StageLayout::SCREEN_HEIGHT);
    const float bandHeight = SKY_STOPS[4] / SKY_BANDS;
    for (int y = 0; y < StageLayout::SCREEN_HEIGHT; ++y) {
        const float fy = static_cast<float>(y) + 0.5f;
        Colour c = skyAt(fy);
        if (fy < SKY_STOPS[4]) {
            const int band = static_cast<int>(fy / bandHeight);
            const Colour bandColour = skyAt((static_cast<float>(band) + 0.5f) * bandHeight);
            // Soften each band's edges over a few pixels.
            const float inBand = fy - static_cast<float>(band) * bandHeight;
            // Distance to the nearer edge of the band. The pull grows from nothing at the edge to
            // its full 0.4 six pixels in, so it causes no jump where two bands meet; only the
            // small lift or drop applied afterwards changes there.
            const float edge = std::min(inBand, bandHeight - inBand);
            const float pull = BAND_PULL * StageShading::smoothstep(0.0f, 6.0f, edge);
            c = Painter::mix(c, bandColour, pull);
            c = StageShading::scaled(c, 1.0f + (band % 2 == 0 ? BAND_LIFT : -BAND_LIFT));
        }
        strip.setPixel(0, y, c);
    }
    return strip;
}

// Paint order is depth order: each step covers what came before, so the sky body has to come first
// and the towers last.
Painter StageBackdrop::paintFarLayer() const {
    Painter layer(StageLayout::FAR_WIDTH, StageLayout::SCREEN_HEIGHT);
    paintSkyBody(layer);

    const Colour haze = Painter::hex(theme.farHaze);
    const Colour near = Painter::hex(theme.farNear);
    const Colour sun = Painter::hex(theme.sunLight);
    const Colour horizon = skyAt(SKY_STOPS[4]);

    const Silhouette back = range(BACK_RANGE_BASE, BACK_RANGE_HEIGHT, 1.0f, theme.seed + 11);
    layer.paste(back.paint(layer.getHeight(),
                           [&](int x, int y, float depth) {
                               const float fy = static_cast<float>(y);
                               // Seen through the evening air: partly the sky's colour, and
                               // lost in the horizon's haze at its foot.
                               Colour c = Painter::mix(haze, skyAt(fy), BACK_RANGE_AIR);
                               // The haze sets in at y 425, halfway up the range, and is full at
                               // 585, the front range's base: at y 505 it is half of 0.5, so a
                               // quarter.
                               c = Painter::mix(
                                   c, horizon,
                                   BACK_RANGE_MIST *
                                       StageShading::smoothstep(BACK_RANGE_BASE - BACK_RANGE_HEIGHT * 0.5f,
                                                                FRONT_RANGE_BASE, fy));
                               c = StageShading::scaled(c, rockLight(back, x, y));
                               if (depth < 2.0f) {
                                   c = Painter::mix(c, sun, 0.3f * (1.0f - depth / 2.0f));
                               }
                               return c;
                           }),
                0, 0);

    const Silhouette front = range(FRONT_RANGE_BASE, FRONT_RANGE_HEIGHT, 0.6f, theme.seed + 23);
    layer.paste(
        front.paint(layer.getHeight(),
                    [&](int x, int y, float depth) {
                        // The flat 0.65 equals 1 - 0.35, the darkening that the rows above reach
                        // at this edge, so the two parts join up apart from grain and flank light.
                        if (y >= StageLayout::PANEL_TOP) {
                            // Always hidden behind the ground and the panel.
                            return StageShading::scaled(near, 0.65f);
                        }
                        const float grain = Painter::fractal(static_cast<float>(x) / 9.0f,
                                                             static_cast<float>(y) / 9.0f, 3, theme.seed);
                        const float fall = StageShading::smoothstep(front.topAt(x), StageLayout::PANEL_TOP,
                                                                    static_cast<float>(y));
                        Colour c = StageShading::scaled(
                            near, (0.92f + 0.16f * grain) * (1.0f - 0.35f * fall) * rockLight(front, x, y));
                        if (depth < 3.0f) {
                            const float facing =
                                std::max(0.0f, StageShading::sunFacing(front.slopeAt(x, RANGE_SLOPE_REACH),
                                                                       -1.0f, theme.sunSide));
                            c = Painter::mix(c, sun, (0.25f + 0.45f * facing) * (1.0f - depth / 3.0f));
                        }
                        return c;
                    }),
        0, 0);
    paintTowers(layer, front);
    return layer;
}

float StageBackdrop::rockLight(const Silhouette& ridge, int x, int y) const {
    const float reach = static_cast<float>(FLANK_REACH);
    const float sunward =
        1.0f - static_cast<float>(ridge.airDistance(x, y, theme.sunSide, FLANK_REACH)) / reach;
    const float away =
        1.0f - static_cast<float>(ridge.airDistance(x, y, -theme.sunSide, FLANK_REACH)) / reach;
    float light = 1.0f + 0.2f * sunward - 0.18f * away;
    if (theme.farShape == StageTheme::FarShape::Mesas) {
        // Noise stretched far along x reads as layers of rock.
        const float layers =
            Painter::fractal(static_cast<float>(x) / MESA_LAYER_LENGTH,
                             static_cast<float>(y) / MESA_LAYER_THICKNESS, 3, theme.seed + 29);
        light *= 1.0f + MESA_BANDING * (layers - 0.5f);
    }
    return light;
}

// Gives each column a rise, roughly 0 to 1, then turns it into a y; up is towards smaller y, hence
// the subtraction. A base of 500 and a height of 150 put a rise of 0.6 at y 410. featureScale
// changes the shapes' size sideways only.
Silhouette StageBackdrop::range(float base, float height, float featureScale, std::uint32_t seed) const {
    const int width = StageLayout::FAR_WIDTH;
    std::vector<float> rise(static_cast<size_t>(width), 0.0f);
    Prng random(seed);
    for (int x = 0; x < width; ++x) {
        const float fx = static_cast<float>(x);
        const float detail = 0.03f * Painter::fractal(fx / 7.0f, 3.5f, 2, seed + 1);
        float v = 0.0f;
        switch (theme.farShape) {
        case StageTheme::FarShape::Dunes: {
            const float n = StageShading::smoothstep(
                0.2f, 0.8f, Painter::fractal(fx / (260.0f * featureScale), 0.5f, 3, seed));
            v = n * 0.9f + 0.4f * detail;
            break;
        }
        case StageTheme::FarShape::Mesas: {
            const float q = Painter::fractal(fx / (300.0f * featureScale), 0.5f, 2, seed);
            // The narrow step from 0.5 to 0.54 makes the cliff, the wide one the gentler slopes
            // above and below it. Before the detail is added, noise of 0.48 gives about 0.11 and
            // 0.6 about 0.96.
            v = 0.75f * StageShading::smoothstep(0.5f, 0.54f, q) +
                0.25f * StageShading::smoothstep(0.3f, 0.7f, q) + detail;
            break;
        }
        case StageTheme::FarShape::Peaks: {
            const float n = StageShading::smoothstep(
                0.15f, 0.85f, Painter::fractal(fx / (240.0f * featureScale), 0.5f, 4, seed));
            // Folds the noise about its middle: n 0.5 becomes a summit at 1, while n 0 and n 1
            // both become valleys at 0. The crease at the fold makes sharp ridges, and the power
            // narrows them: n 0.25 gives 0.5, then about 0.35.
            v = std::pow(1.0f - std::fabs(2.0f * n - 1.0f), 1.5f) + detail;
            break;
        }
        case StageTheme::FarShape::Spires:
            v = 0.3f * Painter::fractal(fx / (300.0f * featureScale), 0.5f, 3, seed) + detail;
            break;
        }
        rise[static_cast<size_t>(x)] = v;
    }
    if (theme.farShape == StageTheme::FarShape::Spires) {
        // Needles of rock standing up from low ground.
        const float spacing = SPIRE_SPACING * featureScale;
        // StageShading::range must be spelt out, as plain range names this method here. A step is
        // at least 0.4 of the spacing, so the loop gets to the right edge.
        for (float cx = StageShading::range(random, 0.0f, spacing); cx < static_cast<float>(width);
             cx += StageShading::range(random, 0.4f, 1.8f) * spacing) {
            const float w = StageShading::range(random, 7.0f, 16.0f) * featureScale;
            const float h = StageShading::range(random, 0.3f, 1.0f);
            for (int x = std::max(0, static_cast<int>(cx - w));
                 x < std::min(width, static_cast<int>(cx + w) + 1); ++x) {
                // t falls from 1 at the needle's middle to 0 at w pixels aside, so w is half its
                // width. The power below 1 keeps it thick: at t 0.25 it already has about 0.47 of
                // its height. Taking the larger value keeps overlapping needles from lowering the
                // ground or a taller neighbour.
                const float t = std::max(0.0f, 1.0f - std::fabs(static_cast<float>(x) + 0.5f - cx) / w);
                rise[static_cast<size_t>(x)] = std::max(rise[static_cast<size_t>(x)], h * std::pow(t, 0.55f));
            }
        }
    }
    std::vector<float> tops(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        tops[static_cast<size_t>(x)] = base - height * rise[static_cast<size_t>(x)];
    }
    return Silhouette(std::move(tops));
}

// Each tower gets an equal slot of the width and stays in the slot's middle three fifths, so
// neighbours stand at least 0.4 of a slot apart. With farTowers at 0 the loop does not run, and
// nothing is divided by it. An added random draw would shift the ones after it and change the
// picture.
void StageBackdrop::paintTowers(Painter& layer, const Silhouette& ground) const {
    Prng random(theme.seed + 37);
    const Colour body = StageShading::scaled(Painter::hex(theme.farNear), 0.75f);
    const Colour lamp = Painter::hex(theme.accent);
    const Colour sun = Painter::hex(theme.sunLight);
    for (int i = 0; i < theme.farTowers; ++i) {
        // Spread over the width so that every camera position may show one.
        const float slot = static_cast<float>(StageLayout::FAR_WIDTH) / static_cast<float>(theme.farTowers);
        const float x = slot * (static_cast<float>(i) + StageShading::range(random, 0.2f, 0.8f));
        // Half the width at the foot, since the outline runs from x - w to x + w.
        const float w = StageShading::range(random, TOWER_MIN_WIDTH, TOWER_MAX_WIDTH);
        const float h = StageShading::range(random, TOWER_MIN_HEIGHT, TOWER_MAX_HEIGHT);
        const float foot = ground.topAt(static_cast<int>(x)) + 6.0f;
        const float top = foot - h;
        const std::vector<Point> outline = {{x - w, foot},
                                            {x - w * 0.55f, top + h * 0.25f},
                                            {x - w * 0.85f, top + h * 0.2f},
                                            {x - w * 0.3f, top + 6.0f},
                                            {x, top},
                                            {x + w * 0.3f, top + 6.0f},
                                            {x + w * 0.85f, top + h * 0.2f},
                                            {x + w * 0.55f, top + h * 0.25f},
                                            {x + w, foot}};
        const Painter::Mask tower = layer.polygon(outline);
        layer.fill(tower, body);
        // The sunward edge catches the last light.
        Painter::Mask lit = layer.polygon(
            Painter::placed(outline, {static_cast<float>(theme.sunSide) * 1.5f, 0.0f}, 1.0f, 0.0f));
        // From the outline moved 1.5 pixels sunward, this removes the one moved 0.5 the other way.
        // With the sun to the right and the tower's right edge at r, r - 0.5 to r + 1.5 remains,
        // and the intersection with the tower trims that to the last half pixel.
        Painter::cut(lit, layer.polygon(Painter::placed(
                              outline, {static_cast<float>(-theme.sunSide) * 0.5f, 0.0f}, 1.0f, 0.0f)));
        Painter::intersect(lit, tower);
        layer.fill(lit, Painter::withAlpha(sun, 0.5f));
        layer.light({x, top + 1.0f}, 7.0f, lamp, 1.5f);
        const int windows = random.below(3) + 1;
        for (int k = 0; k < windows; ++k) {
            // Both draws sit in one braced list, which C++ evaluates from left to right. As
            // separate function arguments their order would be up to the compiler, and so would
            // the picture.
            layer.light({x + StageShading::range(random, -w * 0.3f, w * 0.3f),
                         top + h * StageShading::range(random, 0.3f, 0.8f)},
                        2.5f, lamp, 1.2f);
        }
    }
}

// Positions are fractions of the layer's width. With sunSide below 0 the sunward side is 0.2 and
// the other 0.8, so the second twin moon stands at 0.8 - 0.6 * 0.18, about 0.69.
void StageBackdrop::paintSkyBody(Painter& layer) const {
    // The sun sets at one end of the world; moons and planets hang over the other.
    const float sunward = theme.sunSide < 0 ? 0.2f : 0.8f;
    const float away = 1.0f - sunward;
    const float width = static_cast<float>(StageLayout::FAR_WIDTH);
    switch (theme.skyBody) {
    case StageTheme::SkyBody::Moon:
        paintMoon(layer, {width * away, SKY_BODY_HEIGHT}, MOON_RADIUS);
        break;
    case StageTheme::SkyBody::TwinMoons:
        paintMoon(layer, {width * away, SKY_BODY_HEIGHT}, MOON_RADIUS * 0.85f);
        paintMoon(layer, {width * (away + (sunward - away) * 0.18f), SKY_BODY_HEIGHT - 70.0f},
                  SMALL_MOON_RADIUS);
        break;
    case StageTheme::SkyBody::RingedPlanet:
        paintRingedPlanet(layer, {width * away, SKY_BODY_HEIGHT + 20.0f}, PLANET_RADIUS);
        break;
    case StageTheme::SkyBody::SettingSun:
        paintSettingSun(layer, {width * sunward, SUN_HEIGHT}, SUN_RADIUS);
        break;
    case StageTheme::SkyBody::Stars:
        // Stars go first, so that the moon's disc covers the ones behind it.
        paintStars(layer);
        paintMoon(layer, {width * away, SKY_BODY_HEIGHT - 40.0f}, SMALL_MOON_RADIUS * 1.3f);
        break;
    }
}

// Lays down the halo, the lit disc, the craters and last the night side, which thereby dims the
// craters under it. The generator restarts on each call and the craters scale with the radius, so
// twin moons share one pattern at two sizes.
void StageBackdrop::paintMoon(Painter& layer, Point centre, float radius) const {
    const Colour light = Painter::mix(Painter::hex(0xf4f0ea), Painter::hex(theme.sunLight), 0.35f);
    const Colour dark = StageShading::scaled(light, 0.55f);
    const float side = static_cast<float>(theme.sunSide);
    const Painter::Mask disc = layer.ellipse(centre, radius, radius);
    layer.glow(disc, light, static_cast<int>(radius * 0.6f), 0.35f);
    layer.fillRadial(disc, {centre.x + side * radius * 0.4f, centre.y - radius * 0.3f}, radius * 1.6f, light,
                     dark);
    Prng random(theme.seed + 53);
    for (int i = 0; i < 7; ++i) {
        const float a = StageShading::range(random, 0.0f, 2.0f * PI);
        const float d = StageShading::range(random, 0.0f, radius * 0.75f);
        const float r = StageShading::range(random, radius * 0.07f, radius * 0.2f);
        Painter::Mask crater =
            layer.ellipse({centre.x + d * std::cos(a), centre.y + d * std::sin(a)}, r, r * 0.85f);
        Painter::intersect(crater, disc);
        layer.fill(crater, Painter::withAlpha(dark, 0.35f));
    }
    // The night side, turned away from the sun, takes the colour of the sky behind it.
    Painter::Mask night = layer.ellipse({centre.x - side * radius * 0.62f, centre.y + radius * 0.1f},
                                        radius * 1.05f, radius * 1.08f);
    // The night ellipse reaches 1.05 - 0.62 = 0.43 radii past the centre on the sunward side, so
    // what stays lit is a crescent, about 25 pixels wide at the middle for a radius of 44.
    Painter::intersect(night, disc);
    layer.fill(night, Painter::withAlpha(skyAt(centre.y), 0.82f));
}

// The whole ring is painted first, the disc then covers its middle, and the near half goes on
// again at the end, in front. Ring, stripes and dividing line share one tilt, so they stay
// parallel.
void StageBackdrop::paintRingedPlanet(Painter& layer, Point centre, float radius) const {
    const Colour base = Painter::mix(Painter::hex(theme.skyLow), Painter::hex(0xe8d8c8), 0.45f);
    const Colour band = Painter::mix(base, Painter::hex(theme.skyMiddle), 0.6f);
    const float tilt = -14.0f * static_cast<float>(theme.sunSide);
    const Painter::Mask ringOuter = layer.polygon(turnedEllipse(centre, radius * 2.2f, radius * 0.42f, tilt));
    Painter::Mask ring = ringOuter;
    Painter::cut(ring, layer.polygon(turnedEllipse(centre, radius * 1.45f, radius * 0.25f, tilt)));
    // The far half of the ring passes behind the planet, the near half in front of it.
    const std::vector<Point> nearHalf = Painter::placed({{-4.0f * radius, 0.0f},
                                                         {4.0f * radius, 0.0f},
                                                         {4.0f * radius, 3.0f * radius},
                                                         {-4.0f * radius, 3.0f * radius}},
                                                        centre, 1.0f, tilt);
    Painter::Mask ringNear = ring;
    Painter::intersect(ringNear, layer.polygon(nearHalf));
    const Colour ringColour =
        Painter::withAlpha(Painter::mix(base, Painter::hex(theme.sunLight), 0.4f), 0.7f);

    const Painter::Mask disc = layer.ellipse(centre, radius, radius);
    layer.glow(disc, base, static_cast<int>(radius * 0.4f), 0.25f);
    layer.fill(ring, ringColour);
    layer.fill(disc, base);
    for (int i = -3; i <= 3; ++i) {
        const float y = static_cast<float>(i) * radius * 0.27f;
        Painter::Mask stripe = layer.polygon(Painter::placed(
            {{-radius, y}, {radius, y}, {radius, y + radius * 0.12f}, {-radius, y + radius * 0.12f}}, centre,
            1.0f, tilt));
        Painter::intersect(stripe, disc);
        layer.fill(stripe, Painter::withAlpha(band, 0.45f));
    }
    const float side = static_cast<float>(theme.sunSide);
    // Comes after the stripes so that it shades them too, and before the near ring, which it must
    // leave bright.
    layer.fillLinear(disc, {centre.x + side * radius * 0.3f, centre.y}, Painter::withAlpha(base, 0.0f),
                     {centre.x - side * radius, centre.y}, Painter::withAlpha(skyAt(centre.y), 0.85f));
    layer.fill(ringNear, ringColour);
}

// The halo is made from the whole disc, before the bands are cut out of the mask; in the other
// order it would follow the edges of the gaps as well. The gaps are not filled, so what lies
// behind the sun shows through them.
void StageBackdrop::paintSettingSun(Painter& layer, Point centre, float radius) const {
    const Colour sun = Painter::hex(theme.sunLight);
    const Colour core = Painter::mix(sun, Painter::hex(0xfff8e8), 0.6f);
    Painter::Mask disc = layer.ellipse(centre, radius, radius);
    layer.glow(disc, sun, static_cast<int>(radius * 0.5f), 0.5f);
    // Thin bands of haze cross the lower half of the disc.
    for (int i = 0; i < 5; ++i) {
        const float y = centre.y + radius * (0.12f + 0.17f * static_cast<float>(i));
        Painter::cut(
            disc, layer.rectangle(centre.x - radius, y, 2.0f * radius, 2.0f + 1.5f * static_cast<float>(i)));
    }
    layer.fillRadial(disc, centre, radius, Painter::withAlpha(core, 0.95f), Painter::withAlpha(sun, 0.85f));
}

void StageBackdrop::paintStars(Painter& layer) const {
    Prng random(theme.seed + 61);
    const Colour white = Painter::hex(0xf0f4ff);
    for (int i = 0; i < STAR_COUNT; ++i) {
        const float x = StageShading::range(random, 0.0f, static_cast<float>(layer.getWidth()));
        const float y = StageShading::range(random, 4.0f, STARS_LOWEST);
        const float fade = 1.0f - y / STARS_LOWEST;
        const float size = random.uniform() < 0.08f ? 3.2f : StageShading::range(random, 1.0f, 2.0f);
        layer.light({x, y}, size, Painter::withAlpha(white, 0.4f + 0.6f * fade), 1.2f);
    }
}

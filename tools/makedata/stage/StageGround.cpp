/*
 * Paints the ground layer of a stage around one height line, the surface, which is worked out at
 * construction and read by the later steps. paint fills everything below that line through shade,
 * adds the feature chosen by the theme, and lays the base's pad on top. Features are mostly built
 * on small Piece canvases in world coordinates and then pasted onto the layer. Rows count
 * downwards, so a smaller y is higher ground. Random numbers come from generators seeded from
 * theme.seed, so changing the number or order of draws alters whatever is drawn later in the same
 * sequence.
 */
#include "stage/StageGround.h"

#include "Prng.h"
#include "pack/BasePlace.h"
#include "stage/StageLayout.h"
#include "stage/StageShading.h"
#include "stage/StageTheme.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
using Colour = Painter::Colour;
using Point = Painter::Point;
using Mask = Painter::Mask;

constexpr float PI = 3.14159265f;

// The ground's mean height, and the wavelengths of its two long swells, pixels.
constexpr float GROUND_LEVEL = 636.0f;
constexpr float SWELL_LONG = 520.0f;
constexpr float SWELL_SHORT = 210.0f;
constexpr float ROUGH_SIZE = 38.0f;

// Cliffs at the ends: their face stands this far in from each end, give or take the
// wobble, and slopes over twice the half width.
constexpr float WALL_REACH = 190.0f;
// This is the whole span of the wobble: it is multiplied by noise minus 0.5, so a face moves by up
// to 20 pixels either way.
constexpr float WALL_WOBBLE = 40.0f;
constexpr float WALL_FACE_HALF = 24.0f;
constexpr float WALL_TOP_ROUGHNESS = 22.0f;

// Terraces climb away from the pad in steps of this width and rise, up to this many.
constexpr float TERRACE_WIDTH = 150.0f;
constexpr float TERRACE_RISE = 44.0f;
// Three steps of 44 raise the outer ground by 132 pixels, reached 450 pixels beyond the pad's
// blend.
constexpr int TERRACE_STEPS = 3;

// Shading: within this many pixels of open air the ground is lit by the sun; deeper it is
// rock whose texture repeats every few tiles.
constexpr int NEAR_REACH = 40;
// Must stay below NEAR_REACH, since shade stops using the lit colours at that distance.
constexpr float LIT_DEPTH = 30.0f;
constexpr float RIM_WIDTH = 2.5f;
constexpr int DEEP_PERIOD = 4 * StageLayout::TILE;
constexpr float STRATA_SPACING = 21.0f;
// Above this row deep rock keeps the body colour; from here it darkens towards the bottom of the
// world.
constexpr float DEEP_TOP = 560.0f;

// Salt crust: the size of its plates, pixels, and the sky it mirrors.
constexpr float PLATE_WIDTH = 70.0f;
constexpr float PLATE_HEIGHT = 20.0f;
constexpr float SKY_REFLECTION = 0.35f;

// Features keep clear of the base by this many pixels beyond its pad, and may rise from
// this height near the base to the full height at the ends.
constexpr float BASE_CLEARANCE = 70.0f;
constexpr float LOW_FEATURE = 70.0f;
constexpr float TALL_FEATURE = 250.0f;

// The pad: a plate of dark metal under the base, this deep, with lamps at both ends.
constexpr float PAD_DEPTH = 14.0f;
constexpr float PAD_OVERHANG = 12.0f;
constexpr float PAD_SEAM_SPACING = 40.0f;

// A small canvas to paint one piece on before laying it onto the layer.
struct Piece {
    Painter canvas;
    // World position of the canvas's upper left corner. Both are floored to whole pixels, so the
    // paste in layOnto loses nothing and at keeps the fraction: centre 100.5 and width 16 give
    // left 92, and x 100.5 lands at 8.5 on the canvas.
    float left, top;
    Piece(float centreX, float bottom, int width, int height)
        : canvas(width, height), left(std::floor(centreX - static_cast<float>(width) / 2.0f)),
          top(std::floor(bottom - static_cast<float>(height))) {}
    Point at(float x, float y) const { return {x - left, y - top}; }
    void layOnto(Painter& layer) const { layer.paste(canvas, static_cast<int>(left), static_cast<int>(top)); }
};

// Shapes are described in world coordinates; polygon needs them relative to the piece's own
// corner.
std::vector<Point> local(const Piece& piece, const std::vector<Point>& world) {
    std::vector<Point> points;
    points.reserve(world.size());
    for (const Point& p : world) {
        points.push_back(piece.at(p.x, p.y));
    }
    return points;
}
} // namespace

// Members are initialised in the order the class declares them, so theme has to come before
// surface and surface before lowestNearby. The loop stores the largest top row within NEAR_REACH
// columns, that is the lowest ground nearby, which lets distanceToAir dismiss deep pixels without
// a search.
StageGround::StageGround(const StageTheme& t)
    : theme(t), surface(makeSurface()), lowestNearby(static_cast<size_t>(surface.getWidth())) {
    for (int x = 0; x < surface.getWidth(); ++x) {
        float lowest = surface.topAt(x);
        for (int dx = -NEAR_REACH; dx <= NEAR_REACH; ++dx) {
            lowest = std::max(lowest, surface.topAt(x + dx));
        }
        lowestNearby[static_cast<size_t>(x)] = lowest;
    }
}

// Builds the top row of each column in layers, where order matters: swells and roughness first,
// then terraces, then the levelling for the pad, and the end cliffs last so that they override
// whatever lies under them. The weights 0.6 and 0.4 add up to 1, so the swells stay within
// duneHeight of the mean level.
Silhouette StageGround::makeSurface() const {
    const int width = StageLayout::WORLD_WIDTH;
    Prng random(theme.seed + 101);
    const float phaseLong = StageShading::range(random, 0.0f, 2.0f * PI);
    const float phaseShort = StageShading::range(random, 0.0f, 2.0f * PI);
    std::vector<float> tops(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        const float fx = static_cast<float>(x) + 0.5f;
        float y =
            GROUND_LEVEL +
            theme.duneHeight * (0.6f * std::sin(2.0f * PI * fx / SWELL_LONG + phaseLong) +
                                0.4f * std::sin(2.0f * PI * fx / SWELL_SHORT + phaseShort)) +
            theme.roughness * (2.0f * Painter::fractal(fx / ROUGH_SIZE, 0.5f, 3, theme.seed + 3) - 1.0f);
        const float fromBase = std::fabs(fx - BasePlace::X);
        if (theme.feature == StageTheme::Feature::Terraces) {
            // Distance beyond the pad and its blend; starting the steps there keeps them out of
            // the levelled zone.
            const float out = fromBase - StageLayout::BASE_PAD_HALF_WIDTH - StageLayout::BASE_PAD_BLEND;
            if (out > 0.0f) {
                const float k = out / TERRACE_WIDTH;
                // A step is flat for 82 percent of its width and climbs in the rest. With k at 1.5
                // steps is 1 and the ground is 44 pixels up; at 0.91 the climb is half done,
                // giving 22.
                const float steps = std::floor(k) + StageShading::smoothstep(0.82f, 1.0f, k - std::floor(k));
                y -= TERRACE_RISE * std::min(steps, static_cast<float>(TERRACE_STEPS));
            }
        }
        const float pad =
            1.0f - StageShading::smoothstep(
                       static_cast<float>(StageLayout::BASE_PAD_HALF_WIDTH),
                       static_cast<float>(StageLayout::BASE_PAD_HALF_WIDTH + StageLayout::BASE_PAD_BLEND),
                       fromBase);
        // With pad at 1 the row becomes exactly GROUND_Y, which paintPad relies on; at 0 the
        // terrain is untouched.
        y += (BasePlace::GROUND_Y - y) * pad;
        if (theme.wallHeight > 0) {
            const float fromEnd = std::min(fx, static_cast<float>(width) - fx);
            // One fixed sample point per side, so the whole cliff shares a single face position
            // while the two ends can differ.
            const float end = fx < width / 2 ? 0.0f : 1.0f;
            const float face =
                WALL_REACH + WALL_WOBBLE * (Painter::noise(end * 7.0f, 0.5f, theme.seed + 5) - 0.5f);
            // 1 from the end of the world up to 24 pixels short of the face, 0 from 24 pixels past
            // it, with the slope between.
            const float wall =
                1.0f - StageShading::smoothstep(face - WALL_FACE_HALF, face + WALL_FACE_HALF, fromEnd);
            const float wallTop =
                GROUND_LEVEL - static_cast<float>(theme.wallHeight) +
                WALL_TOP_ROUGHNESS * (2.0f * Painter::fractal(fx / 70.0f, 1.5f, 4, theme.seed + 7) - 1.0f);
            y += (wallTop - y) * wall;
        }
        tops[static_cast<size_t>(x)] = y;
    }
    return Silhouette(std::move(tops));
}

// Returns the distance from the pixel's centre to the closest open air, capped at NEAR_REACH, and
// reports the column where that air was found. If nothing closer than the cap turns up, the column
// stays x.
float StageGround::distanceToAir(int x, int y, int& nearestColumn) const {
    float best = static_cast<float>(NEAR_REACH);
    nearestColumn = x;
    const float fy = static_cast<float>(y) + 0.5f;
    // If even the lowest ground nearby lies at least 40 pixels above, no column can be closer.
    // With lowest 640 and y 680, 680.5 - 40 is 640.5, so the search is skipped.
    if (fy - best >= lowestNearby[static_cast<size_t>(x)]) {
        return best;
    }
    for (int dx = -NEAR_REACH; dx <= NEAR_REACH; ++dx) {
        const int column = x + dx;
        if (column < 0 || column >= surface.getWidth()) {
            continue;
        }
        const float top = surface.topAt(column);
        const float fdx = static_cast<float>(dx);
        // Air beside the pixel in that column, or above it.
        const float d = top > fy ? std::fabs(fdx) : std::sqrt(fdx * fdx + (fy - top) * (fy - top));
        if (d < best) {
            best = d;
            nearestColumn = column;
        }
    }
    return best;
}

// Depends on the position and the theme but not on the surface, so the pattern runs on undisturbed
// under hills and cliffs. Bands and grain together vary the brightness by little more than a tenth
// to either side.
Colour StageGround::deepShade(int x, int y) const {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const Colour body = Painter::hex(theme.groundBody);
    const Colour deep = Painter::hex(theme.groundDeep);
    Colour c = Painter::mix(StageShading::scaled(body, 0.85f), deep,
                            StageShading::smoothstep(DEEP_TOP, StageLayout::WORLD_HEIGHT, fy));
    const float warp = StageShading::periodicFractal(fx, fy, 60.0f, DEEP_PERIOD, 3, theme.seed + 13);
    // The warp bends the bands by up to 14 of their 21 pixels of spacing, so that they don't run
    // as straight lines.
    const float strata = 0.5f + 0.5f * std::sin(2.0f * PI * (fy + 14.0f * warp) / STRATA_SPACING);
    const float grain = StageShading::periodicFractal(fx, fy, 9.0f, DEEP_PERIOD, 3, theme.seed + 17);
    return StageShading::scaled(c, (0.93f + 0.09f * strata) * (0.9f + 0.2f * grain));
}

// Colours a ground pixel by its distance to air. The lit look is built up in steps (base colour,
// salt crust, slope light, rim) and finally blended into deepShade, which takes over completely at
// NEAR_REACH.
Colour StageGround::shade(int x, int y) const {
    int column = x;
    const float d = distanceToAir(x, y, column);
    const Colour deep = deepShade(x, y);
    if (d >= static_cast<float>(NEAR_REACH)) {
        return deep;
    }
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // The slope is taken at the column of the nearest air and not at x, so pixels inside a cliff
    // are lit like the face they lie behind.
    const float facing = StageShading::sunFacing(surface.slopeAt(column), -1.0f, theme.sunSide);
    Colour c = Painter::mix(Painter::hex(theme.groundLit), Painter::hex(theme.groundBody),
                            StageShading::smoothstep(0.0f, LIT_DEPTH, d));
    if (theme.feature == StageTheme::Feature::SaltCrust) {
        const float streak = Painter::fractal(fx / 90.0f, fy / 3.0f, 3, theme.seed + 19);
        c = Painter::mix(c, Painter::hex(theme.skyLow),
                         SKY_REFLECTION * (0.6f + 0.8f * streak) * (1.0f - d / NEAR_REACH));
        // Plates of crust with dark cracks between them.
        const float px = fx / PLATE_WIDTH;
        // Measured from the surface, so the rows of plates follow the ground's rise and fall.
        const float py = (fy - surface.topAt(x)) / PLATE_HEIGHT;
        float first = PLATE_WIDTH * 4.0f;
        float second = PLATE_WIDTH * 4.0f;
        for (int cy = static_cast<int>(std::floor(py)) - 1; cy <= static_cast<int>(std::floor(py)) + 1;
             ++cy) {
            for (int cx = static_cast<int>(std::floor(px)) - 1; cx <= static_cast<int>(std::floor(px)) + 1;
                 ++cx) {
                // Seeding from the cell's own indices gives the same plate centre whichever pixel
                // asks, which is what makes the plates join up. The offsets keep the slightly
                // negative indices at the border from wrapping when cast to unsigned.
                Prng cell(theme.seed ^ (static_cast<std::uint64_t>(cx + 4096) * 8191u +
                                        static_cast<std::uint64_t>(cy + 64)));
                const float ox = static_cast<float>(cx) + static_cast<float>(cell.uniform()) - px;
                const float oy = static_cast<float>(cy) + static_cast<float>(cell.uniform()) - py;
                // Back from cell units to pixels, since cells are 70 wide but 20 high; the crack
                // width below is in pixels too.
                const float dist =
                    std::sqrt(ox * ox * PLATE_WIDTH * PLATE_WIDTH + oy * oy * PLATE_HEIGHT * PLATE_HEIGHT);
                // Keeps the two closest plate centres; the old closest moves down to second when
                // it is beaten.
                if (dist < first) {
                    second = first;
                    first = dist;
                } else if (dist < second) {
                    second = dist;
                }
            }
        }
        // On the border between two plates both distances are equal, so a small difference marks a
        // crack. Centres at 30 and 31 pixels differ by 1, which gives a crack of about 0.84; from
        // 2.2 on there is none.
        const float crack = 1.0f - StageShading::smoothstep(0.6f, 2.2f, second - first);
        c = StageShading::scaled(c, 1.0f - 0.22f * crack * (1.0f - d / NEAR_REACH));
    }
    const float grain = Painter::fractal(fx / 5.0f, fy / 5.0f, 2, theme.seed + 23);
    c = StageShading::scaled(c, (0.8f + 0.3f * facing) * (0.92f + 0.16f * grain));
    // Flanks turned from the sun take on up to 35 percent of a colour mixed from deep ground and
    // high sky.
    if (facing < 0.0f) {
        const Colour shadow = Painter::mix(Painter::hex(theme.groundDeep), Painter::hex(theme.skyHigh), 0.5f);
        c = Painter::mix(c, shadow, -facing * 0.35f);
    }
    if (d < RIM_WIDTH) {
        const Colour rimColour = theme.feature == StageTheme::Feature::Terraces
                                     ? Painter::hex(theme.accent)
                                     : Painter::hex(theme.sunLight);
        // Full sun gives a weight of 0.8 right at the edge; flanks facing away by more than about
        // 0.54 get no rim, because the max holds the weight at 0.
        c = Painter::mix(c, rimColour,
                         std::max(0.0f, 0.35f + 0.65f * facing) * (1.0f - d / RIM_WIDTH) * 0.8f);
    }
    // Fades to the deep colour between 12 and 40 pixels, half and half at 26. As the weight is 1
    // at 40, there is no seam with the early return above.
    return Painter::mix(c, deep, StageShading::smoothstep(12.0f, static_cast<float>(NEAR_REACH), d));
}

// The surface comes first because features are laid over it, and the pad comes last so that
// nothing covers it. Salt crust and terraces get their main look in shade and makeSurface, and add
// glints here.
Painter StageGround::paint() const {
    Painter layer =
        surface.paint(StageLayout::WORLD_HEIGHT, [this](int x, int y, float) { return shade(x, y); });
    switch (theme.feature) {
    case StageTheme::Feature::Boulders:
        paintBoulders(layer);
        break;
    case StageTheme::Feature::SaltCrust:
    case StageTheme::Feature::Terraces:
        paintGlints(layer);
        break;
    case StageTheme::Feature::LavaVeins:
        paintLava(layer);
        break;
    case StageTheme::Feature::Crystals:
        paintCrystals(layer);
        break;
    case StageTheme::Feature::Ribs:
        paintRibs(layer);
        break;
    case StageTheme::Feature::Derricks:
        paintDerricks(layer);
        break;
    case StageTheme::Feature::Ruins:
        paintRuins(layer);
        break;
    }
    paintPad(layer);
    return layer;
}

// 70 pixels up to 300 from the base, 250 from 700 on, and 160 halfway at 500.
float StageGround::allowedHeight(float x) const {
    const float fromBase = std::fabs(x - BasePlace::X);
    return LOW_FEATURE + (TALL_FEATURE - LOW_FEATURE) * StageShading::smoothstep(300.0f, 700.0f, fromBase);
}

// The margin is the feature's reach to the side, so its edge and not just its centre stays clear
// of the pad.
bool StageGround::nearBase(float x, float margin) const {
    return std::fabs(x - BasePlace::X) < StageLayout::BASE_PAD_HALF_WIDTH + BASE_CLEARANCE + margin;
}

// Gives a mask the look of a solid body. The rim is filled last, as the plain fill, texture and
// bevel would otherwise cover it.
void StageGround::finishSolid(Painter& piece, const Mask& mask, Colour colour, int roundness) const {
    piece.fill(mask, colour);
    piece.texture(mask, 6.0f, 0.35f, theme.seed + 29);
    piece.bevel(mask, roundness, {static_cast<float>(theme.sunSide), -0.7f}, 0.3f, 0.55f);
    // The rim that faces the sun: inside the shape, with open air a step towards the sun.
    const int w = piece.getWidth();
    const int h = piece.getHeight();
    Mask lit = piece.emptyMask();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = x + 2 * theme.sunSide;
            const int sy = y - 1;
            // Looks two pixels towards the sun and one up. Beyond the top or the sides counts as
            // air; the bottom needs no check because sy is above y.
            const float beyond = sx < 0 || sy < 0 || sx >= w ? 0.0f : mask[static_cast<size_t>(sy * w + sx)];
            // Inside the shape with solid beyond gives 0, with air beyond 1; a soft edge of 0.25
            // beyond gives 0.75.
            lit[static_cast<size_t>(y * w + x)] = mask[static_cast<size_t>(y * w + x)] * (1.0f - beyond);
        }
    }
    piece.fill(lit, Painter::withAlpha(Painter::hex(theme.sunLight), 0.75f));
}

// Draws straight onto the layer, so callers do this before laying down their piece; the other way
// round the shadow would darken the feature itself. The 8 extra pixels of width leave room for the
// blur.
void StageGround::paintContactShadow(Painter& layer, float x, float halfWidth) const {
    Piece piece(x, surface.topAt(static_cast<int>(x)) + 12.0f, static_cast<int>(halfWidth * 2.0f + 8.0f), 24);
    const Point centre = piece.at(x, surface.topAt(static_cast<int>(x)) + 2.0f);
    const Mask blot = piece.canvas.blurred(piece.canvas.ellipse(centre, halfWidth, 4.0f), 2);
    piece.canvas.fill(blot, Painter::withAlpha(Painter::hex(theme.groundDeep), 0.55f));
    piece.layOnto(layer);
}

// The plate is a trapezoid, 12 pixels wider on either side at its foot than at its top. It sits at
// GROUND_Y, where makeSurface has levelled the ground.
void StageGround::paintPad(Painter& layer) const {
    const float x = BasePlace::X;
    const float top = BasePlace::GROUND_Y;
    const float half = StageLayout::BASE_PAD_HALF_WIDTH;
    // The bottom edge is 18 pixels below the pad's top and the canvas 60 high, which leaves about
    // 42 above; 20 pixels spare at the sides hold the lamps' light.
    Piece piece(x, top + PAD_DEPTH + 4.0f, static_cast<int>(2.0f * (half + PAD_OVERHANG) + 40.0f), 60);
    Painter& canvas = piece.canvas;
    const Mask plate = canvas.polygon(local(piece, {{x - half, top - 1.0f},
                                                    {x + half, top - 1.0f},
                                                    {x + half + PAD_OVERHANG, top + PAD_DEPTH},
                                                    {x - half - PAD_OVERHANG, top + PAD_DEPTH}}));
    const Colour metal = Painter::mix(Painter::hex(0x3c3e48), Painter::hex(theme.groundDeep), 0.35f);
    canvas.fillLinear(plate, piece.at(x, top), StageShading::scaled(metal, 1.25f),
                      piece.at(x, top + PAD_DEPTH), StageShading::scaled(metal, 0.6f));
    for (float sx = x - half + PAD_SEAM_SPACING; sx < x + half; sx += PAD_SEAM_SPACING) {
        Mask seam = canvas.line(piece.at(sx, top + 2.0f), piece.at(sx, top + PAD_DEPTH), 1.2f);
        // Trims the rounded or soft ends of the seam to the plate.
        Painter::intersect(seam, plate);
        canvas.fill(seam, Painter::withAlpha(Painter::hex(0x101014), 0.6f));
    }
    const Mask edge = canvas.line(piece.at(x - half, top - 0.5f), piece.at(x + half, top - 0.5f), 1.5f);
    canvas.fill(edge, Painter::withAlpha(Painter::hex(theme.sunLight), 0.7f));
    const Colour lamp = Painter::hex(theme.accent);
    for (float side : {-1.0f, 1.0f}) {
        canvas.light(piece.at(x + side * (half + 2.0f), top + 6.0f), 9.0f, lamp, 1.6f);
        // A small white core over the coloured light makes the lamp look bright.
        canvas.light(piece.at(x + side * (half + 2.0f), top + 6.0f), 2.5f, Painter::hex(0xffffff), 1.0f);
    }
    piece.layOnto(layer);
}

void StageGround::paintBoulders(Painter& layer) const {
    Prng random(theme.seed + 131);
    const Colour rock = Painter::mix(Painter::hex(theme.groundBody), Painter::hex(theme.groundDeep), 0.3f);
    constexpr int BOULDERS = 34;
    for (int i = 0; i < BOULDERS; ++i) {
        const float x = StageShading::range(random, 20.0f, StageLayout::WORLD_WIDTH - 20.0f);
        float radius = StageShading::range(random, 4.0f, 11.0f);
        // About three in ten stones are large, between 8.8 and 24.2 pixels in radius.
        if (random.uniform() < 0.3f) {
            radius *= 2.2f;
        }
        // Skips stones too close to the pad and those whose ground lies below the panel's top
        // edge. The test comes after three draws and before the rest, so a skipped stone uses up
        // fewer random numbers than a painted one.
        if (nearBase(x, radius) || surface.topAt(static_cast<int>(x)) > StageLayout::PANEL_TOP) {
            continue;
        }
        radius = std::min(radius, allowedHeight(x) * 0.4f);
        const float ground = surface.topAt(static_cast<int>(x)) + radius * 0.4f;
        paintContactShadow(layer, x, radius * 1.6f);
        const int size = static_cast<int>(radius * 3.4f) + 8;
        Piece piece(x, ground + radius + 4.0f, size, size);
        // An irregular stone, flattened where it rests on the ground.
        const float stretch = StageShading::range(random, 1.1f, 1.6f);
        std::vector<Point> outline;
        constexpr int CORNERS = 9;
        for (int k = 0; k < CORNERS; ++k) {
            // Corners stray by at most a quarter of a step, so neighbours stay at least half a
            // step, 20 degrees, apart and keep their order around the stone.
            const float a =
                2.0f * PI * (static_cast<float>(k) + StageShading::range(random, -0.25f, 0.25f)) / CORNERS;
            const float r = radius * StageShading::range(random, 0.8f, 1.1f);
            outline.push_back(
                piece.at(x + stretch * r * std::cos(a), ground + std::min(0.45f * radius, r * std::sin(a))));
        }
        const Mask stone = piece.canvas.polygon(outline);
        finishSolid(piece.canvas, stone,
                    StageShading::scaled(rock, StageShading::range(random, 0.85f, 1.15f)),
                    std::max(2, static_cast<int>(radius * 0.4f)));
        piece.layOnto(layer);
    }
}

void StageGround::paintGlints(Painter& layer) const {
    Prng random(theme.seed + 137);
    const Colour shine = Painter::mix(Painter::hex(theme.accent), Painter::hex(0xffffff), 0.5f);
    constexpr int GLINTS = 40;
    for (int i = 0; i < GLINTS; ++i) {
        const float x = StageShading::range(random, 10.0f, StageLayout::WORLD_WIDTH - 10.0f);
        const float y = surface.topAt(static_cast<int>(x)) + StageShading::range(random, 1.0f, 16.0f);
        // Leaves out glints that would touch or fall below the panel's top edge.
        if (y > StageLayout::PANEL_TOP - 4) {
            continue;
        }
        const float size = StageShading::range(random, 2.0f, 5.0f);
        Piece piece(x, y + 8.0f, 16, 16);
        const Point at = piece.at(x, y);
        Mask star = piece.canvas.line({at.x - size, at.y}, {at.x + size, at.y}, 1.0f);
        Painter::unite(star, piece.canvas.line({at.x, at.y - size * 0.6f}, {at.x, at.y + size * 0.6f}, 1.0f));
        piece.canvas.fill(star, Painter::withAlpha(shine, 0.8f));
        piece.canvas.light(at, size * 0.8f, shine, 1.5f);
        piece.layOnto(layer);
    }
}

// Veins are painted on the whole layer at once, the pools afterwards as pieces, so a pool covers
// the veins it meets.
void StageGround::paintLava(Painter& layer) const {
    // Veins of molten rock through the upper ground, glowing.
    const int w = layer.getWidth();
    const int h = layer.getHeight();
    Mask veins = layer.emptyMask();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float depth = static_cast<float>(y) - surface.topAt(x);
            if (depth < 4.0f || y > StageLayout::PANEL_TOP + 20 || nearBase(static_cast<float>(x), 0.0f)) {
                continue;
            }
            const float n = Painter::fractal(static_cast<float>(x) / 90.0f, static_cast<float>(y) / 45.0f, 4,
                                             theme.seed + 41);
            // Peaks at 1 where the noise is 0.5 and falls off to both sides, which turns the noise
            // into thin winding lines. A vein shows for n between about 0.465 and 0.535 and is
            // full within 0.0075 of 0.5.
            const float ridge = 1.0f - std::fabs(2.0f * n - 1.0f);
            veins[static_cast<size_t>(y * w + x)] =
                StageShading::smoothstep(0.93f, 0.985f, ridge) * StageShading::smoothstep(4.0f, 12.0f, depth);
        }
    }
    const Colour lava = Painter::hex(theme.accent);
    layer.fill(veins, lava);
    layer.glow(veins, lava, 4, 0.6f);
    // Pools in the hollows of the ground, their heat lighting the air above.
    Prng random(theme.seed + 43);
    constexpr int POOLS = 6;
    for (int i = 0; i < POOLS; ++i) {
        const float x = StageShading::range(random, 80.0f, StageLayout::WORLD_WIDTH - 80.0f);
        // 40 is the largest half width a pool can have.
        if (nearBase(x, 40.0f)) {
            continue;
        }
        const float top = surface.topAt(static_cast<int>(x));
        const float half = StageShading::range(random, 18.0f, 40.0f);
        // The canvas reaches about 50 pixels above the surface and 40 below, as the light spreads
        // well beyond the pool.
        Piece piece(x, top + 40.0f, static_cast<int>(half * 2.0f) + 60, 90);
        const Mask pool = piece.canvas.ellipse(piece.at(x, top + 2.0f), half, 4.0f);
        piece.canvas.fill(pool, Painter::mix(lava, Painter::hex(0xffe080), 0.4f));
        piece.canvas.glow(pool, lava, 10, 0.7f);
        piece.canvas.light(piece.at(x, top), half * 1.3f, Painter::withAlpha(lava, 0.5f), 2.0f);
        piece.layOnto(layer);
    }
}

void StageGround::paintCrystals(Painter& layer) const {
    Prng random(theme.seed + 151);
    const Colour crystal = Painter::hex(theme.accent);
    const Colour dark = Painter::mix(crystal, Painter::hex(theme.groundDeep), 0.6f);
    constexpr int CLUSTERS = 11;
    for (int i = 0; i < CLUSTERS; ++i) {
        const float x = StageShading::range(random, 40.0f, StageLayout::WORLD_WIDTH - 40.0f);
        if (nearBase(x, 30.0f)) {
            continue;
        }
        // Caps the cluster near the base; shard lengths, canvas size and shadow are derived from
        // this value.
        const float tallest = std::min(allowedHeight(x), StageShading::range(random, 40.0f, 130.0f));
        const float ground = surface.topAt(static_cast<int>(x)) + 6.0f;
        Piece piece(x, ground + 10.0f, static_cast<int>(tallest * 1.4f) + 40, static_cast<int>(tallest) + 40);
        Mask all = piece.canvas.emptyMask();
        const int shards = 3 + random.below(4);
        for (int s = 0; s < shards; ++s) {
            const float length = tallest * StageShading::range(random, 0.35f, 1.0f);
            // This is half the shard's width, as its outline runs from -width to width.
            const float width = length * StageShading::range(random, 0.12f, 0.22f);
            const float lean = StageShading::range(random, -32.0f, 32.0f);
            // A long hexagonal prism, pointing up, turned by its lean.
            const std::vector<Point> shard = {{-width, 0.0f},
                                              {-width, -length * 0.8f},
                                              {0.0f, -length},
                                              {width, -length * 0.8f},
                                              {width, 0.0f}};
            const Point root =
                piece.at(x + StageShading::range(random, -tallest * 0.25f, tallest * 0.25f), ground);
            const Mask m = piece.canvas.polygon(Painter::placed(shard, root, 1.0f, lean));
            // The gradient runs straight up from the root even for a leaning shard, bright at the
            // tip and dark at the foot.
            piece.canvas.fillLinear(m, {root.x, root.y - length}, Painter::withAlpha(crystal, 0.92f), root,
                                    Painter::withAlpha(dark, 0.95f));
            // One face turned to the sun.
            Mask face = piece.canvas.polygon(
                Painter::placed({{0.0f, 0.0f},
                                 {0.0f, -length},
                                 {static_cast<float>(theme.sunSide) * width, -length * 0.8f},
                                 {static_cast<float>(theme.sunSide) * width, 0.0f}},
                                root, 1.0f, lean));
            // The face is the half of the shard on the sun's side, placed with the same root and
            // lean so that its edges meet the outline.
            piece.canvas.fill(face, Painter::withAlpha(Painter::hex(0xffffff), 0.18f));
            Painter::unite(all, m);
        }
        // Rim and glow use the union of the shards, so they follow the cluster's outline and not
        // the edges where shards overlap.
        piece.canvas.rim(all, Painter::withAlpha(Painter::mix(crystal, Painter::hex(0xffffff), 0.5f), 0.8f),
                         1);
        piece.canvas.glow(all, crystal, 8, 0.25f);
        paintContactShadow(layer, x, tallest * 0.35f);
        piece.layOnto(layer);
    }
}

void StageGround::paintRibs(Painter& layer) const {
    // The ribcages of great beasts, half sunk in the ground.
    Prng random(theme.seed + 163);
    const Colour bone = Painter::mix(Painter::hex(theme.groundLit), Painter::hex(theme.accent), 0.45f);
    constexpr int CAGES = 4;
    for (int i = 0; i < CAGES; ++i) {
        // Cages alternate between the two sides of the world, and lean below mirrors them so that
        // both sides curve inwards.
        const bool left = i % 2 == 0;
        const float x = left ? StageShading::range(random, 120.0f, 560.0f)
                             : StageShading::range(random, 1270.0f, 1700.0f);
        const float height = std::min(allowedHeight(x), StageShading::range(random, 120.0f, 210.0f));
        const float span = height * 0.8f;
        const float ground = surface.topAt(static_cast<int>(x)) + 8.0f;
        Piece piece(x, ground + 16.0f, static_cast<int>(span * 2.6f) + 60, static_cast<int>(height) + 50);
        Mask cage = piece.canvas.emptyMask();
        const int ribs = 4 + random.below(3);
        const float lean = left ? 1.0f : -1.0f;
        for (int r = 0; r < ribs; ++r) {
            const float scale = 1.0f - 0.13f * static_cast<float>(r);
            // The first rib stands 0.6 of the span outwards from the centre; later ones follow
            // 0.28 of the span further in and lose 13 percent in size.
            const float rootX = x + lean * (static_cast<float>(r) * span * 0.28f - span * 0.6f);
            // Each rib a tapering curve that rises and bends over.
            constexpr int SEGMENTS = 14;
            Point previous = piece.at(rootX, ground);
            for (int s = 1; s <= SEGMENTS; ++s) {
                const float t = static_cast<float>(s) / SEGMENTS;
                // Ends at about 140 degrees, past the highest point at 90, so the tip bends down
                // again to roughly 0.64 of the rib's height.
                const float a = t * PI * 0.78f;
                const Point p = piece.at(rootX + lean * span * scale * (1.0f - std::cos(a)) * 0.7f,
                                         ground - height * scale * std::sin(a));
                Painter::unite(cage,
                               piece.canvas.line(previous, p, 11.0f * scale * (1.0f - 0.6f * t) + 2.0f));
                previous = p;
            }
        }
        // The ribs are joined into one mask before finishing, so bevel and rim treat the cage as a
        // single body without joints between segments.
        finishSolid(piece.canvas, cage, bone, 3);
        paintContactShadow(layer, x, span);
        piece.layOnto(layer);
    }
}

void StageGround::paintDerricks(Painter& layer) const {
    // Spice wells: lattice towers over the wells, with tanks and a lamp on top.
    Prng random(theme.seed + 173);
    const Colour metal = Painter::mix(Painter::hex(theme.groundDeep), Painter::hex(0x23232c), 0.5f);
    const Colour lamp = Painter::hex(theme.accent);
    // There is no nearBase check in this method, so these places, with up to 50 pixels of shift,
    // must themselves keep clear of the pad.
    const float places[] = {260.0f, 560.0f, 1290.0f, 1600.0f};
    for (float place : places) {
        const float x = place + StageShading::range(random, -50.0f, 50.0f);
        const float height = std::min(allowedHeight(x), StageShading::range(random, 150.0f, 230.0f));
        const float half = height * 0.16f;
        const float ground = surface.topAt(static_cast<int>(x)) + 4.0f;
        const float top = ground - height;
        Piece piece(x, ground + 20.0f, static_cast<int>(half * 2.0f) + 150, static_cast<int>(height) + 60);
        Painter& canvas = piece.canvas;
        Mask frame = canvas.line(piece.at(x - half, ground), piece.at(x - 4.0f, top), 3.5f);
        Painter::unite(frame, canvas.line(piece.at(x + half, ground), piece.at(x + 4.0f, top), 3.5f));
        // Cross bracing, narrowing with the legs.
        constexpr int BAYS = 6;
        for (int b = 0; b < BAYS; ++b) {
            const float t0 = static_cast<float>(b) / BAYS;
            const float t1 = static_cast<float>(b + 1) / BAYS;
            const float y0 = ground - height * t0;
            const float y1 = ground - height * t1;
            // Follows the legs, from half at the ground to 4 at the top: with half at 32, the
            // width midway is 18.
            const float w0 = half + (4.0f - half) * t0;
            const float w1 = half + (4.0f - half) * t1;
            Painter::unite(frame, canvas.line(piece.at(x - w0, y0), piece.at(x + w1, y1), 1.6f));
            Painter::unite(frame, canvas.line(piece.at(x + w0, y0), piece.at(x - w1, y1), 1.6f));
            Painter::unite(frame, canvas.line(piece.at(x - w1, y1), piece.at(x + w1, y1), 1.6f));
        }
        Painter::unite(frame,
                       canvas.rectangle(piece.at(x - 12.0f, top).x, piece.at(x, top - 5.0f).y, 24.0f, 6.0f));
        // A squat tank beside the tower.
        const float tankSide = random.uniform() < 0.5f ? -1.0f : 1.0f;
        // The tank is 26 pixels wide to either side, so it leaves 8 pixels to the foot of the leg,
        // and 15 to the canvas's edge.
        const float tankX = x + tankSide * (half + 34.0f);
        // Uses the ground under the tank and not under the tower, so it rests properly on a slope.
        const float tankTop = surface.topAt(static_cast<int>(tankX)) - 30.0f;
        Mask tank = canvas.ellipse(piece.at(tankX, tankTop + 4.0f), 26.0f, 7.0f);
        Painter::unite(tank,
                       canvas.rectangle(piece.at(tankX - 26.0f, 0.0f).x, piece.at(0.0f, tankTop + 4.0f).y,
                                        52.0f, surface.topAt(static_cast<int>(tankX)) - tankTop + 4.0f));
        Painter::unite(frame, tank);
        finishSolid(canvas, frame, metal, 2);
        // Lamps come after finishSolid, whose fill would otherwise paint over them.
        canvas.light(piece.at(x, top - 8.0f), 26.0f, Painter::withAlpha(lamp, 0.6f), 2.0f);
        canvas.light(piece.at(x, top - 8.0f), 4.0f, Painter::hex(0xffffff), 1.0f);
        canvas.light(piece.at(tankX, tankTop + 12.0f), 5.0f, lamp, 1.2f);
        paintContactShadow(layer, x, half + 40.0f);
        piece.layOnto(layer);
    }
}

void StageGround::paintRuins(Painter& layer) const {
    // Broken walls and towers of a buried city.
    Prng random(theme.seed + 181);
    const Colour stone = Painter::mix(Painter::hex(theme.groundBody), Painter::hex(theme.groundDeep), 0.3f);
    const Colour window = Painter::hex(theme.groundDeep);
    const Colour lamp = Painter::hex(theme.accent);
    const float places[] = {150.0f, 420.0f, 620.0f, 1250.0f, 1450.0f, 1700.0f};
    for (float place : places) {
        const float x = place + StageShading::range(random, -40.0f, 40.0f);
        const float height = std::min(allowedHeight(x), StageShading::range(random, 90.0f, 240.0f));
        const float half = StageShading::range(random, 22.0f, 55.0f);
        const float ground = surface.topAt(static_cast<int>(x)) + 10.0f;
        Piece piece(x, ground + 10.0f, static_cast<int>(half * 2.0f) + 40, static_cast<int>(height) + 40);
        Painter& canvas = piece.canvas;
        // A jagged, broken top edge.
        std::vector<Point> outline = {{x - half, ground}};
        constexpr int TEETH = 7;
        for (int t = 0; t <= TEETH; ++t) {
            const float tx = x - half + 2.0f * half * static_cast<float>(t) / TEETH;
            outline.push_back({tx, ground - height * StageShading::range(random, 0.65f, 1.0f)});
        }
        outline.push_back({x + half, ground});
        const Mask wall = canvas.polygon(local(piece, outline));
        finishSolid(canvas, wall, StageShading::scaled(stone, StageShading::range(random, 0.85f, 1.1f)), 2);
        // Rows of windows, a few still lit.
        for (float wy = ground - 28.0f; wy > ground - height * 0.6f; wy -= 34.0f) {
            // Rows stop at 0.6 of the height, under the lowest possible tooth at 0.65; a wall 200
            // high has them at 28, 62 and 96 above its foot. Columns keep 12 pixels from the left
            // edge and at least 4 from the right.
            for (float wx = x - half + 12.0f; wx < x + half - 12.0f; wx += 22.0f) {
                Mask hole = canvas.rectangle(piece.at(wx, wy).x, piece.at(wx, wy).y, 8.0f, 14.0f);
                Painter::intersect(hole, wall);
                // Drawn for dark windows too, so a change to a wall's size alters the number of
                // draws and with it the ruins that follow.
                const bool lit = random.uniform() < 0.18f;
                canvas.fill(hole, lit ? Painter::mix(lamp, Painter::hex(0xffffff), 0.3f) : window);
                if (lit) {
                    canvas.light(piece.at(wx + 4.0f, wy + 7.0f), 12.0f, Painter::withAlpha(lamp, 0.5f), 2.0f);
                }
            }
        }
        paintContactShadow(layer, x, half + 8.0f);
        piece.layOnto(layer);
    }
}

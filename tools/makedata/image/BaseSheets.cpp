/*
 * Paints the outpost and its guns by code and packs them into two sprite sheets. makeBase and
 * makeGuns hand one painter function per frame to a SpriteSheet and save it. The outline functions
 * feed both the visible base and its hit shape, so the two stay aligned. Painters work from back
 * to front, and damage() runs last so that burns and cracks lie over finished parts. outpost() and
 * turret() run the same painters on single pictures, so a change to a painter shows there too.
 */
#include "image/BaseSheets.h"

#include "Prng.h"
#include "image/Painter.h"
#include "image/SpriteSheet.h"
#include "pack/BaseFrames.h"
#include "pack/BasePlace.h"
#include "pack/PackFiles.h"
#include "pack/PlayerCannonFrames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Colour = Painter::Colour;
using Point = Painter::Point;
using Mask = Painter::Mask;

// The outpost's frame. Its centre is the base's world position (BasePlace); the turret pivot
// stands at the guns' height above it and the feet stand on the bottom rows, on the ground.
constexpr int BASE_WIDTH = 144;
constexpr int BASE_HEIGHT = 96;
// Image rows count downwards, so the height of the guns above the base's centre is subtracted from
// the middle row, 48. The column is the middle one, 72.
constexpr Point TURRET = {BASE_WIDTH / 2.0f, BASE_HEIGHT / 2.0f - (BasePlace::Y - BasePlace::GUNS_Y)};

// Sand armour, dark steel, the player's cyan lights and the orange of stored melange.
constexpr Painter::Finish ARMOUR = {Painter::hex(0xDCC08C), Painter::hex(0x5A4630), Painter::hex(0x4FE8FF), 3,
                                    2};
constexpr Painter::Finish STEEL = {Painter::hex(0x8A929A), Painter::hex(0x24282E),
                                   Painter::hex(0x4FE8FF, 0.0f), 2, 0};
constexpr Painter::Finish MELANGE_TANK = {Painter::hex(0xFFB050), Painter::hex(0x7A3008),
                                          Painter::hex(0xFF9A30), 2, 2};
constexpr Colour CYAN = Painter::hex(0x4FE8FF);
constexpr Colour WINDOW_DARK = Painter::hex(0x10202A);
constexpr Colour SCORCH = Painter::hex(0x1A1410);
constexpr Colour EMBER = Painter::hex(0xFF7A20);
// Shown by the debug overlay only; any opacity counts for the hit test.
constexpr Colour HIT_SHAPE = Painter::hex(0xFF3030, 0.6f);

// Damage levels 1 and 2 scorch, crack and set alight the given part of a picture.
struct DamageLook {
    float scorchThreshold; // noise above this is burnt
    int cracks;
    int embers;
};
// Indexed by damage level, so every level that makeBase and makeGuns loop over needs a row here.
// Row 0 only keeps index and level equal, as damage() returns before using its values.
constexpr DamageLook DAMAGE[] = {{1.0f, 0, 0}, {0.64f, 3, 2}, {0.54f, 6, 6}};

// Collects the pixels wholly inside `area`, burns them by noise, then picks crack and ember
// positions from that same list. For levels above 0 the area must hold at least one fully covered
// pixel, because the picks index into the list. The picture must have the size the mask was made
// for.
void damage(Painter& p, const Mask& area, int level, std::uint32_t seed) {
    const DamageLook& look = DAMAGE[level];
    if (level == 0) {
        return;
    }
    Mask burnt = p.emptyMask();
    std::vector<Point> inside;
    for (int y = 0; y < p.getHeight(); ++y) {
        for (int x = 0; x < p.getWidth(); ++x) {
            const size_t i = static_cast<size_t>(y * p.getWidth() + x);
            // Partly covered edge pixels are left out, so the soft outline is not scorched and no
            // crack or ember starts on it.
            if (area[i] < 1.0f) {
                continue;
            }
            inside.push_back({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float n =
                Painter::fractal(static_cast<float>(x) / 7.0f, static_cast<float>(y) / 7.0f, 3, seed);
            // Turns noise into a soft-edged burn: at level 1 a noise of 0.64 gives 0, 0.74 gives
            // 0.5 and 0.84 or more gives 1. Level 2 starts at 0.54, so more of the surface burns.
            burnt[i] = std::min(1.0f, std::max(0.0f, (n - look.scorchThreshold) * 5.0f));
        }
    }
    p.fill(burnt, Painter::withAlpha(SCORCH, 0.85f));
    // A fixed seed repeats the same marks on every run. Cracks and embers draw from one sequence,
    // so changing the number of cracks also moves the embers.
    Prng random(seed);
    for (int c = 0; c < look.cracks; ++c) {
        Point at = inside[static_cast<size_t>(random.below(static_cast<int>(inside.size())))];
        // Each segment starts where the last one ended, which makes a bent crack. The walk may
        // leave the area, so each segment is clipped to it before it is filled.
        for (int segment = 0; segment < 3; ++segment) {
            const Point next = {at.x + random.bipolar() * 6.0f, at.y + random.bipolar() * 5.0f};
            Mask crack = p.line(at, next, 1.0f);
            Painter::intersect(crack, area);
            p.fill(crack, Painter::withAlpha(SCORCH, 0.9f));
            at = next;
        }
    }
    for (int e = 0; e < look.embers; ++e) {
        const Point at = inside[static_cast<size_t>(random.below(static_cast<int>(inside.size())))];
        p.light(at, 5.0f, EMBER, 1.5f);
        p.fill(p.ellipse(at, 1.2f, 1.2f), Painter::hex(0xFFE0A0));
    }
}

// The outlines the picture and the hit shape share.
std::vector<Point> hullOutline() {
    return {{12, 50}, {34, 38}, {110, 38}, {132, 50}, {138, 72}, {128, 86}, {16, 86}, {6, 72}};
}
// The top edge at y 86 is also the hull's bottom edge, so slab and hull meet without a gap.
std::vector<Point> slabOutline() {
    return {{6, 86}, {138, 86}, {134, 94}, {10, 94}};
}
// The foot of the pedestal at y 40 reaches two pixels below the hull's top edge at 38, so the two
// overlap.
std::vector<Point> pedestalOutline() {
    return {{54, 26}, {90, 26}, {96, 40}, {48, 40}};
}

// Everything a bullet can strike: hull, feet, pedestal, turret dome and the roof modules.
Mask hitShape(const Painter& p) {
    Mask shape = p.polygon(hullOutline());
    Painter::unite(shape, p.polygon(slabOutline()));
    Painter::unite(shape, p.polygon(pedestalOutline()));
    Painter::unite(shape, p.ellipse(TURRET, 14.0f, 14.0f));
    Painter::unite(shape, p.rectangle(102, 22, 26, 18));
    Painter::unite(shape, p.rectangle(22, 16, 10, 24));
    return shape;
}

// The order hides the joints: feet and roof modules come before the hull, which covers the tops of
// the feet and the modules' lowest two rows, and the pedestal then goes over the hull.
void paintBase(Painter& p, int level) {
    // Each level has its own seed, 4001 or 4002 when damaged, so the marks of level 2 are drawn
    // afresh and do not grow out of those of level 1.
    const std::uint32_t seed = 4000u + static_cast<std::uint32_t>(level);
    // Foundation slab and feet with hazard stripes.
    p.shade(p.polygon(slabOutline()), STEEL);
    for (float x : {10.0f, 112.0f}) {
        const Mask foot = p.polygon({{x, 94}, {x + 6, 72}, {x + 18, 72}, {x + 22, 94}});
        p.shade(foot, STEEL);
        for (int stripe = 0; stripe < 4; ++stripe) {
            const float sx = x + 2.0f + 5.0f * static_cast<float>(stripe);
            // The stripes lean right towards the top. The last one starts at x + 17 and ends at x
            // + 23.5, beyond the foot, so each is clipped to the foot.
            Mask band = p.polygon({{sx, 94}, {sx + 2.5f, 94}, {sx + 6.5f, 86}, {sx + 4.0f, 86}});
            Painter::intersect(band, foot);
            p.fill(band, Painter::hex(0xE8B020, 0.8f));
        }
    }
    // Roof modules: the radio mast on the left, two melange tanks on the right.
    p.shade(p.rectangle(25, 18, 3, 22), STEEL);
    p.shade(p.ellipse({26.5f, 17}, 7.0f, 3.0f), STEEL);
    p.light({26.5f, 12}, 5.0f, Painter::hex(0xFF3030), 1.5f);
    for (float x : {102.0f, 115.0f}) {
        const Mask tank = p.rectangle(x, 22, 12, 18);
        p.shade(tank, MELANGE_TANK);
        p.fill(p.rectangle(x, 28, 12, 2), Painter::hex(0x3A1C08, 0.6f));
    }
    // The hull.
    const Mask hull = p.polygon(hullOutline());
    p.shade(hull, ARMOUR);
    p.texture(hull, 5.0f, 0.22f, 19);
    // Plate seams and rivets.
    for (float x : {34.0f, 56.0f, 88.0f, 110.0f}) {
        Mask seam = p.line({x, 39}, {x, 85}, 1.0f);
        Painter::intersect(seam, hull);
        p.fill(seam, Painter::hex(0x3A2C1C, 0.5f));
    }
    // At y 80 the hull runs from about 11.7 to 132.3, so rivets from 16 to 128 stay on it without
    // clipping.
    for (float x = 16.0f; x < 130.0f; x += 8.0f) {
        p.fill(p.ellipse({x, 80}, 0.9f, 0.9f), Painter::hex(0x2A2014, 0.7f));
    }
    // The window band; the lights go out as the base is damaged.
    Mask band = p.rectangle(10, 56, 124, 10);
    Painter::intersect(band, hull);
    p.fill(band, Painter::hex(0x3A2C1E, 0.8f));
    const float windows[] = {16, 28, 40, 94, 106, 118};
    for (int w = 0; w < 6; ++w) {
        const Mask pane = p.rectangle(windows[w], 58, 9, 5);
        // Two more windows go dark per level, from the right. Level 0 lights all six; at level 1,
        // windows 4 and 5 give 0 and 1, below the limit of 2; at level 2 only windows 0 and 1 give
        // 4 and 5 and stay lit.
        const bool lit = (w + level * 2) % 6 >= level * 2;
        if (lit) {
            p.glow(pane, CYAN, 2, 0.8f);
            p.fill(pane, Painter::hex(0xB8FAFF));
        } else {
            p.fill(pane, WINDOW_DARK);
        }
    }
    // Turret pedestal and its glowing ring.
    const Mask pedestal = p.polygon(pedestalOutline());
    p.shade(pedestal, STEEL);
    Mask ring = p.ellipse({72, 36}, 22.0f, 4.0f);
    // The hole sits half a pixel higher than the ring, so the band is 1.5 pixels thick at the
    // front and 0.5 at the back, as if seen from slightly above.
    Painter::cut(ring, p.ellipse({72, 35.5f}, 20.0f, 3.0f));
    p.glow(ring, CYAN, 1, 0.9f);
    // Only hull and pedestal are given to damage(); slab, feet, mast and tanks are not part of the
    // area that burns and cracks.
    Mask wholeBase = hull;
    Painter::unite(wholeBase, pedestal);
    damage(p, wholeBase, level, seed);
}

void paintHitShape(Painter& p) {
    p.fill(hitShape(p), HIT_SHAPE);
}

bool makeBase(const std::string& dataDir) {
    static_assert(2 * 2 >= BaseFrames::FRAMES, "room for every frame");
    SpriteSheet sheet(2, 2, BASE_WIDTH, BASE_HEIGHT);
    // The hit shape is painted in a frame of the same size and coordinates as the pictures, so a
    // pixel in one matches the same pixel in the others.
    sheet.paintFrame(BaseFrames::HIT_SHAPE, paintHitShape);
    for (int level = 0; level < BaseFrames::LOOKS; ++level) {
        // The looks must be consecutive frame numbers starting at INTACT, in order of rising
        // damage.
        sheet.paintFrame(BaseFrames::INTACT + level, [level](Painter& p) { paintBase(p, level); });
    }
    return sheet.save(dataDir, std::string("objects/") + PackFiles::BASE_SHEET);
}

// The gun sheet (PlayerCannonFrames): frames turning about their centre, pointing to +x.
constexpr int GUN_FRAME = PlayerCannonFrames::SIZE;
constexpr float GUN_CENTRE = GUN_FRAME / 2.0f;
using Gun = PlayerCannonFrames;
constexpr float BARREL_OFFSET = 5.0f;     // pixels either side of the aim line
constexpr float HOUSING_RADIUS_1 = 14.0f; // pixels, the housing of cannon 1, drawn over both barrels

// The barrel starts at the turning centre and its muzzle ends 31 pixels to the right, so the frame
// needs that much room. With an offset of 5 the two muzzles, each 7 wide, leave a gap of 3 pixels.
void paintBarrel(Painter& p, float offset) {
    const float c = GUN_CENTRE;
    const float y = c + offset;
    p.shade(p.rectangle(c, y - 2.5f, 27, 5), STEEL);
    p.shade(p.rectangle(c + 25, y - 3.5f, 6, 7), STEEL);
    p.fill(p.rectangle(c + 4, y - 0.5f, 20, 1), Painter::withAlpha(CYAN, 0.6f));
}

// All points are multiples of the radius around the centre, so one outline serves both cannons, at
// 11 and 14 pixels. Level 1 keeps the visor lit and level 2 darkens it; the damage goes over visor
// and hatch alike.
void paintHousing(Painter& p, float radius, int level) {
    const float c = GUN_CENTRE;
    const float r = radius;
    const Mask dome = p.polygon(Painter::placed({{r, -r * 0.45f},
                                                 {r * 0.45f, -r},
                                                 {-r * 0.7f, -r},
                                                 {-r, -r * 0.6f},
                                                 {-r, r * 0.6f},
                                                 {-r * 0.7f, r},
                                                 {r * 0.45f, r},
                                                 {r, r * 0.45f}},
                                                {c, c}, 1.0f, 0.0f));
    p.shade(dome, ARMOUR);
    p.texture(dome, 4.0f, 0.2f, 23);
    // The visor looks along the barrels.
    const Mask visor = p.polygon({{c + r * 0.35f, c - r * 0.5f},
                                  {c + r * 0.8f, c - r * 0.25f},
                                  {c + r * 0.8f, c + r * 0.25f},
                                  {c + r * 0.35f, c + r * 0.5f}});
    p.glow(visor, CYAN, 2, level == 2 ? 0.3f : 0.9f);
    p.fill(visor, level == 2 ? WINDOW_DARK : Painter::hex(0xB8FAFF));
    p.fill(p.ellipse({c - r * 0.25f, c}, r * 0.3f, r * 0.3f), Painter::hex(0x3A2C1C, 0.6f));
    damage(p, dome, level, 5000u + static_cast<std::uint32_t>(level));
}

// The sight's dots are drawn at an opacity of 32 / 255 at most, so they are bold and bright.
void paintDot(Painter& p, Colour c) {
    const Point centre = {GUN_CENTRE, GUN_CENTRE};
    p.light(centre, 9.0f, c, 1.2f);
    p.fill(p.ellipse(centre, 3.0f, 3.0f), Painter::mix(c, Painter::hex(0xFFFFFF), 0.7f));
}

// Fills an ellipse with half axes of 8 and 5.5 pixels whose edge is shifted by noise. The mask
// index assumes a picture of GUN_FRAME by GUN_FRAME.
void paintFlame(Painter& p) {
    const float c = GUN_CENTRE;
    Mask blob = p.emptyMask();
    for (int y = 0; y < GUN_FRAME; ++y) {
        for (int x = 0; x < GUN_FRAME; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - c) / 8.0f;
            const float dy = (static_cast<float>(y) + 0.5f - c) / 5.5f;
            const float n =
                Painter::fractal(static_cast<float>(x) / 3.0f, static_cast<float>(y) / 3.0f, 3, 61);
            // With noise at 0.5 a point 4 pixels to the right gives an edge of 0.5 and is fully
            // opaque after the factor 2.5; at 6.4 pixels it gives 0.2, so half opaque.
            const float edge = 1.0f - std::sqrt(dx * dx + dy * dy) + (n - 0.5f) * 0.6f;
            blob[static_cast<size_t>(y * GUN_FRAME + x)] = std::min(1.0f, std::max(0.0f, edge * 2.5f));
        }
    }
    p.glow(blob, Painter::hex(0xFF5010), 3, 0.8f);
    p.fillRadial(blob, {c + 2, c}, 9.0f, Painter::hex(0xFFF4B0), Painter::hex(0xFF4A10, 0.7f));
}

void paintPlasma(Painter& p) {
    const Point centre = {GUN_CENTRE, GUN_CENTRE};
    p.light(centre, 11.0f, Painter::hex(0xD040FF), 1.5f);
    const Mask orb = p.ellipse(centre, 5.0f, 4.5f);
    p.fillRadial(orb, centre, 5.0f, Painter::hex(0xFFFFFF), Painter::hex(0xE070FF));
    // Cutting the smaller ellipse leaves a ring one pixel wide, clear of the orb.
    Mask ring = p.ellipse(centre, 7.5f, 7.0f);
    Painter::cut(ring, p.ellipse(centre, 6.5f, 6.0f));
    p.fill(ring, Painter::hex(0xF0A0FF, 0.7f));
}

// The missile hatch lies in the middle of the hull and is drawn turned to point up, so it is
// painted upright and given a quarter turn back.
void paintHatch(Painter& p) {
    Painter upright(GUN_FRAME, GUN_FRAME);
    const Point centre = {GUN_CENTRE, GUN_CENTRE};
    const Mask plate = upright.ellipse(centre, 14.0f, 14.0f);
    upright.shade(plate, STEEL);
    Mask stripes = upright.emptyMask();
    for (int s = -4; s <= 4; ++s) {
        const float x = GUN_CENTRE + 5.0f * static_cast<float>(s);
        // The rows 18 and 46 are the plate's top and bottom for a centre of 32. They are plain
        // numbers, so they must be changed along with GUN_FRAME.
        Painter::unite(stripes, upright.polygon({{x, 18}, {x + 2.5f, 18}, {x - 6.5f, 46}, {x - 9.0f, 46}}));
    }
    // Stripes are laid across the whole plate first and then cut down to its outer band, between
    // radius 11 and 14.
    Mask edge = plate;
    Painter::cut(edge, upright.ellipse(centre, 11.0f, 11.0f));
    Painter::intersect(stripes, edge);
    upright.fill(stripes, Painter::hex(0xE8B020, 0.85f));
    for (int tube = 0; tube < 4; ++tube) {
        // The remainder picks the column and the half picks the row: tube 0 is top left, 1 top
        // right, 2 bottom left and 3 bottom right.
        const Point at = {GUN_CENTRE + (tube % 2 == 0 ? -4.5f : 4.5f),
                          GUN_CENTRE + (tube < 2 ? -4.5f : 4.5f)};
        const Mask port = upright.ellipse(at, 3.0f, 3.0f);
        upright.fill(port, Painter::hex(0x0A0A0C));
        upright.fill(upright.ellipse(at, 1.3f, 1.3f), Painter::hex(0xFF5030, 0.9f));
    }
    upright.rim(plate, CYAN, 1);
    p.paste(upright.quarterTurn(0, 0, GUN_FRAME, GUN_FRAME), 0, 0);
}

// Only the upper half of each part is listed; mirroring about the row c makes it symmetrical. The
// body covers the roots of the fins, and the red nose reuses the body's first two points so that
// it fits the tip exactly.
void paintMissile(Painter& p) {
    const float c = GUN_CENTRE;
    p.exhaust({c - 9, c}, 10.0f, 4.0f, Painter::hex(0xFF8A30), Painter::hex(0xFFF4D0));
    p.shade(p.polygon(Painter::mirrored({{c - 10, c - 5}, {c - 5, c - 2}, {c - 9, c - 2}}, c)),
            {Painter::hex(0xD03030), Painter::hex(0x501010), Painter::hex(0xFF5030, 0.0f), 1, 0});
    p.shade(p.polygon(Painter::mirrored({{c + 12, c}, {c + 8, c - 2}, {c - 9, c - 2}}, c)),
            {Painter::hex(0xF4F4F0), Painter::hex(0x707880), Painter::hex(0xFF5030, 0.0f), 1, 0});
    p.fill(p.polygon(Painter::mirrored({{c + 12, c}, {c + 8, c - 2}, {c + 6, c - 2}}, c)),
           Painter::hex(0xE03020));
}

bool makeGuns(const std::string& dataDir) {
    static_assert(4 * 4 >= Gun::FRAMES, "room for every frame");
    SpriteSheet sheet(4, 4, GUN_FRAME, GUN_FRAME);
    const Point centre = {GUN_CENTRE, GUN_CENTRE};
    sheet.paintFrame(Gun::HOUSING_0, [](Painter& p) { paintHousing(p, 11.0f, 0); });
    sheet.paintFrame(Gun::BARREL_0, [](Painter& p) { paintBarrel(p, -BARREL_OFFSET); });
    sheet.paintFrame(Gun::BARREL_1, [](Painter& p) { paintBarrel(p, BARREL_OFFSET); });
    // Damage looks of cannon 1 must be consecutive frames from HOUSING_1 on; cannon 0 has only its
    // intact look.
    for (int level = 0; level < Gun::DAMAGE_LOOKS; ++level) {
        sheet.paintFrame(Gun::HOUSING_1 + level,
                         [level](Painter& p) { paintHousing(p, HOUSING_RADIUS_1, level); });
    }
    sheet.paintFrame(Gun::SIGHT_0, [](Painter& p) { paintDot(p, CYAN); });
    sheet.paintFrame(Gun::SIGHT_1, [](Painter& p) { paintDot(p, Painter::hex(0xFFC040)); });
    sheet.paintFrame(Gun::LASER, [centre](Painter& p) {
        p.bolt(centre, 14.0f, 1.4f, Painter::hex(0x40F0FF), Painter::hex(0xFFFFFF));
    });
    sheet.paintFrame(Gun::SLUG, [centre](Painter& p) {
        p.bolt(centre, 5.0f, 2.0f, Painter::hex(0xFFD040), Painter::hex(0xFFFFF0));
    });
    sheet.paintFrame(Gun::FLAME, paintFlame);
    sheet.paintFrame(Gun::PLASMA, paintPlasma);
    sheet.paintFrame(Gun::HATCH, paintHatch);
    sheet.paintFrame(Gun::MISSILE, paintMissile);
    return sheet.save(dataDir, std::string("objects/") + PackFiles::PLAYER_CANNON_SHEET);
}

} // namespace

bool BaseSheets::makeAll(const std::string& dataDir) {
    // If the base sheet fails, the gun sheet is not attempted.
    return makeBase(dataDir) && makeGuns(dataDir);
}

Painter BaseSheets::outpost() {
    Painter p(BASE_WIDTH, BASE_HEIGHT);
    paintBase(p, 0);
    return p;
}

// Barrels go first because the housing has to cover their inner ends, which start at the centre.
Painter BaseSheets::turret() {
    Painter p(GUN_FRAME, GUN_FRAME);
    paintBarrel(p, -BARREL_OFFSET);
    paintBarrel(p, BARREL_OFFSET);
    paintHousing(p, HOUSING_RADIUS_1, 0);
    return p;
}

Painter::Point BaseSheets::turretPivot() {
    return TURRET;
}

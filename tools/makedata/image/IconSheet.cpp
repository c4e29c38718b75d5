/*
 * Paints the small icons of weapons and items and the tile of an empty slot, and saves them as one
 * sheet below the objects folder. IconSheet::make walks the frame numbers: it lays a tile on a
 * blank canvas, has paintWeapon or paintItem draw over it, and puts the canvas into its frame. A
 * frame's distance from FIRST_WEAPON or FIRST_ITEM serves as the Catalogue number, so both orders
 * must agree. Shapes are laid from back to front, and several pictures rely on a later shape to
 * hide where two parts join.
 */
#include "image/IconSheet.h"

#include "image/Painter.h"
#include "image/SpriteSheet.h"
#include "pack/IconFrames.h"
#include "pack/PackFiles.h"

#include <cmath>
#include <vector>

namespace {

using Colour = Painter::Colour;
using Point = Painter::Point;
using Mask = Painter::Mask;

// The drawings use literal pixel coordinates around a centre of 20, with the tile running from 1
// to 39, so a change of IconFrames::SIZE does not rescale them.
constexpr int ICON = IconFrames::SIZE;
// The grid has 18 cells; a new icon needs a larger grid here as well as a new frame number, or the
// assertion below stops the build.
constexpr int ROWS = 3;
constexpr int COLUMNS = 6;
static_assert(ROWS * COLUMNS == IconFrames::FRAMES, "one cell per frame");

constexpr float PI = 3.14159265f;
constexpr Colour WEAPON_RIM = Painter::hex(0xFFA040);
constexpr Colour ITEM_RIM = Painter::hex(0x4FE8FF);
// The glow colour has alpha 0, so steel and sand parts add no light of their own to the tile.
constexpr Painter::Finish STEEL = {Painter::hex(0xA8B0B8), Painter::hex(0x2A2E34),
                                   Painter::hex(0x000000, 0.0f), 2, 0};
constexpr Painter::Finish SAND = {Painter::hex(0xE0C48E), Painter::hex(0x5A4630),
                                  Painter::hex(0x000000, 0.0f), 2, 0};
constexpr Colour SLUG = Painter::hex(0xFFD040);
constexpr Colour CYAN = Painter::hex(0x4FE8FF);
constexpr Colour SCOPE_GREEN = Painter::hex(0x50FF80);
constexpr Colour WHITE = Painter::hex(0xFFFFFF);

// The tile every icon stands on: a chamfered plate with a rim in the colour of its kind.
void tile(Painter& p, Colour rim, float brightness) {
    const Mask plate = p.polygon({{5, 1}, {35, 1}, {39, 5}, {39, 35}, {35, 39}, {5, 39}, {1, 35}, {1, 5}});
    p.fillLinear(plate, {0, 0}, Painter::mix(Painter::hex(0x1A1E28), Painter::hex(0x3A4256), brightness),
                 {0, ICON}, Painter::hex(0x0A0C12));
    // The rim's alpha is 0.2 at brightness 0 and 1.0 at brightness 1, so an empty slot still keeps
    // a faint outline.
    p.rim(plate, Painter::withAlpha(rim, 0.8f * brightness + 0.2f), 1);
}

void barrel(Painter& p, Point from, Point to, float thickness) {
    const Mask tube = p.line(from, to, thickness);
    p.shade(tube, STEEL);
}

void dome(Painter& p, Point at, float radius) {
    p.shade(p.ellipse(at, radius, radius), SAND);
}

void shieldEmblem(Painter& p, Point at, float size) {
    // The outline is given in units of size: at (20, 20) with size 12 it spans 8 to 32 across, and
    // its tip reaches y = 20 + 1.1 * 12 = 33.2.
    const Mask emblem = p.polygon(Painter::placed(
        {{-1, -1}, {1, -1}, {1, 0.1f}, {0.6f, 0.7f}, {0, 1.1f}, {-0.6f, 0.7f}, {-1, 0.1f}}, at, size, 0.0f));
    p.glow(emblem, CYAN, 2, 0.6f);
    p.fillLinear(emblem, {at.x, at.y - size}, Painter::hex(0x9AF4FF), {at.x, at.y + size},
                 Painter::hex(0x1A6A9A));
    p.rim(emblem, WHITE, 1);
}

void plus(Painter& p, Point at, float size, Colour c) {
    Mask cross = p.line({at.x - size, at.y}, {at.x + size, at.y}, size * 0.7f);
    // Both arms form one mask, so the glow follows the outline of the whole cross and the middle
    // is painted once.
    Painter::unite(cross, p.line({at.x, at.y - size}, {at.x, at.y + size}, size * 0.7f));
    p.glow(cross, c, 1, 0.8f);
    p.fill(cross, c);
}

void paintWeapon(Painter& p, int weapon) {
    switch (weapon) {
    case Catalogue::BASIC_CANNON:
        // The barrel comes before the dome, which covers its lower end; the other cannons with a
        // dome keep this order too.
        barrel(p, {15, 25}, {30, 14}, 5.0f);
        dome(p, {14, 27}, 7.5f);
        p.bolt({33, 11}, 3.0f, 1.8f, SLUG, WHITE);
        break;
    case Catalogue::FAST_CANNON:
        // Three parallel speed streaks, 4 pixels apart. They go first, so the dome hides the ends
        // that run beneath it.
        for (int line = 0; line < 3; ++line) {
            const float y = 20.0f + 4.0f * static_cast<float>(line);
            p.fill(p.line({4, y + 8}, {11, y + 3}, 1.0f), Painter::hex(0xFFFFFF, 0.5f));
        }
        barrel(p, {13, 27}, {33, 12}, 3.5f);
        dome(p, {13, 28}, 6.0f);
        p.bolt({35, 9}, 3.5f, 1.4f, SLUG, WHITE);
        break;
    case Catalogue::LASER_CANNON:
        // The beam starts at (21, 21), just inside the muzzle at (22, 20), and is painted before
        // the barrel so that the barrel covers its blunt start.
        p.glow(p.line({21, 21}, {37, 7}, 2.0f), CYAN, 2, 1.0f);
        p.fill(p.line({21, 21}, {37, 7}, 1.5f), WHITE);
        barrel(p, {12, 29}, {22, 20}, 6.0f);
        dome(p, {11, 30}, 6.5f);
        break;
    case Catalogue::TRIPLE_CANNON:
        // Angles are in degrees and y grows downwards, so negative ones point up. The middle
        // barrel, at -45, ends near (27.1, 13.9).
        for (float a : {-20.0f, -45.0f, -70.0f}) {
            const float r = a * PI / 180.0f;
            barrel(p, {13, 28}, {13 + 20 * std::cos(r), 28 + 20 * std::sin(r)}, 3.5f);
        }
        dome(p, {13, 28}, 7.0f);
        break;
    case Catalogue::PLASMA_CANNON:
        p.light({24, 16}, 14.0f, Painter::hex(0xD040FF), 1.4f);
        p.fillRadial(p.ellipse({24, 16}, 7.0f, 7.0f), {22, 14}, 7.0f, WHITE, Painter::hex(0xD070FF));
        barrel(p, {9, 31}, {17, 23}, 6.0f);
        break;
    case Catalogue::FLAME_CANNON: {
        // The plume begins at x = 14 while the steel housing reaches x = 16; painted last, the
        // housing hides the plume's root.
        const Mask plume = p.polygon({{14, 22}, {26, 14}, {36, 12}, {37, 20}, {34, 30}, {24, 30}, {14, 27}});
        p.glow(plume, Painter::hex(0xFF5010), 3, 0.8f);
        p.fillRadial(plume, {17, 24}, 20.0f, Painter::hex(0xFFF2B0), Painter::hex(0xE83A08));
        p.shade(p.rectangle(4, 20, 12, 9), STEEL);
        break;
    }
    // Any number without a case of its own also ends up here, so a new weapon is drawn as a shell
    // until it gets its case.
    default: { // Catalogue::SHELL_CANNON
        // Casing and tip meet at x = 4 in their own coordinates and share one position and angle;
        // change these in both or the shell comes apart.
        const Mask casing =
            p.polygon(Painter::placed({{-12, -5}, {4, -5}, {4, 5}, {-12, 5}}, {20, 20}, 1.0f, -40.0f));
        p.shade(casing, {Painter::hex(0xF0C060), Painter::hex(0x6A4010), Painter::hex(0, 0.0f), 2, 0});
        const Mask tip =
            p.polygon(Painter::placed({{4, -5}, {10, -4}, {15, 0}, {10, 4}, {4, 5}}, {20, 20}, 1.0f, -40.0f));
        p.shade(tip, STEEL);
        break;
    }
    }
}

void paintItem(Painter& p, int item) {
    const Point centre = {20, 20};
    switch (item) {
    case Catalogue::RADAR: {
        const Mask scope = p.ellipse(centre, 14.0f, 14.0f);
        p.fill(scope, Painter::hex(0x06200E));
        // Cutting a disc one pixel smaller out of each disc leaves a range ring one pixel wide.
        for (float r : {5.0f, 10.0f}) {
            Mask ring = p.ellipse(centre, r, r);
            Painter::cut(ring, p.ellipse(centre, r - 1.0f, r - 1.0f));
            p.fill(ring, Painter::withAlpha(SCOPE_GREEN, 0.5f));
        }
        // The outer corners lie beyond the scope's radius of 14, so the intersection gives the
        // sweep a round outer edge.
        Mask sweep = p.polygon({{20, 20}, {34, 16}, {33, 8}, {28, 4}});
        Painter::intersect(sweep, scope);
        p.fillLinear(sweep, {34, 16}, Painter::withAlpha(SCOPE_GREEN, 0.8f), {28, 4},
                     Painter::withAlpha(SCOPE_GREEN, 0.1f));
        p.light({13, 25}, 4.0f, SCOPE_GREEN, 1.2f);
        p.light({26, 12}, 4.0f, SCOPE_GREEN, 1.2f);
        p.rim(scope, SCOPE_GREEN, 1);
        break;
    }
    case Catalogue::SHIELDS:
        shieldEmblem(p, centre, 12.0f);
        break;
    case Catalogue::HULL: {
        const Mask plate = p.polygon({{8, 10}, {32, 10}, {34, 30}, {6, 30}});
        p.shade(plate, STEEL);
        for (Point rivet : {Point{10, 13}, Point{30, 13}, Point{9, 27}, Point{31, 27}}) {
            p.fill(p.ellipse(rivet, 1.3f, 1.3f), Painter::hex(0x202428));
        }
        p.fill(p.line({12, 20}, {28, 20}, 1.0f), Painter::hex(0x40464E));
        break;
    }
    case Catalogue::TARGETING: {
        Mask sight = p.ellipse(centre, 12.0f, 12.0f);
        Painter::cut(sight, p.ellipse(centre, 10.5f, 10.5f));
        // Four ticks, a quarter turn apart, cross the ring from radius 7 to 16; the first runs
        // from (27, 20) to (36, 20). They join the ring's mask before the glow, so the sight
        // shines as one shape.
        for (int t = 0; t < 4; ++t) {
            const float a = PI / 2.0f * static_cast<float>(t);
            Painter::unite(sight, p.line({20 + 7 * std::cos(a), 20 + 7 * std::sin(a)},
                                         {20 + 16 * std::cos(a), 20 + 16 * std::sin(a)}, 1.5f));
        }
        p.glow(sight, Painter::hex(0xFF4040), 1, 0.7f);
        p.fill(sight, Painter::hex(0xFF7060));
        p.light(centre, 5.0f, Painter::hex(0xFF3030), 1.2f);
        break;
    }
    case Catalogue::CARGO: {
        const Mask can = p.rectangle(12, 8, 16, 25);
        p.glow(can, Painter::hex(0xFF9A30), 2, 0.6f);
        p.shade(can, {Painter::hex(0xFFB050), Painter::hex(0x7A3008), Painter::hex(0, 0.0f), 3, 0});
        p.shade(p.rectangle(11, 7, 18, 4), STEEL);
        p.shade(p.rectangle(11, 30, 18, 4), STEEL);
        plus(p, {31, 10}, 4.0f, SCOPE_GREEN);
        break;
    }
    case Catalogue::SCAN: {
        const Mask craft =
            p.polygon({{31, 20}, {22, 16}, {14, 9}, {12, 12}, {16, 20}, {12, 28}, {14, 31}, {22, 24}});
        p.shade(craft, {Painter::hex(0xA8D45A), Painter::hex(0x24361A), Painter::hex(0xB8FF3C), 1, 1});
        Mask brackets = p.emptyMask();
        for (Point corner : {Point{6, 6}, Point{34, 6}, Point{6, 34}, Point{34, 34}}) {
            // The signs turn both strokes inwards: the corner (34, 6) gets sx = -1 and sy = 1, so
            // its strokes end at (28, 6) and (34, 12).
            const float sx = corner.x < 20 ? 1.0f : -1.0f;
            const float sy = corner.y < 20 ? 1.0f : -1.0f;
            Painter::unite(brackets, p.line(corner, {corner.x + 6 * sx, corner.y}, 1.5f));
            Painter::unite(brackets, p.line(corner, {corner.x, corner.y + 6 * sy}, 1.5f));
        }
        p.fill(brackets, SCOPE_GREEN);
        p.glow(p.line({5, 23}, {35, 23}, 1.0f), SCOPE_GREEN, 1, 0.9f);
        break;
    }
    case Catalogue::REPAIR_HULL: {
        p.shade(p.polygon({{8, 12}, {30, 12}, {32, 30}, {6, 30}}), STEEL);
        const Mask wrench = p.line({12, 32}, {28, 12}, 4.0f);
        Mask jaw = p.ellipse({29, 11}, 5.5f, 5.5f);
        // The bite opens the jaw at its upper right. The shaft stops at (28, 12), short of the
        // bite, so uniting the two leaves the opening free, and they are shaded as one piece.
        Painter::cut(jaw, p.ellipse({32, 8}, 3.0f, 3.0f));
        Painter::unite(jaw, wrench);
        p.shade(jaw, {Painter::hex(0xF0D070), Painter::hex(0x6A4A10), Painter::hex(0, 0.0f), 2, 0});
        break;
    }
    case Catalogue::REPAIR_SHIELDS:
        shieldEmblem(p, {18, 21}, 11.0f);
        plus(p, {30, 10}, 5.0f, SCOPE_GREEN);
        break;
    case Catalogue::CANNON_ROTATE: {
        Mask arc = p.ellipse(centre, 14.0f, 14.0f);
        Painter::cut(arc, p.ellipse(centre, 11.0f, 11.0f));
        // This wedge takes out the ring's lower right, from about 17 to 63 degrees below the
        // horizontal. The arrowhead fills part of that gap and points clockwise, so it has to be
        // added after the cut.
        Painter::cut(arc, p.polygon({{20, 20}, {40, 26}, {40, 40}, {30, 40}}));
        Painter::unite(arc, p.polygon({{36.5f, 24.5f}, {27.5f, 21.5f}, {30.5f, 30.5f}}));
        p.glow(arc, CYAN, 1, 0.8f);
        p.fill(arc, Painter::hex(0xB8FAFF));
        barrel(p, {20, 20}, {20, 9}, 3.5f);
        dome(p, centre, 6.0f);
        break;
    }
    // As with the weapons, an item number without a case is drawn as this last one.
    default: { // Catalogue::MISSILE_LAUNCHER
        const std::vector<Point> body = {{14, 0}, {9, -3}, {-10, -3}, {-13, -6}, {-13, 6}, {-10, 3}, {9, 3}};
        const Mask missile = p.polygon(Painter::placed(body, {20, 21}, 1.0f, -45.0f));
        const Mask plume =
            p.polygon(Painter::placed({{-13, -3}, {-24, 0}, {-13, 3}}, {20, 21}, 1.0f, -45.0f));
        p.glow(plume, Painter::hex(0xFF8A30), 2, 1.0f);
        // The gradient's ends are sheet pixels, worked out by hand from the placement: the plume's
        // root (-13, 0), turned by -45 degrees about (20, 21), lands near (11, 30) and its tip
        // (-24, 0) near (3, 38). Moving or turning the missile means working them out again.
        p.fillLinear(plume, {11, 30}, Painter::hex(0xFFF0C0), {3, 38}, Painter::hex(0xFF6A20, 0.2f));
        p.shade(missile, {Painter::hex(0xF4F4F0), Painter::hex(0x6A7078), Painter::hex(0, 0.0f), 2, 0});
        p.fill(p.polygon(Painter::placed({{14, 0}, {9, -3}, {9, 3}}, {20, 21}, 1.0f, -45.0f)),
               Painter::hex(0xE03020));
        break;
    }
    }
}

} // namespace

bool IconSheet::make(const std::string& dataDir) {
    SpriteSheet sheet(ROWS, COLUMNS, ICON, ICON);
    for (int frame = 0; frame < ROWS * COLUMNS; ++frame) {
        Painter p = sheet.blankFrame();
        // The empty slot is tested first, so its frame never reaches the number ranges below,
        // wherever it lies.
        if (frame == IconFrames::EMPTY_SLOT) {
            tile(p, ITEM_RIM, 0.0f);
        } else if (frame < IconFrames::FIRST_ITEM) {
            tile(p, WEAPON_RIM, 1.0f);
            paintWeapon(p, frame - IconFrames::FIRST_WEAPON);
        } else {
            tile(p, ITEM_RIM, 1.0f);
            paintItem(p, frame - IconFrames::FIRST_ITEM);
        }
        sheet.put(frame, p);
    }
    return sheet.save(dataDir, std::string("objects/") + PackFiles::ICONS_SHEET);
}

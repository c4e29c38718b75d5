#include "image/EnemySheets.h"

#include "image/Painter.h"
#include "image/SpriteSheet.h"
#include "pack/EnemyCannonFrames.h"
#include "pack/PackFiles.h"

#include <vector>

namespace {

using Colour = Painter::Colour;
using Point = Painter::Point;
using Mask = Painter::Mask;

// Engine thrust of each frame: frame 0 cruises, the looping frames flicker at full power.
constexpr float THRUST[] = {0.45f, 1.0f, 0.7f, 0.88f};
constexpr int MAX_NOZZLES = 3;
// The craft are tested for hits pixel by pixel: the faint edge of their glow does not count.
constexpr float HIT_ALPHA = 0.12f;

struct CraftKind {
    const char* path;  // below the objects folder, without extension
    int width, height; // frame size
    int tailRoom;      // pixels behind the body left for the flames
    int frames;        // frame 0 and the frames the flight animation loops over
    Painter::Finish hull;
    Colour flame, flameCore;
    float flameLength, flameWidth; // pixels at full thrust
    int nozzleCount;
    Point nozzles[MAX_NOZZLES]; // in body coordinates
    // Paints the craft on a canvas of the frame less its tail room ("body coordinates").
    void (*paintBody)(Painter&, const CraftKind&);
};

// Glass of cockpits and bridges: dark, with a lit upper edge.
constexpr Colour GLASS = Painter::hex(0x0C1C2C);
constexpr Colour GLASS_SHINE = Painter::hex(0xDFF6FF, 0.8f);

void cockpit(Painter& p, Point centre, float rx, float ry, Colour tint) {
    const Mask glass = p.ellipse(centre, rx, ry);
    p.fillLinear(glass, {centre.x, centre.y - ry}, Painter::mix(GLASS, tint, 0.35f),
                 {centre.x, centre.y + ry}, GLASS);
    p.fill(p.ellipse({centre.x + rx * 0.2f, centre.y - ry * 0.45f}, rx * 0.45f, ry * 0.28f), GLASS_SHINE);
    p.rim(glass, tint, 1);
}

void lamp(Painter& p, Point at, Colour c) {
    p.light(at, 4.0f, c, 1.5f);
    p.fill(p.ellipse(at, 0.9f, 0.9f), Painter::hex(0xFFFFFF));
}

// Hunter: a small lime dart with swept wings, built to be quick.
void paintHunter(Painter& p, const CraftKind& k) {
    const float cy = static_cast<float>(k.height) / 2.0f;
    const Mask body = p.polygon(Painter::mirrored({{46, cy},
                                                   {36, cy - 3},
                                                   {27, cy - 6},
                                                   {15, cy - 13},
                                                   {10, cy - 13},
                                                   {13, cy - 7},
                                                   {7, cy - 4},
                                                   {4, cy - 4}},
                                                  cy));
    p.shade(body, k.hull);
    const Mask spine =
        p.polygon({{40, cy}, {30, cy - 1.5f}, {12, cy - 1.5f}, {12, cy + 1.5f}, {30, cy + 1.5f}});
    p.fill(spine, Painter::hex(0x1E2A10, 0.7f));
    p.fill(p.line({24, cy - 6}, {14, cy - 12}, 1.2f), Painter::hex(0xE8FF9A, 0.6f));
    p.fill(p.line({24, cy + 6}, {14, cy + 12}, 1.2f), Painter::hex(0xE8FF9A, 0.6f));
    cockpit(p, {31, cy}, 5.0f, 2.3f, k.hull.glow);
    lamp(p, {12, cy - 12}, Painter::hex(0xFF5040));
    lamp(p, {12, cy + 12}, Painter::hex(0x50FF70));
}

// Bandit: a crimson raider with forward-swept wings between twin booms.
void paintBandit(Painter& p, const CraftKind& k) {
    const float cy = static_cast<float>(k.height) / 2.0f;
    Mask wingsAndBooms = p.polygon(
        Painter::mirrored({{50, cy - 8}, {46, cy - 20}, {40, cy - 21}, {20, cy - 9}, {34, cy - 4}}, cy));
    for (float sign : {-1.0f, 1.0f}) {
        Painter::unite(wingsAndBooms, p.polygon({{44, cy + sign * 11},
                                                 {40, cy + sign * 14},
                                                 {4, cy + sign * 15},
                                                 {4, cy + sign * 8},
                                                 {40, cy + sign * 8}}));
    }
    const Mask fuselage = p.polygon(Painter::mirrored(
        {{62, cy}, {54, cy - 3}, {42, cy - 5}, {22, cy - 5}, {12, cy - 4}, {8, cy - 2}}, cy));
    p.shade(wingsAndBooms, k.hull);
    p.shade(fuselage, k.hull);
    // Dark war stripes across the wings.
    for (float sign : {-1.0f, 1.0f}) {
        p.fill(p.line({30, cy + sign * 9}, {42, cy + sign * 18}, 2.0f), Painter::hex(0x2A0610, 0.75f));
        p.fill(p.ellipse({44, cy + sign * 11.5f}, 3.0f, 2.0f), Painter::hex(0xFFB070, 0.9f));
    }
    cockpit(p, {47, cy}, 6.0f, 2.8f, Painter::hex(0xFFA040));
    lamp(p, {60, cy}, Painter::hex(0xFF8040));
}

// Cruiser: a long, heavy steel-blue ship with a raised bridge and side sponsons.
void paintCruiser(Painter& p, const CraftKind& k) {
    const float cy = static_cast<float>(k.height) / 2.0f;
    const Mask hull = p.polygon(Painter::mirrored({{110, cy},
                                                   {100, cy - 6},
                                                   {86, cy - 10},
                                                   {72, cy - 12},
                                                   {66, cy - 21},
                                                   {46, cy - 25},
                                                   {22, cy - 25},
                                                   {14, cy - 19},
                                                   {16, cy - 12},
                                                   {8, cy - 11},
                                                   {5, cy - 5}},
                                                  cy));
    p.shade(hull, k.hull);
    p.texture(hull, 6.0f, 0.25f, 31);
    // Armour seams between the plates.
    for (float x : {30.0f, 48.0f, 66.0f, 84.0f}) {
        Mask seam = p.line({x, cy - 22}, {x - 4, cy + 22}, 1.0f);
        Painter::intersect(seam, hull);
        p.fill(seam, Painter::hex(0x14162A, 0.8f));
    }
    const Mask bridge =
        p.polygon(Painter::mirrored({{88, cy}, {78, cy - 5}, {52, cy - 7}, {38, cy - 5}, {36, cy}}, cy));
    p.shade(bridge, {Painter::hex(0xB8C2E8), Painter::hex(0x3A4066), k.hull.glow, 2, 0});
    cockpit(p, {76, cy}, 6.0f, 3.0f, k.hull.glow);
    // Sponson engine housings.
    for (float sign : {-1.0f, 1.0f}) {
        const Mask pod = p.rectangle(12, cy + sign * 21 - 4, 36, 8);
        p.shade(pod, {Painter::hex(0x6A72A0), Painter::hex(0x1C1E34), k.hull.glow, 2, 0});
        for (float x : {52.0f, 58.0f, 64.0f}) {
            lamp(p, {x, cy + sign * 14}, Painter::hex(0x70E0FF));
        }
    }
    lamp(p, {104, cy}, Painter::hex(0xFF4050));
}

// Armadillo: a bronze carapace of overlapping bands between a blunt head and a short tail,
// armoured all round.
void paintArmadillo(Painter& p, const CraftKind& k) {
    const float cy = static_cast<float>(k.height) / 2.0f;
    const Painter::Finish hide = {Painter::hex(0x7A5C38), Painter::hex(0x24160A), k.hull.glow, 2, 0};
    p.shade(p.polygon(Painter::mirrored({{8, cy - 3}, {1, cy - 1}}, cy)), hide);
    const Mask head = p.polygon(Painter::mirrored({{61, cy}, {58, cy - 5}, {50, cy - 8}, {44, cy - 7}}, cy));
    p.shade(head, hide);
    for (float sign : {-1.0f, 1.0f}) {
        lamp(p, {55, cy + sign * 3.0f}, Painter::hex(0xFFC040));
    }
    const Mask shell = p.ellipse({29, cy}, 25.0f, 18.0f);
    p.glow(shell, k.hull.glow, 2, 0.35f);
    // A solid shield over the shoulders and one over the hips, with narrow bands between,
    // laid from the front back: each piece's front edge bulges over the piece ahead.
    constexpr int PIECES = 6;
    constexpr float FRONT_EDGES[PIECES] = {16.0f, 21.0f, 26.0f, 31.0f, 36.0f, 60.0f}; // tail first
    constexpr float BULGE = 7.0f;
    for (int i = PIECES - 1; i >= 0; --i) {
        const float front = FRONT_EDGES[i];
        const float back = i == 0 ? 0.0f : FRONT_EDGES[i - 1] - 2.0f * BULGE;
        Mask piece = p.ellipse({front - BULGE, cy}, BULGE, 28.0f);
        Painter::unite(piece, p.rectangle(back, 0, front - BULGE - back, static_cast<float>(k.height)));
        Painter::intersect(piece, shell);
        const bool solid = i == 0 || i == PIECES - 1;
        p.shade(piece, {solid ? k.hull.lit : Painter::mix(k.hull.lit, k.hull.shade, 0.2f), k.hull.shade,
                        k.hull.glow, solid ? 4 : 2, 0});
        Mask seam = p.ellipse({front - BULGE, cy}, BULGE + 0.5f, 28.0f);
        Painter::cut(seam, p.ellipse({front - BULGE, cy}, BULGE - 0.7f, 28.0f));
        Painter::intersect(seam, shell);
        p.glow(seam, k.hull.glow, 1, 0.5f);
        p.fill(seam, Painter::withAlpha(Painter::mix(k.hull.glow, k.hull.lit, 0.5f), 0.8f));
    }
    p.texture(shell, 2.0f, 0.3f, 77);
    p.rim(shell, k.hull.glow, 1);
}

const CraftKind KINDS[] = {
    {PackFiles::HUNTER_SHEET,
     60,
     32,
     12,
     3,
     {Painter::hex(0xA8D45A), Painter::hex(0x24361A), Painter::hex(0xB8FF3C), 2, 3},
     Painter::hex(0x9CFF50),
     Painter::hex(0xF4FFE0),
     14.0f,
     5.0f,
     1,
     {{5, 16}},
     paintHunter},
    {PackFiles::BANDIT_SHEET,
     76,
     44,
     12,
     4,
     {Painter::hex(0xE0506A), Painter::hex(0x40081A), Painter::hex(0xFF7A3C), 2, 3},
     Painter::hex(0xFF8A30),
     Painter::hex(0xFFF0C0),
     14.0f,
     6.0f,
     2,
     {{4, 10.5f}, {4, 33.5f}},
     paintBandit},
    {PackFiles::CRUISER_SHEET,
     128,
     64,
     16,
     4,
     {Painter::hex(0x96A2D0), Painter::hex(0x1E2036), Painter::hex(0x72B4FF), 3, 3},
     Painter::hex(0x60A0FF),
     Painter::hex(0xE8F4FF),
     18.0f,
     8.0f,
     3,
     {{12, 11}, {6, 32}, {12, 53}},
     paintCruiser},
    {PackFiles::ARMADILLO_SHEET,
     76,
     52,
     12,
     4,
     {Painter::hex(0xE8BC78), Painter::hex(0x4A3018), Painter::hex(0xFFA030), 3, 3},
     Painter::hex(0xFFA030),
     Painter::hex(0xFFF2C8),
     12.0f,
     6.0f,
     2,
     {{7, 21}, {7, 31}},
     paintArmadillo},
};

bool makeCraft(const std::string& dataDir, const CraftKind& k) {
    SpriteSheet sheet(1, k.frames, k.width, k.height);
    for (int frame = 0; frame < k.frames; ++frame) {
        Painter p = sheet.blankFrame();
        const float room = static_cast<float>(k.tailRoom);
        for (int n = 0; n < k.nozzleCount; ++n) {
            p.exhaust({k.nozzles[n].x + room, k.nozzles[n].y}, k.flameLength * THRUST[frame], k.flameWidth,
                      k.flame, k.flameCore);
        }
        Painter body(k.width - k.tailRoom, k.height);
        k.paintBody(body, k);
        p.paste(body, k.tailRoom, 0);
        p.dropFaint(HIT_ALPHA);
        sheet.put(frame, p);
    }
    return sheet.save(dataDir, std::string("objects/") + k.path);
}

// The enemies' cannon sheet (EnemyCannonFrames): one barrel for all, the turret housings of
// bandits and cruisers, and the rounds of bandits and cruisers (also the sight's dot), hunters
// and armadillos. Every frame turns about its centre and points to +x.
constexpr int CANNON_FRAME = EnemyCannonFrames::SIZE;
constexpr float CANNON_CENTRE = CANNON_FRAME / 2.0f;

void paintBarrel(Painter& p) {
    const float c = CANNON_CENTRE;
    const Mask barrel = p.rectangle(c, c - 2.0f, 13.0f, 4.0f);
    p.shade(barrel, {Painter::hex(0x9AA0A8), Painter::hex(0x2A2C30), Painter::hex(0xFF5A5A, 0.0f), 1, 0});
    p.shade(p.rectangle(c + 11.0f, c - 2.6f, 3.5f, 5.2f),
            {Painter::hex(0x70747C), Painter::hex(0x1C1E22), Painter::hex(0xFF5A5A, 0.0f), 1, 0});
    p.shade(p.ellipse({c, c}, 4.5f, 4.5f),
            {Painter::hex(0x8A9098), Painter::hex(0x202226), Painter::hex(0xFF6040), 2, 1});
}

void paintHousing(Painter& p, float radius, const Painter::Finish& finish, Colour lights) {
    const float c = CANNON_CENTRE;
    const Mask dome = p.polygon(Painter::placed({{radius, -radius * 0.42f},
                                                 {radius * 0.42f, -radius},
                                                 {-radius * 0.42f, -radius},
                                                 {-radius, -radius * 0.42f},
                                                 {-radius, radius * 0.42f},
                                                 {-radius * 0.42f, radius},
                                                 {radius * 0.42f, radius},
                                                 {radius, radius * 0.42f}},
                                                {c, c}, 1.0f, 0.0f));
    p.shade(dome, finish);
    p.fill(p.ellipse({c - radius * 0.15f, c}, radius * 0.45f, radius * 0.45f),
           Painter::withAlpha(finish.shade, 0.6f));
    lamp(p, {c + radius * 0.55f, c}, lights);
}

// A raider's round, readable against every sky at a glance: a wide glow of its colour, a dark
// rim that holds it apart from a bright sky, its body, and a white-hot core that holds it
// apart from a dark one.
void hostileRound(Painter& p, Point centre, float length, float thickness, Colour colour) {
    const Mask rim = p.ellipse(centre, length + 2.2f, thickness + 2.2f);
    p.glow(rim, colour, 4, 1.0f);
    p.fill(rim, Painter::hex(0x0A0205));
    p.fill(p.ellipse(centre, length, thickness), colour);
    p.fill(p.ellipse({centre.x + length * 0.2f, centre.y}, length * 0.6f, thickness * 0.55f),
           Painter::hex(0xFFFFF4));
}

bool makeCannons(const std::string& dataDir) {
    static_assert(3 * 4 >= EnemyCannonFrames::FRAMES, "room for every frame");
    SpriteSheet sheet(3, 4, CANNON_FRAME, CANNON_FRAME);
    const Point centre = {CANNON_CENTRE, CANNON_CENTRE};
    sheet.paintFrame(EnemyCannonFrames::BARREL, paintBarrel);
    sheet.paintFrame(EnemyCannonFrames::BOLT,
                     [centre](Painter& p) { hostileRound(p, centre, 8.0f, 3.2f, Painter::hex(0xFF3A3A)); });
    sheet.paintFrame(EnemyCannonFrames::PELLET,
                     [centre](Painter& p) { hostileRound(p, centre, 6.0f, 3.0f, Painter::hex(0xC8FF30)); });
    sheet.paintFrame(EnemyCannonFrames::SLUG,
                     [centre](Painter& p) { hostileRound(p, centre, 7.0f, 3.8f, Painter::hex(0xFF9020)); });
    sheet.paintFrame(EnemyCannonFrames::BANDIT_TURRET, [](Painter& p) {
        paintHousing(p, 7.0f, {Painter::hex(0xE86078), Painter::hex(0x3A0614), Painter::hex(0xFF7A3C), 2, 2},
                     Painter::hex(0xFFB060));
    });
    sheet.paintFrame(EnemyCannonFrames::CRUISER_TURRET, [](Painter& p) {
        paintHousing(p, 9.5f, {Painter::hex(0xA8B2E0), Painter::hex(0x1A1C30), Painter::hex(0x72B4FF), 2, 2},
                     Painter::hex(0x80E8FF));
    });
    return sheet.save(dataDir, std::string("objects/") + PackFiles::CANNONS_SHEET);
}

} // namespace

bool EnemySheets::makeAll(const std::string& dataDir) {
    for (const CraftKind& k : KINDS) {
        if (!makeCraft(dataDir, k)) {
            return false;
        }
    }
    return makeCannons(dataDir);
}

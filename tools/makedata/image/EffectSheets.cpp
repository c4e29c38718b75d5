#include "image/EffectSheets.h"

#include "image/Painter.h"
#include "image/SpriteSheet.h"
#include "pack/CursorFrames.h"
#include "pack/PackFiles.h"
#include "pack/ParticleFrames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using Colour = Painter::Colour;
using Point = Painter::Point;
using Mask = Painter::Mask;

constexpr float PI = 3.14159265f;

// The cursor: seven frames looped at 7 runs each, two menu characters wide and one menu
// line high; it stands over the two blanks that begin every menu row.
constexpr int CURSOR_FRAMES = CursorFrames::FRAMES;
constexpr int CURSOR_WIDTH = 24;
constexpr int CURSOR_HEIGHT = 24;
constexpr float CURSOR_SWING = 2.0f; // pixels the arrow moves to and fro
constexpr Colour CURSOR_GOLD = Painter::hex(0xFFC050);
constexpr Colour CURSOR_HOT = Painter::hex(0xFFF6DC);

bool makeCursor(const std::string& dataDir) {
    SpriteSheet sheet(1, CURSOR_FRAMES, CURSOR_WIDTH, CURSOR_HEIGHT);
    for (int frame = 0; frame < CURSOR_FRAMES; ++frame) {
        const float phase = std::sin(2.0f * PI * static_cast<float>(frame) / CURSOR_FRAMES);
        const float x = 4.0f + CURSOR_SWING * phase;
        const float mid = CURSOR_HEIGHT / 2.0f;
        Painter p = sheet.blankFrame();
        const Mask arrow = p.polygon({{x, mid - 7}, {x + 15, mid}, {x, mid + 7}, {x + 4, mid}});
        const float pulse = 0.5f + 0.5f * phase;
        p.glow(arrow, CURSOR_GOLD, 2, 0.5f + 0.4f * pulse);
        p.fillLinear(arrow, {0, mid - 7}, Painter::mix(CURSOR_GOLD, CURSOR_HOT, pulse), {0, mid + 7},
                     Painter::hex(0xD86A18));
        p.rim(arrow, CURSOR_HOT, 1);
        sheet.put(frame, p);
    }
    return sheet.save(dataDir, std::string("objects/") + PackFiles::CURSOR_SHEET);
}

// Particles: frames of 32 x 32 that turn with their flight and grow or shrink about their
// centre. 1 trail and wreck fire, 2 smoke, 5 spark; 0 a soft glint, 3 dust and 4 an ember
// for other effects.
constexpr int PARTICLE = ParticleFrames::SIZE;
constexpr float PARTICLE_CENTRE = PARTICLE / 2.0f;

// A round puff whose edge is frayed by noise; `radius` in pixels.
Mask puff(const Painter& p, float radius, float fray, std::uint32_t seed) {
    Mask mask = p.emptyMask();
    for (int y = 0; y < PARTICLE; ++y) {
        for (int x = 0; x < PARTICLE; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - PARTICLE_CENTRE;
            const float dy = static_cast<float>(y) + 0.5f - PARTICLE_CENTRE;
            const float n =
                Painter::fractal(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 4.0f, 3, seed);
            const float edge = 1.0f - std::sqrt(dx * dx + dy * dy) / radius + (n - 0.5f) * fray;
            mask[static_cast<size_t>(y * PARTICLE + x)] = std::min(1.0f, std::max(0.0f, edge * 1.6f));
        }
    }
    return mask;
}

bool makeParticles(const std::string& dataDir) {
    SpriteSheet sheet(1, ParticleFrames::FRAMES, PARTICLE, PARTICLE);
    const Point centre = {PARTICLE_CENTRE, PARTICLE_CENTRE};
    sheet.paintFrame(ParticleFrames::GLINT,
                     [centre](Painter& p) { p.light(centre, 10.0f, Painter::hex(0xFFF4E0), 2.2f); });
    sheet.paintFrame(ParticleFrames::FIRE, [centre](Painter& p) {
        const Mask flame = puff(p, 12.0f, 0.7f, 11);
        p.glow(flame, Painter::hex(0xFF4A10), 2, 0.6f);
        p.fillRadial(flame, centre, 12.0f, Painter::hex(0xFFF6C0), Painter::hex(0xE03008, 0.6f));
        p.light(centre, 7.0f, Painter::hex(0xFFE890), 1.5f);
    });
    sheet.paintFrame(ParticleFrames::SMOKE, [](Painter& p) {
        const Mask cloud = puff(p, 14.0f, 0.9f, 12);
        p.fillRadial(cloud, {PARTICLE_CENTRE - 3, PARTICLE_CENTRE - 4}, 16.0f, Painter::hex(0x8A8078, 0.85f),
                     Painter::hex(0x2E2824, 0.5f));
        p.texture(cloud, 3.0f, 0.4f, 13);
    });
    sheet.paintFrame(ParticleFrames::DUST, [centre](Painter& p) {
        p.fillRadial(puff(p, 13.0f, 1.0f, 14), centre, 14.0f, Painter::hex(0xD8A870, 0.7f),
                     Painter::hex(0x8A5A30, 0.2f));
    });
    sheet.paintFrame(ParticleFrames::EMBER, [centre](Painter& p) {
        p.light(centre, 6.0f, Painter::hex(0xFF6A10), 1.6f);
        p.fill(p.ellipse(centre, 1.6f, 1.6f), Painter::hex(0xFFD080));
    });
    sheet.paintFrame(ParticleFrames::SPARK, [centre](Painter& p) {
        p.bolt(centre, 7.0f, 1.3f, Painter::hex(0xFFA030), Painter::hex(0xFFFFF0));
    });
    return sheet.save(dataDir, std::string("objects/") + PackFiles::PARTICLES_SHEET);
}

// The light flash: a round burst that the game shows from half size down to nothing.
constexpr int LIGHT = 128;

bool makeLights(const std::string& dataDir) {
    SpriteSheet sheet(1, 1, LIGHT, LIGHT);
    Painter p = sheet.blankFrame();
    const Point centre = {LIGHT / 2.0f, LIGHT / 2.0f};
    p.light(centre, LIGHT / 2.0f, Painter::hex(0xFF9A40, 0.8f), 2.4f);
    p.light(centre, LIGHT / 3.0f, Painter::hex(0xFFE8B0), 2.0f);
    for (int ray = 0; ray < 4; ++ray) {
        const float a = PI / 4.0f + PI / 2.0f * static_cast<float>(ray);
        const Point tip = {centre.x + std::cos(a) * LIGHT * 0.45f, centre.y + std::sin(a) * LIGHT * 0.45f};
        p.glow(p.line(centre, tip, 1.5f), Painter::hex(0xFFF0D0), 2, 0.6f);
    }
    p.fill(p.ellipse(centre, 6.0f, 6.0f), Painter::hex(0xFFFFFF));
    sheet.put(0, p);
    return sheet.save(dataDir, std::string("objects/") + PackFiles::LIGHTS_SHEET);
}

// Shields: 0 the solid shape the pixel hit test reads, 1 the bubble at rest, 2 the whole
// bubble lit by a strike and 3 the flare of the strike itself, which the game turns towards
// the impact: the flare sits on the +x side.
struct ShieldKind {
    const char* path; // below the objects folder, without extension
    int size;         // frame width and height
    Colour tint;      // the energy's colour
    float mesh;       // pixels between the lines of the energy mesh
};
const ShieldKind SHIELDS[] = {
    {PackFiles::SHIELDS_BIG_SHEET, 176, Painter::hex(0x50D8FF), 12.0f},    // around the base
    {PackFiles::SHIELDS_MEDIUM_SHEET, 136, Painter::hex(0xD070FF), 10.0f}, // around a cruiser
    {PackFiles::SHIELDS_LITTLE_SHEET, 80, Painter::hex(0xD070FF), 7.0f},   // around the smaller craft
};
constexpr float SHIELD_MARGIN = 2.0f; // pixels between the bubble and the frame's edge

// The energy mesh: three families of lines 60 degrees apart, brightest at the bubble's rim.
Mask mesh(const Painter& p, Point centre, float radius, float spacing) {
    Mask lines = p.emptyMask();
    for (int y = 0; y < p.getHeight(); ++y) {
        for (int x = 0; x < p.getWidth(); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre.x;
            const float dy = static_cast<float>(y) + 0.5f - centre.y;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d >= 1.0f) {
                continue;
            }
            float nearest = 1.0f;
            for (int family = 0; family < 3; ++family) {
                const float a = PI / 3.0f * static_cast<float>(family);
                const float t = (dx * std::cos(a) + dy * std::sin(a)) / spacing;
                nearest = std::min(nearest, std::fabs(t - std::round(t)) * spacing);
            }
            const float fresnel = 0.25f + 0.75f * d * d * d;
            lines[static_cast<size_t>(y * p.getWidth() + x)] = std::max(0.0f, 1.0f - nearest) * fresnel;
        }
    }
    return lines;
}

void bubble(Painter& p, Point centre, float radius, Colour tint, float body, float edge) {
    const Mask disc = p.ellipse(centre, radius, radius);
    p.fillRadial(disc, centre, radius, Painter::withAlpha(tint, body * 0.3f), Painter::withAlpha(tint, body));
    Mask ring = disc;
    Painter::cut(ring, p.ellipse(centre, radius - 3.0f, radius - 3.0f));
    p.glow(ring, tint, 2, edge);
    p.fill(ring, Painter::withAlpha(Painter::mix(tint, Painter::hex(0xFFFFFF), 0.5f), edge));
}

bool makeShield(const std::string& dataDir, const ShieldKind& k) {
    SpriteSheet sheet(1, 4, k.size, k.size);
    const float half = static_cast<float>(k.size) / 2.0f;
    const Point centre = {half, half};
    const float radius = half - SHIELD_MARGIN;

    Painter shape = sheet.blankFrame();
    shape.fill(shape.ellipse(centre, radius, radius), Painter::withAlpha(k.tint, 0.5f));
    sheet.put(0, shape);

    Painter idle = sheet.blankFrame();
    bubble(idle, centre, radius, k.tint, 0.12f, 0.45f);
    idle.fill(mesh(idle, centre, radius, k.mesh), Painter::withAlpha(k.tint, 0.18f));
    sheet.put(1, idle);

    Painter lit = sheet.blankFrame();
    bubble(lit, centre, radius, k.tint, 0.22f, 0.8f);
    lit.fill(mesh(lit, centre, radius, k.mesh), Painter::withAlpha(k.tint, 0.45f));
    sheet.put(2, lit);

    Painter flare = sheet.blankFrame();
    const Point impact = {half + radius * 0.82f, half};
    Mask struck = mesh(flare, centre, radius, k.mesh);
    Painter::intersect(struck, flare.ellipse(impact, radius * 0.55f, radius * 0.75f));
    flare.glow(struck, k.tint, 1, 1.0f);
    flare.fill(struck, Painter::hex(0xFFFFFF, 0.8f));
    Mask arc = flare.ellipse(centre, radius, radius);
    Painter::cut(arc, flare.ellipse({half - 2.0f, half}, radius - 1.0f, radius - 1.0f));
    Painter::intersect(arc, flare.ellipse(impact, radius * 0.6f, radius * 0.9f));
    flare.fill(arc, Painter::hex(0xFFFFFF));
    flare.light(impact, radius * 0.5f, k.tint, 1.6f);
    flare.light(impact, radius * 0.18f, Painter::hex(0xFFFFFF), 1.5f);
    sheet.put(3, flare);
    return sheet.save(dataDir, std::string("objects/") + k.path);
}

} // namespace

bool EffectSheets::makeAll(const std::string& dataDir) {
    if (!makeCursor(dataDir) || !makeParticles(dataDir) || !makeLights(dataDir)) {
        return false;
    }
    for (const ShieldKind& k : SHIELDS) {
        if (!makeShield(dataDir, k)) {
            return false;
        }
    }
    return true;
}

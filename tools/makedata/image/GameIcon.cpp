#include "image/GameIcon.h"

#include "image/BaseSheets.h"
#include "image/Painter.h"

#include <string>

namespace {

using Point = Painter::Point;
using Mask = Painter::Mask;

// The picture is painted once at this size, where the outpost's frame keeps its own pixels and
// fills three quarters of the width, and resized for every icon.
constexpr int MASTER_SIZE = 192;
constexpr float CORNER_RADIUS = 30.0f;
constexpr float HORIZON = 128.0f;
constexpr int BASE_LEFT = 24; // the outpost's frame, standing on the near dune
constexpr int BASE_TOP = 76;
constexpr int WINDOW_ICON_SIZE = 64;
constexpr int DESKTOP_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The colours of the menu's dusk.
constexpr Painter::Colour SKY_TOP = Painter::hex(0x120A2E);
constexpr Painter::Colour SKY_MIDDLE = Painter::hex(0x8C2C68);
constexpr Painter::Colour SKY_HORIZON = Painter::hex(0xF8C070);
constexpr Painter::Colour SUN = Painter::hex(0xFFE8B0);
constexpr Painter::Colour PLANET_LIT = Painter::hex(0xF0B8A0);
constexpr Painter::Colour PLANET_DARK = Painter::hex(0x2A1030);
constexpr Painter::Colour FAR_DUNE = Painter::hex(0xC0706A);
constexpr Painter::Colour NEAR_DUNE_LIT = Painter::hex(0xE09A5A);
constexpr Painter::Colour NEAR_DUNE_DEEP = Painter::hex(0x4A2424);
constexpr Painter::Colour EDGE = Painter::hex(0x4FE8FF, 0.55f);

Mask roundedSquare(const Painter& p) {
    const auto size = static_cast<float>(MASTER_SIZE);
    const float r = CORNER_RADIUS;
    Mask tile = p.rectangle(r, 0, size - 2 * r, size);
    Painter::unite(tile, p.rectangle(0, r, size, size - 2 * r));
    for (const Point corner :
         {Point{r, r}, Point{size - r, r}, Point{r, size - r}, Point{size - r, size - r}}) {
        Painter::unite(tile, p.ellipse(corner, r, r));
    }
    return tile;
}

// A band of dunes from its crest line down to the foot of the picture; the crest is `baseY`
// high and rises and falls `swell` pixels.
Mask dunes(const Painter& p, float baseY, float swell, float phase) {
    std::vector<Point> outline;
    for (int x = 0; x <= MASTER_SIZE; x += 8) {
        const float fx = static_cast<float>(x);
        const float wave = Painter::fractal(fx / 60.0f + phase, phase, 2, 31);
        outline.push_back({fx, baseY - swell * wave});
    }
    outline.push_back({static_cast<float>(MASTER_SIZE), static_cast<float>(MASTER_SIZE)});
    outline.push_back({0.0f, static_cast<float>(MASTER_SIZE)});
    return p.polygon(outline);
}

Painter paintMaster() {
    Painter p(MASTER_SIZE, MASTER_SIZE);
    const Mask tile = roundedSquare(p);
    p.fillLinear(tile, {0, 0}, SKY_TOP, {0, HORIZON * 0.6f}, SKY_MIDDLE);
    Mask low = p.rectangle(0, HORIZON * 0.6f, MASTER_SIZE, MASTER_SIZE);
    Painter::intersect(low, tile);
    p.fillLinear(low, {0, HORIZON * 0.6f}, SKY_MIDDLE, {0, HORIZON}, SKY_HORIZON);

    // The ringed planet high up, the sun low over the far dunes.
    const Point planet = {150.0f, 40.0f};
    p.fillLinear(p.ellipse(planet, 20.0f, 20.0f), {planet.x - 14, planet.y - 14}, PLANET_LIT,
                 {planet.x + 14, planet.y + 14}, PLANET_DARK);
    Mask ring = p.ellipse(planet, 32.0f, 6.0f);
    Painter::cut(ring, p.ellipse(planet, 28.0f, 4.0f));
    p.fill(ring, Painter::withAlpha(PLANET_LIT, 0.7f));
    const Point sun = {46.0f, HORIZON - 6.0f};
    p.light(sun, 56.0f, SUN, 1.6f);
    p.fill(p.ellipse(sun, 11.0f, 11.0f), SUN);

    Mask far = dunes(p, HORIZON, 8.0f, 0.3f);
    Painter::intersect(far, tile);
    p.fill(far, FAR_DUNE);
    Mask near = dunes(p, HORIZON + 38.0f, 8.0f, 2.1f);
    Painter::intersect(near, tile);
    p.fillLinear(near, {0, HORIZON + 30.0f}, NEAR_DUNE_LIT, {0, static_cast<float>(MASTER_SIZE)},
                 NEAR_DUNE_DEEP);

    // The outpost, its turret turned to point straight up (three quarter turns clockwise).
    p.paste(BaseSheets::outpost(), BASE_LEFT, BASE_TOP);
    Painter gun = BaseSheets::turret();
    for (int turn = 0; turn < 3; ++turn) {
        gun = gun.quarterTurn(0, 0, gun.getWidth(), gun.getHeight());
    }
    const Point pivot = BaseSheets::turretPivot();
    p.paste(gun, BASE_LEFT + static_cast<int>(pivot.x) - gun.getWidth() / 2,
            BASE_TOP + static_cast<int>(pivot.y) - gun.getHeight() / 2);

    // Nothing outside the rounded square; a thin rim of the outpost's cyan holds the edge on a
    // dark panel.
    Mask outside = p.rectangle(0, 0, MASTER_SIZE, MASTER_SIZE);
    Painter::cut(outside, tile);
    for (int y = 0; y < MASTER_SIZE; ++y) {
        for (int x = 0; x < MASTER_SIZE; ++x) {
            const float keep = 1.0f - outside[static_cast<size_t>(y * MASTER_SIZE + x)];
            const Painter::Colour c = p.getPixel(x, y);
            p.setPixel(x, y, Painter::withAlpha(c, c.a * keep));
        }
    }
    p.rim(tile, EDGE, 2);
    return p;
}

} // namespace

bool GameIcon::makeWindowIcon(const std::string& dataDir) {
    return paintMaster().scaled(WINDOW_ICON_SIZE, WINDOW_ICON_SIZE).save(dataDir + "icon.png");
}

bool GameIcon::makeDesktopIcons(const std::string& folder, const std::string& name) {
    const Painter master = paintMaster();
    for (int size : DESKTOP_SIZES) {
        std::string path = folder;
        path.append("/").append(std::to_string(size)).append("x").append(std::to_string(size));
        path.append("/apps/").append(name).append(".png");
        if (!master.scaled(size, size).save(path)) {
            return false;
        }
    }
    return true;
}

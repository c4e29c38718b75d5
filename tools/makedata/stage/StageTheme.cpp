/*
 * Keeps the looks and the wave settings of the stages in one constant table and hands out its rows
 * by number. The rows are plain aggregates filled by position, so their values must follow the
 * order in which StageTheme declares its fields. Two neighbours of the same type, such as pressure
 * and favouredKind, would swap without a compile error. The favoured kind is written with the row
 * numbers of StageFiles, because WaveTable compares it with its own kind index. Nothing changes
 * the table at run time.
 */
#include "stage/StageTheme.h"

#include "pack/StageFiles.h"

namespace {
using Body = StageTheme::SkyBody;
using Far = StageTheme::FarShape;
using Feature = StageTheme::Feature;

// The kind rows of the stage files.
constexpr int NONE = -1;
// These names come from StageFiles so that a theme and the wave table number the kinds alike.
// WaveTable multiplies the first and last counts of the matching kind by 1.3 before rounding, so a
// usual 10 becomes 13, and then caps the result at the kind's pool. NONE is -1 and matches no
// kind, since that loop starts at 0.
constexpr int HUNTERS = StageFiles::HUNTERS;
constexpr int ARMADILLOS = StageFiles::ARMADILLOS;
constexpr int BANDITS = StageFiles::BANDITS;
constexpr int CRUISERS = StageFiles::CRUISERS;

// One row per stage; each row lists: name, seed; sky, sun light, sun side, sky body; far
// shape and colours, towers; ground colours, swell, roughness, walls, feature, accent; dust;
// pressure, favoured kind.
// clang-format off
const StageTheme THEMES[] = {
    {"AMBER FLATS", 1101,
     0x1b1c40, 0x3d2d62, 0x9a4f6a, 0xd9794f, 0xf4b663, 0xffc27a, -1, Body::Moon,
     Far::Dunes, 0xc07a62, 0x6e3f4a, 2,
     0xe0a25a, 0xb5713f, 0x5a3326, 14.0f, 3.0f, 0, Feature::Boulders, 0xffcf6a,
     0.35f, 0, NONE},
    {"RUST CANYON", 2203,
     0x181634, 0x3a2148, 0x7a2f48, 0xc2503a, 0xeb8a48, 0xff9a5a, 1, Body::TwinMoons,
     Far::Mesas, 0xa0483e, 0x5a2430, 1,
     0xd0683e, 0x9c3f2a, 0x4a1c18, 6.0f, 6.0f, 260, Feature::Boulders, 0xffb070,
     0.3f, 14, BANDITS},
    {"SALT MIRROR", 3307,
     0x15183a, 0x36306a, 0x7a5a92, 0xc888a8, 0xf2c0b0, 0xffe0d0, -1, Body::RingedPlanet,
     Far::Peaks, 0x8e7c9e, 0x584a70, 3,
     0xf0e8e4, 0xc8bcc0, 0x6e6478, 3.0f, 1.5f, 0, Feature::SaltCrust, 0xbfe8ff,
     0.2f, 28, ARMADILLOS},
    {"CINDER RIDGE", 4409,
     0x0e0a14, 0x2a0e1c, 0x5a1620, 0x9a2c1c, 0xe0602a, 0xff7a3a, 1, Body::SettingSun,
     Far::Peaks, 0x5a1e1e, 0x2a1216, 0,
     0x6a5250, 0x2e2428, 0x140e12, 8.0f, 9.0f, 120, Feature::LavaVeins, 0xff6a1a,
     0.25f, 40, HUNTERS},
    {"GLASS DUNES", 5503,
     0x0a1628, 0x143a4e, 0x2e6a70, 0x7aa88a, 0xe6d08e, 0xfff0b0, -1, Body::Moon,
     Far::Dunes, 0x5a9088, 0x24505a, 1,
     0x7ad0c0, 0x3a8a86, 0x163a44, 20.0f, 1.0f, 0, Feature::Crystals, 0xb0fff0,
     0.15f, 50, BANDITS},
    {"BONE ORCHARD", 6607,
     0x1c1626, 0x42303c, 0x7a5048, 0xb87c52, 0xeabb7a, 0xffdca0, 1, Body::TwinMoons,
     Far::Spires, 0x9a7462, 0x5a4040, 0,
     0xd8b890, 0xa07e5e, 0x4a362c, 8.0f, 3.0f, 0, Feature::Ribs, 0xfff0d0,
     0.3f, 59, ARMADILLOS},
    {"THE SPICE WELLS", 7703,
     0x170d28, 0x3c1a48, 0x8a3a52, 0xd0603e, 0xf5a04a, 0xffb060, -1, Body::SettingSun,
     Far::Dunes, 0x9a4a50, 0x4e2036, 4,
     0xe08a40, 0xa8542a, 0x4e2418, 10.0f, 3.0f, 0, Feature::Derricks, 0xffb040,
     0.45f, 67, BANDITS},
    {"VIOLET BASIN", 8807,
     0x0c0a22, 0x241a50, 0x52348a, 0x9a62ac, 0xdca0c0, 0xf0c0ff, 1, Body::TwinMoons,
     Far::Peaks, 0x7a5a9a, 0x3a2a5e, 2,
     0xa07ac8, 0x6a4a8e, 0x2a1c40, 12.0f, 2.0f, 150, Feature::Crystals, 0xe0a0ff,
     0.2f, 75, HUNTERS},
    {"STORMWALL PASS", 9901,
     0x2a2222, 0x4a3a30, 0x74583e, 0xa07a50, 0xc8a26e, 0xffd8a0, -1, Body::SettingSun,
     Far::Mesas, 0x8a6a4e, 0x5a4434, 0,
     0xb08a5a, 0x7a5a3a, 0x3a2a1e, 6.0f, 7.0f, 330, Feature::Boulders, 0xffd890,
     0.8f, 82, BANDITS},
    {"OBSIDIAN STEPS", 10103,
     0x05071a, 0x0e1436, 0x22285a, 0x4a3e72, 0x9a6478, 0xc0c8ff, 1, Body::Stars,
     Far::Peaks, 0x3a3a66, 0x1a1a38, 3,
     0x6a6a94, 0x2a2a40, 0x101018, 0.0f, 2.0f, 0, Feature::Terraces, 0x7ab0ff,
     0.1f, 89, ARMADILLOS},
    {"SUNKEN CITADEL", 11213,
     0x191330, 0x3e2650, 0x7c3a52, 0xbc5e4c, 0xeca060, 0xffc080, -1, Body::RingedPlanet,
     Far::Spires, 0x9a5a5a, 0x4a2a3a, 5,
     0xd8a060, 0xa06a3e, 0x4a2e22, 16.0f, 3.0f, 0, Feature::Ruins, 0xffd890,
     0.35f, 95, CRUISERS},
    {"LAST LIGHT MESA", 12311,
     0x030309, 0x0a0a1e, 0x1a1230, 0x3a1a2e, 0x7a2e2a, 0xff7050, 1, Body::Stars,
     Far::Mesas, 0x3a1e28, 0x1a0e16, 2,
     0x7a4a3e, 0x3a2420, 0x160c0c, 4.0f, 5.0f, 220, Feature::Boulders, 0xff5030,
     0.2f, 100, NONE},
};
// clang-format on
} // namespace

// The array takes its length from its rows, so a stage added in only one of the two places stops
// the build. The order of the rows is not checked here: moving a row gives its theme to another
// stage number.
static_assert(sizeof(THEMES) / sizeof(THEMES[0]) == StageFiles::STAGES, "one theme per stage");

const StageTheme& StageTheme::get(int stage) {
    // The number is used directly as the index, so the caller must keep it in range. The reference
    // points into the constant table and stays valid for the whole run; no theme is copied.
    return THEMES[stage];
}

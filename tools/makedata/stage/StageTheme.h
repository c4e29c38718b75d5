// StageTheme: what makes each of the twelve stages its own world: its name, the colours of
// its dusk sky, far hills, ground and light, the shape of its terrain, the features that
// stand on it, and how hard its waves press. One table row per stage, in stage order.
#pragma once

#include <cstdint>

class StageTheme {
  public:
    // What hangs in the sky of the far layer.
    enum class SkyBody { Moon, TwinMoons, RingedPlanet, SettingSun, Stars };
    // The outline of the distant hills.
    enum class FarShape { Dunes, Mesas, Peaks, Spires };
    // What stands on or lies in the ground of the main layer.
    enum class Feature { Boulders, SaltCrust, LavaVeins, Crystals, Ribs, Derricks, Ruins, Terraces };

    const char* name; // shown under the stage's picture on the stage map
    std::uint32_t seed;

    // Sky, top of the screen to the horizon (0xRRGGBB), and the low sun's light.
    std::uint32_t skyTop, skyHigh, skyMiddle, skyLow, skyHorizon;
    std::uint32_t sunLight;
    int sunSide; // -1: the sun sets beyond the left end of the world, +1: the right end
    SkyBody skyBody;

    // Far layer: the hazy back range, the darker front range, distant towers with lights.
    FarShape farShape;
    std::uint32_t farHaze, farNear;
    int farTowers;

    // Main layer: sunlit surface, body and the deep rock of the ground.
    std::uint32_t groundLit, groundBody, groundDeep;
    float duneHeight; // pixels, the long swell of the ground
    float roughness;  // pixels, the short-range jitter of the surface
    int wallHeight;   // pixels the cliffs at both ends of the world rise; 0 for none
    Feature feature;
    std::uint32_t accent; // glow of lava, crystals, lamps

    // Front layer: 0 a clear day, 1 a thick drift of dust low over the ground.
    float dust;

    // Waves: 0 the first stage, 100 the hardest; the kind row (StageFiles::Kind) that gets extra
    // craft, -1 none.
    int pressure;
    int favouredKind;

    // Stage 0 to StageFiles::STAGES - 1.
    static const StageTheme& get(int stage);
};

// CraftFixture: the base and the game's four raider pools of a test run, built once as the
// loader builds them (the base wired to the pools and to the missiles' target chooser, every
// craft to the base) from small sprite sheets and a table of short sounds written into a
// fixture folder. Owns all of them, the score and the remaining-enemies count they report to.
#pragma once

#include "combat/SoundTable.h"
#include "enemies/RaiderPools.h"
#include "pack/BasePlace.h"
#include "player/Player.h"

#include <string>
#include <vector>

class TestPlayer;
class QV_Display;
class QV_ParticleGenerator;
class QV_Sample;
class QV_Sprite;

class CraftFixture {
  public:
    // Frame sizes, pixels. Every frame is fully opaque, so a hit test is its box.
    static constexpr int BASE_WIDTH = 48;
    static constexpr int BASE_HEIGHT = 32;
    static constexpr int ENEMY_SIZE = 32;
    static constexpr int SHIELD_SIZE = 64;
    // The world position of the base after its reset.
    static constexpr float BASE_X = BasePlace::X;
    static constexpr float BASE_Y = BasePlace::Y;

    static CraftFixture& get();

    // A fresh game and wave: the base reset and restarted, every craft restarted disabled,
    // score and remaining count 0, no key held, every sound stopped, the random generator
    // seeded with `seed`.
    void newWave(unsigned int seed);
    // An instance of the game's sound pool is playing `sample`'s sound.
    static bool isPlaying(QV_Sample* sample);
    // Particles of `generator` alive.
    static int liveParticles(QV_ParticleGenerator* generator);
    // Points on the edges of `sprite`'s hit box (every corner and the middle of every side),
    // and the floats a hair outside and a hair inside them. The box is worked out here from the
    // sprite's position and hit size, as the hit test defines it: hitWidth x hitHeight about
    // (x, y), the halves rounded down.
    struct Point {
        float x;
        float y;
    };
    static std::vector<Point> hitBoxEdges(QV_Sprite* sprite);

    QV_Display* display;
    SoundTable samples; // every entry a short sound of its own
    TestPlayer* player;
    RaiderPools raiders;
    // The pools of raiders, kind by kind.
    RaiderPools::Pool hunters;
    RaiderPools::Pool armadillos;
    RaiderPools::Pool bandits;
    RaiderPools::Pool cruisers;
    int score;
    int remainingEnemies;

  private:
    CraftFixture();

    QV_Sprite* particlesSprite;
    QV_Sprite* cannonsSprite;
    QV_Sprite* shieldSprite;
    QV_Sprite* lightsSprite;
};

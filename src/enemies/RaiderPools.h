// RaiderPools: the game's raiders, one pool a kind of the stage's wave table (StageFiles::Kind),
// each as large as its kind's row says, built once at loading and switched on and off by the
// waves. The craft stand kind after kind in the table's order (hunters, armadillos, bandits,
// cruisers), which is the order they run, draw and are tested against the base in. Owns the
// craft, their list as the armed objects that the base sees, and the missiles' target chooser.
#pragma once

#include "combat/MissileTargetChooser.h"
#include "enemies/Enemy.h"
#include "pack/StageFiles.h"

#include <string>

class Object;
class Player;
class QV_Display;
class QV_Sprite;
class SoundTable;

class RaiderPools {
  public:
    // The craft of every pool together.
    static constexpr int TOTAL_CRAFT = [] {
        int total = 0;
        for (const StageFiles::KindRow& row : StageFiles::KIND_ROWS) {
            total += row.pool;
        }
        return total;
    }();

    // One kind's craft, in the pool's order.
    struct Pool {
        Enemy* const* craft;
        int size;
        Enemy* operator[](int i) const { return craft[i]; }
        Enemy* const* begin() const { return craft; }
        Enemy* const* end() const { return craft + size; }
    };

    RaiderPools();
    RaiderPools(const RaiderPools&) = delete;
    RaiderPools& operator=(const RaiderPools&) = delete;

    // At loading, once for each kind and in the kinds' order: the kind's pool, its first craft
    // loading the sheet `image`, the others sharing its frames.
    void build(StageFiles::Kind kind, const std::string& image, QV_Display* display, QV_Sprite* particles,
               QV_Sprite* cannons, QV_Sprite* shield, QV_Sprite* lights);
    // Once every pool is built: the base gets every craft and the missiles' target chooser, and
    // every craft the base and the game's sound table. The missiles home on the first armadillo
    // while it flies, else on the nearest flying craft of the kinds that missiles strike.
    void wire(Player* base, SoundTable* samples);

    Pool pool(StageFiles::Kind kind) const;
    // Calls fn on every craft, pool after pool.
    template <class Fn> void forEachCraft(Fn fn) const {
        for (Enemy* each : craft) {
            fn(each);
        }
    }

  private:
    // Where kind's pool begins in the list of every craft.
    static constexpr int firstOf(StageFiles::Kind kind) {
        int first = 0;
        for (int k = 0; k < kind; ++k) {
            first += StageFiles::KIND_ROWS[k].pool;
        }
        return first;
    }

    Enemy* craft[TOTAL_CRAFT];
    Object* armed[TOTAL_CRAFT]; // the same craft, as the base sees them
    MissileTargetChooser missileTargets;
};

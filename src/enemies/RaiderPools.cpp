/*
 * Fills one flat array of craft kind by kind, then links the craft, the base and the missiles'
 * target chooser. wire() goes through every slot, so build() must have run for each kind first.
 * pool() hands out views into that same array, not copies.
 */
#include "enemies/RaiderPools.h"

#include "player/Player.h"

RaiderPools::RaiderPools() : craft(), armed(), missileTargets() {}

void RaiderPools::build(StageFiles::Kind kind, const std::string& image, QV_Display* display,
                        QV_Sprite* particles, QV_Sprite* cannons, QV_Sprite* shield, QV_Sprite* lights) {
    const int first = firstOf(kind);
    const int end = first + StageFiles::KIND_ROWS[kind].pool;
    const EnemyKind& row = EnemyKind::ROWS[kind];
    craft[first] = new Enemy(row, image, display, particles, cannons, shield, lights, nullptr);
    for (int i = first + 1; i < end; ++i) {
        craft[i] = new Enemy(row, "", display, particles, cannons, shield, lights, craft[first]);
    }
    // An array of Enemy pointers cannot be passed as an array of Object pointers, so the base's
    // list is filled pointer by pointer.
    for (int i = first; i < end; ++i) {
        armed[i] = craft[i];
    }
}

void RaiderPools::wire(Player* base, SoundTable* samples) {
    base->setRaidersP(armed, TOTAL_CRAFT);
    for (Enemy* each : craft) {
        each->setPlayerP(base);
        each->setSamplesP(samples);
        if (each->isStruckByMissiles()) {
            missileTargets.addCandidate(each);
        }
    }
    missileTargets.setFavouriteP(pool(StageFiles::ARMADILLOS)[0]);
    base->setMissileTargetChooserP(&missileTargets);
}

RaiderPools::Pool RaiderPools::pool(StageFiles::Kind kind) const {
    return {craft + firstOf(kind), StageFiles::KIND_ROWS[kind].pool};
}

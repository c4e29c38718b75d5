// Cruiser: the heavy, slow craft that hovers above the base and shoots down at it with heavy
// bullets. Everything it does is Enemy's, driven by its row of numbers.
#pragma once

#include "enemies/Enemy.h"
#include "pack/StageFiles.h"

#include <string>

class Cruiser : public Enemy {
  public:
    static constexpr int POOL_SIZE = StageFiles::KIND_ROWS[StageFiles::CRUISERS].pool;
    static const EnemyKind KIND;

    Cruiser(std::string name, QV_Display* display, QV_Sprite* particleSprite, QV_Sprite* cannonSprite,
            QV_Sprite* shieldSprite, QV_Sprite* lightSprite, Object* bodyTemplate);
};

// Armadillo: the armoured diving craft, fast on its attack runs, firing along its heading; the
// base's missiles home on the first one of the pool while it flies. Everything it does is
// Enemy's, driven by its row of numbers.
#pragma once

#include "enemies/Enemy.h"
#include "pack/StageFiles.h"

#include <string>

class Armadillo : public Enemy {
  public:
    static constexpr int POOL_SIZE = StageFiles::KIND_ROWS[StageFiles::ARMADILLOS].pool;
    static const EnemyKind KIND;

    Armadillo(std::string name, QV_Display* display, QV_Sprite* particleSprite, QV_Sprite* cannonSprite,
              QV_Sprite* shieldSprite, QV_Sprite* lightSprite, Object* bodyTemplate);
};

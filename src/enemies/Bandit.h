// Bandit: hovers 400 pixels above the base and shoots down at it, reloading fast.
// Everything it does is Enemy's, driven by its row of numbers.
#pragma once

#include "enemies/Enemy.h"
#include "pack/StageFiles.h"

#include <string>

class Bandit : public Enemy {
  public:
    static constexpr int POOL_SIZE = StageFiles::KIND_ROWS[StageFiles::BANDITS].pool;
    static const EnemyKind KIND;

    Bandit(std::string name, QV_Display* display, QV_Sprite* particleSprite, QV_Sprite* cannonSprite,
           QV_Sprite* shieldSprite, QV_Sprite* lightSprite, Object* bodyTemplate);
};

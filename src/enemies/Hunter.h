// Hunter: the small, quick diving craft; fires along its heading and is not struck by missiles.
// Everything it does is Enemy's, driven by its row of numbers.
#pragma once

#include "enemies/Enemy.h"
#include "pack/StageFiles.h"

#include <string>

class Hunter : public Enemy {
  public:
    static constexpr int POOL_SIZE = StageFiles::KIND_ROWS[StageFiles::HUNTERS].pool;
    static const EnemyKind KIND;

    Hunter(std::string name, QV_Display* display, QV_Sprite* particleSprite, QV_Sprite* cannonSprite,
           QV_Sprite* shieldSprite, QV_Sprite* lightSprite, Object* bodyTemplate);
};

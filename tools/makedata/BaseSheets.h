// BaseSheets: paints the player's outpost (objects/player/base.png: the hit shape, then the
// base intact, damaged and heavily damaged) and its gun sheet (objects/player/cannon.png:
// the twin turret, sight dots, the bullets of every weapon, the missile hatch and missile).
#pragma once

#include <string>

class BaseSheets {
  public:
    static bool makeAll(const std::string& dataDir);
};

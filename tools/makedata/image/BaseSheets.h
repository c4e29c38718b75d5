// BaseSheets: paints the player's outpost (objects/player/base.png: the hit shape, then the
// base intact, damaged and heavily damaged) and its gun sheet (objects/player/cannon.png:
// the twin turret, sight dots, the bullets of every weapon, the missile hatch and missile).
#pragma once

#include "image/Painter.h"

#include <string>

class BaseSheets {
  public:
    static bool makeAll(const std::string& dataDir);
    // The intact outpost as its frame shows it, and its twin turret (both barrels under the
    // housing) pointing to +x in a square frame turning about its centre: for pictures
    // beyond the sheets, such as the game's icon.
    static Painter outpost();
    static Painter turret();
    // Where the turret turns, in the outpost's frame.
    static Painter::Point turretPivot();
};

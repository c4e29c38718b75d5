// EnemySheets: paints the four enemy craft (objects/enemies/) and the enemies' cannon sheet
// (objects/cannons.png). Craft are seen from above, point to +x with the pivot at the frame
// centre; frame 0 is the craft cruising, the looping frames flicker its engines.
#pragma once

#include <string>

class EnemySheets {
  public:
    static bool makeAll(const std::string& dataDir);
};

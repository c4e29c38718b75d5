// EffectSheets: paints the sheets of light and energy: the menu cursor (objects/cursor.png),
// the particles of trails, fire, smoke and sparks (objects/particles.png), the light flash
// (objects/lights.png) and the three shield bubbles (objects/shields_*.png).
#pragma once

#include <string>

class EffectSheets {
  public:
    static bool makeAll(const std::string& dataDir);
};

// IconSheet: paints objects/icons.png, the pictures of the shop and the panel: an empty slot,
// the cannon weapons and the shop items, in catalogue order (IconFrames).
#pragma once

#include <string>

class IconSheet {
  public:
    static bool make(const std::string& dataDir);
};

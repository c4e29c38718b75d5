// IconSheet: paints objects/icons.png, the 40 x 40 pictures of the shop and the panel:
// frame 0 an empty slot, 1 to 7 the seven cannon weapons, 8 to 17 the ten shop items, in
// catalogue order.
#pragma once

#include <string>

class IconSheet {
  public:
    static bool make(const std::string& dataDir);
};

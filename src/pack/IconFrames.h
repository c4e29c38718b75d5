// IconFrames: the frames of objects/icons.png, the 40 x 40 pictures of the shop and the panel:
// an empty slot, then one frame per catalogue weapon and one per item, in catalogue order.
#pragma once

#include "pack/Catalogue.h"

class IconFrames {
  public:
    static constexpr int SIZE = 40; // pixels, square frames
    static constexpr int EMPTY_SLOT = 0;
    static constexpr int FIRST_WEAPON = 1;
    static constexpr int FIRST_ITEM = FIRST_WEAPON + Catalogue::WEAPONS;
    static constexpr int FRAMES = FIRST_ITEM + Catalogue::ITEMS;

    static constexpr int weapon(int id) { return FIRST_WEAPON + id; }
    static constexpr int item(int id) { return FIRST_ITEM + id; }
};

// ScreenMaker: paints the whole-screen pictures of the data pack: the loading screen
// (loader.png), the main menu with the title art (menu.png), the shop (shop.png) and the
// instrument panel along the bottom of the play screen (osd.png).
#pragma once

#include <string>

class ScreenMaker {
  public:
    // `titleFont` is the TrueType font the title lettering is cut from.
    static bool makeAll(const std::string& dataDir, const std::string& titleFont);
};

// GameIcon: paints the game's icon from the outpost's own art, its twin turret raised against
// the dusk over the dunes: icon.png of the data pack (the window's icon) and the desktop's
// icons at the usual sizes, in the folder layout of an icon theme.
#pragma once

#include <string>

class GameIcon {
  public:
    static bool makeWindowIcon(const std::string& dataDir);
    // <folder>/<n>x<n>/apps/<name>.png for every usual size n.
    static bool makeDesktopIcons(const std::string& folder, const std::string& name);
};

// FontMaker: renders the game's four bitmap fonts from packaged TrueType fonts into the
// image layout that Allegro's bitmap-font loader reads: glyphs 32..126 in cells of one fixed
// size, separated by a background colour that the loader takes from pixel (0, 0).
#pragma once

#include <string>

class FontMaker {
  public:
    // Writes font.tga, font_menu.png, font_tiny.png and font_osd.png into `dataDir`.
    static bool makeAll(const std::string& dataDir, const std::string& textFont, const std::string& monoFont);
};

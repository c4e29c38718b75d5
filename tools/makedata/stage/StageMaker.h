// StageMaker: writes the twelve stage folders of the data pack (background strip, the three
// layers as tiles images with their map files, the stage data file) and the stage map's
// sprite sheet with a picture of every stage.
#pragma once

#include <string>

class StageMaker {
  public:
    // Writes stages/0/ .. stages/11/ and objects/stagemap.png and .dat into `dataDir`.
    static bool makeAll(const std::string& dataDir);
};

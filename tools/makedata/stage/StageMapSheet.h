// StageMapSheet: the sprite sheet of the stage map screen: a veiled cell for a stage not
// yet reached, a small picture of each stage, the bouncing marker of the next stage and the
// selection frame, all in cells of one size (StageMapFrames), with the sheet's sprite data file.
#pragma once

#include "image/Painter.h"
#include "image/SpriteSheet.h"

#include <string>

class StageMapSheet {
  public:
    // The sheet with every stage still unpictured.
    StageMapSheet();
    // Puts in the picture of stage `stage` (0 to 11), made from its screen `view`.
    void addPicture(int stage, const Painter& view);

    // Writes objects/stagemap.png and objects/stagemap.dat into `dataDir`.
    bool write(const std::string& dataDir) const;

  private:
    Painter picture(const Painter& view) const;
    Painter unreached() const;
    Painter marker() const;
    Painter selection() const;

    SpriteSheet sheet;
};

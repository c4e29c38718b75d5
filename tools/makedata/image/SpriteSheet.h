// SpriteSheet: a grid of equally sized frames, numbered row by row from 0, saved as the sheet
// image and the sprite data file beside it ("<rows> rows <columns> columns <width> width
// <height> height"). Frames not put stay transparent.
#pragma once

#include "image/Painter.h"

#include <functional>
#include <string>

class SpriteSheet {
  public:
    SpriteSheet(int rows, int columns, int w, int h);

    // A blank canvas of one frame's size, to paint a frame on.
    Painter blankFrame() const;
    // Draws `picture` into frame `index` (row index / columns, column index % columns).
    void put(int index, const Painter& picture);
    // Lets `paint` paint frame `index` on a blank frame, then puts it.
    void paintFrame(int index, const std::function<void(Painter&)>& paint);
    // Writes <dataDir><path>.png and <dataDir><path>.dat; `path` has no extension.
    bool save(const std::string& dataDir, const std::string& path) const;

  private:
    int rows;
    int columns;
    int frameWidth;
    int frameHeight;
    Painter sheet;
};

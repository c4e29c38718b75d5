// ImageWriter: saves the generator's memory bitmaps as image files. Bitmaps hold
// premultiplied colour and the game's loaders premultiply again, so colour is divided by
// alpha before saving; otherwise anti-aliased edges would come out too dark.
#pragma once

#include <string>

struct ALLEGRO_BITMAP;

class ImageWriter {
  public:
    // Saves `bitmap` (PNG or TGA by the file's extension) and creates missing folders.
    // Prints the path and returns false when the file cannot be written.
    static bool save(ALLEGRO_BITMAP* bitmap, const std::string& path);
};

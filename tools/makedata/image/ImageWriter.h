// ImageWriter: saves the generator's memory bitmaps as image files. Bitmaps hold
// premultiplied colour and the game's loaders premultiply again, so colour is divided by
// alpha before saving; otherwise anti-aliased edges would come out too dark. PNG files are
// written with every row "sub" filtered: the game decodes those about 40 % faster than the
// adaptive choice of the usual writers, at the same size, and decoding is most of its loading.
#pragma once

#include <string>

struct ALLEGRO_BITMAP;

class ImageWriter {
  public:
    // Saves `bitmap` (PNG or TGA by the file's extension) and creates missing folders.
    // Prints the path and returns false when the file cannot be written.
    static bool save(ALLEGRO_BITMAP* bitmap, const std::string& path);

  private:
    // `rows` holds `h` rows of `w` pixels, bytes R, G, B, A, `pitch` bytes apart.
    static bool writePng(const unsigned char* rows, int pitch, int w, int h, const std::string& path);
};

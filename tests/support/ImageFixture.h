// ImageFixture: the small pictures and data files of the graphics tests, and a canvas that
// catches what a draw leaves. Colours carry an index, so a read-back pixel says which frame,
// tile or cell it came from.
#pragma once

#include <allegro5/allegro.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ImageFixture {
  public:
    // An opaque colour carrying `index` (0 .. 254).
    static ALLEGRO_COLOR indexColor(int index);
    // A PNG of `width` x `height` whose pixel (x, y) is paint(x, y), written as given
    // (not premultiplied again when loaded back, so use opaque or fully transparent colours).
    static void writeImage(const std::string& path, int width, int height,
                           const std::function<ALLEGRO_COLOR(int, int)>& paint);
    // A PNG of `rows` x `columns` cells of `width` x `height`, cell i in indexColor(i).
    static void writeGrid(const std::string& path, int rows, int columns, int width, int height);
    // A sprite sheet, fixtures/<name>/<name>.png, written by writeGrid, and its data file;
    // returns the sheet's path.
    static std::string writeSheet(const std::string& name, int rows, int columns, int width, int height);

    // What a draw left: the pixels of a bitmap, read once.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> rgba; // 0xRRGGBBAA
        uint32_t at(int x, int y) const;
        // The index of indexColor at (x, y); -1 for any other colour, transparent included.
        int index(int x, int y) const;
        uint8_t alpha(int x, int y) const;
    };
    static Pixels read(ALLEGRO_BITMAP* bitmap);

    // A cleared video bitmap of `width` x `height` made the target, with draws moved by
    // (offsetX, offsetY) so that what lands just off the screen is caught too.
    static ALLEGRO_BITMAP* beginCanvas(int width, int height, float offsetX, float offsetY);
    // The canvas's pixels; the display's back buffer is the target again and the canvas gone.
    static Pixels endCanvas(ALLEGRO_BITMAP* canvas, ALLEGRO_DISPLAY* display);
};

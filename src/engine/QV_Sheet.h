// QV_Sheet: one loaded image cut into a grid of equally sized pieces (the frames of a sprite
// sheet, the tiles of a map), numbered row by row. Owns the image, the pieces (sub-bitmaps of
// the image, so that every draw reads one texture), which pieces are wholly transparent or
// wholly opaque, the box around the painted pixels of each and, on request, the opacity of
// every pixel for pixel-exact hit tests without reading the texture back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QV_Display;
struct ALLEGRO_BITMAP;

class QV_Sheet {
  public:
    // Cuts the first `count` places of a `rows` x `columns` grid of `width` x `height` pieces.
    // `alpha` holds the alpha of every pixel of `source`, row by row, or nothing when the
    // source is opaque throughout (QV_Bitmap's alpha plane). A grid larger than the image reads
    // transparent pixels beyond it. A grid of more than 16384 pixels a side (the largest
    // texture) or more than 65536 pieces ends the program with "File '<dataPath>' has bad
    // data!".
    QV_Sheet(std::shared_ptr<ALLEGRO_BITMAP> source, std::vector<uint8_t> alpha, int rows, int columns,
             int width, int height, long long count, bool keepOpacity, QV_Display* display,
             const std::string& dataPath);
    ~QV_Sheet();
    QV_Sheet(const QV_Sheet&) = delete;
    QV_Sheet& operator=(const QV_Sheet&) = delete;

    // The table of `count` pieces; valid as long as this sheet lives.
    ALLEGRO_BITMAP** getPieces();
    int getCount() const;
    // The data file that describes the grid, as error messages name it.
    const std::string& getDataPath() const { return dataPath; }
    // Whether every pixel of a piece is fully transparent: drawing it changes nothing.
    bool isBlank(int piece) const { return blank[static_cast<size_t>(piece)] != 0; }
    // Whether every pixel of a piece is fully opaque: drawn at full alpha it hides whatever lies
    // under it, with or without blending.
    bool isSolid(int piece) const { return solid[static_cast<size_t>(piece)] != 0; }
    // The smallest rectangle of a piece, in its own pixels, outside which every pixel is fully
    // transparent; empty (0 x 0) for a blank piece.
    struct Box {
        int x, y, width, height;
    };
    const Box& paintedBox(int piece) const { return painted[static_cast<size_t>(piece)]; }
    // Whether pixel (px, py) of a piece has any opacity; false outside the piece. Needs
    // `keepOpacity`.
    bool isOpaque(int piece, int px, int py) const {
        if (px < 0 || py < 0 || px >= width || py >= height) {
            return false;
        }
        if (opacity.empty()) {
            return true;
        }
        const int row = piece / columns;
        const int column = piece - row * columns;
        return opacity[static_cast<size_t>(row * height + py) * static_cast<size_t>(stride) +
                       static_cast<size_t>(column * width + px)] != 0;
    }

  private:
    // The grid extends past the image: replace it with a transparent image that holds it whole,
    // and `opacity` (the source's alpha) with one of its size.
    void growImage(int neededWidth, int neededHeight, QV_Display* display);
    // Fills `blank`, `solid` and `painted` from `opacity`.
    void measurePieces(long long count);

    std::string dataPath;
    int columns;
    int width;
    int height;
    int stride; // pixels per row of `opacity`: the image width
    std::shared_ptr<ALLEGRO_BITMAP> image;
    std::vector<ALLEGRO_BITMAP*> pieces;
    // One byte a pixel of the image, its alpha; empty while the image is opaque throughout.
    // Kept only with `keepOpacity`.
    std::vector<uint8_t> opacity;
    std::vector<uint8_t> blank; // one a piece, non-zero when the piece is wholly transparent
    std::vector<uint8_t> solid; // one a piece, non-zero when the piece is wholly opaque
    std::vector<Box> painted;   // one a piece
};

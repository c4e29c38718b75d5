// TileSheet: turns one painted stage layer into what the game's tile map reads: a compact
// tiles image holding every different tile once (tile 0 fully transparent, for the empty
// cells) and the map file that says which tile each cell shows.
#pragma once

#include <string>
#include <vector>

class Painter;

class TileSheet {
  public:
    // Cuts `layer` into square tiles of `tileSize` pixels; its size must be a whole number
    // of tiles. Identical tiles are kept once.
    TileSheet(const Painter& layer, int tileSize);

    int getTileCount() const { return static_cast<int>(tiles.size()); }

    // Writes the tiles image at `imagePath` (a .png) and the map file beside it (.map).
    bool write(const std::string& imagePath) const;

  private:
    int tileSize;
    int rows;
    int columns;
    std::vector<std::string> tiles; // premultiplied RGBA bytes of each tile, row by row
    std::vector<int> cells;         // tile number of each cell, row by row
};

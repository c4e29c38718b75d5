// QV_Map: one tile-map layer of a stage: a grid of cells, each showing one tile cut from the
// tiles image described by the ".map" file beside it, scrolled by a shared scroll position
// divided by the layer's parallax divisor. Owns its tiles (through their sheet) and its cells.
#pragma once

#include "QV_Bitmap.h"

#include <memory>
#include <string>
#include <vector>

class QV_Display;
class QV_Sheet;
struct ALLEGRO_BITMAP;

class QV_Map : public QV_Bitmap {
  public:
    // Loads the tiles image at `path` and its map file. A missing map file ends the program
    // with "File '<map path>' not found!"; one whose sizes are missing, not numbers or not
    // positive, whose tile count exceeds the tiles image's grid, whose tiles are more than a
    // sheet holds (QV_Sheet) or whose cell is missing or outside 0 .. tile count - 1 with
    // "File '<map path>' has bad data!".
    QV_Map(std::string path, QV_Display* display, int parallax);

    void loadData(std::string path);
    void loadTiles(std::string path);
    void reset();
    void setScrollXP(float* xp);
    void setScrollYP(float* yp);
    // Pixel size of the whole grid.
    int getMapWidth();
    int getMapHeight();
    // Every cell within one tile of the display's edges, at its position minus
    // scroll / parallax. Nothing when disabled.
    void draw();
    // A yellow dot on the top-left corner of every cell.
    void debug();

    int getTileCount();
    int getCell(int row, int column);

  protected:
    // The scroll position divided by the parallax divisor, 0 where a pointer is null.
    float scrollOffsetX();
    float scrollOffsetY();

    int parallax;    // 1 moves with the scroll, 2 at half its speed
    float* scrollXP; // not owned, may be null
    float* scrollYP;
    int tileWidth; // pixels, one tile and one cell
    int tileHeight;
    int rows; // cells
    int columns;
    int tileRows; // the grid of the tiles image
    int tileColumns;
    int tileCount;
    ALLEGRO_BITMAP** tiles; // tileCount, row by row through the tiles image; owned by `sheet`
    std::vector<int> cells; // rows x columns tile numbers, row by row
    std::shared_ptr<QV_Sheet> sheet;
};

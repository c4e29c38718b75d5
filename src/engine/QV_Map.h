// QV_Map: one tile-map layer of a stage: a grid of cells, each showing one tile cut from the
// tiles image described by the ".map" file beside it, scrolled by a shared scroll position
// divided by the layer's parallax divisor. Owns its tiles (through their sheet) and its cells.
#pragma once

#include "QV_Bitmap.h"
#include "QV_Util.h"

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
    // When the tiles image is loaded: with the map, or by restoreTiles() once it is needed.
    enum class Tiles { NOW, LATER };
    QV_Map(const std::string& path, QV_Display* display, int parallax, Tiles when = Tiles::NOW);

    void loadData(std::string path);
    // Cuts the tiles from the image just loaded (loadBitmap) from `path`.
    void loadTiles(std::string path);
    // Loads the tiles image again from the map's path, taking a copy decoded ahead if there is
    // one; the errors are the constructor's. Nothing when the tiles are held.
    void restoreTiles();
    // Lets the tiles and their image go: the map keeps its cells and sizes and draws nothing
    // until restoreTiles().
    void releaseTiles();
    bool hasTiles() const { return sheet != nullptr; }
    void reset();
    void setScrollXP(float* xp);
    void setScrollYP(float* yp);
    // Pixel size of the whole grid.
    int getMapWidth() const;
    int getMapHeight() const;
    // Every cell within one tile of the display's edges, at its position minus
    // scroll / parallax. Nothing when disabled.
    void draw();
    // As draw(), but without the cells whose part on the target the `count` layers of `front`
    // (drawn over this one later in the frame) paint over wholly with opaque tiles: they would
    // not be seen.
    void drawUnder(QV_Map* const* front, int count);
    // Whether the `count` layers of `layers`, as they draw now, paint every pixel of the
    // rectangle [left, right) x [top, bottom) (drawing coordinates) that the target shows
    // (`seen`) with wholly opaque tiles.
    static bool paintOver(QV_Map* const* layers, int count, const QV_Util::Region& seen, float left,
                          float top, float right, float bottom);
    // The first edge between two columns of cells right of `x`, as drawn now (drawing
    // coordinates): between two of them every pixel of a row shows one cell of this layer.
    float nextEdgeRight(float at);
    // Likewise the first edge between two rows of cells below `y`.
    float nextEdgeDown(float at);
    // A yellow dot on the top-left corner of every cell.
    void debug();

    int getTileCount() const;
    int getCell(int row, int column);

  protected:
    // drawUnder's steps. Each pass draws the cells of solid tiles (drawn without blending) or the
    // others, row by row, gathering runs of boxes; a culled draw skips the cells the target does
    // not show and draws of the others only their painted part on it.
    struct DrawState;
    void drawCells(DrawState& state, bool solidPass);
    bool isCellUnseen(const DrawState& state, float cellX, float cellY) const;
    void drawSeenPart(DrawState& state, int tile, float cellX, float cellY);
    // The scroll position divided by the parallax divisor, 0 where a pointer is null.
    float scrollOffsetX();
    float scrollOffsetY();
    // Whether draw() draws the cell (row, column) now: it exists, lies within one tile of the
    // display's edges and its tile is not blank.
    bool isCellDrawn(int row, int column, float sx, float sy);
    // Whether the cell is drawn and hides everything under it: its tile is solid, drawn at full
    // alpha without a tint.
    bool isCellOpaque(int row, int column, float sx, float sy);
    // The first edge after `at` of cells `size` pixels long, placed at their start minus `offset`.
    static float nextEdge(float at, float offset, int size);
    // paintOver for a rectangle taken as it stands.
    static bool paintOverCells(QV_Map* const* layers, int count, float left, float top, float right,
                               float bottom);

    std::string picturePath; // the tiles image
    int parallax;            // 1 moves with the scroll, 2 at half its speed
    float* scrollXP;         // not owned, may be null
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

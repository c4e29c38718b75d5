/*
 * Reads a grid of tile numbers from a text file, has the tiles image cut into pieces and draws the
 * cells near the screen at a scrolled position. The constructor runs loadData() before
 * loadTiles(), because the cutting needs the tile sizes and counts read there. Drawing then relies
 * on what loading checked: cell numbers index `tiles` without a further test, and pixel positions
 * fit an int. The scroll position is read afresh through the caller's pointers on every draw, so
 * those must stay valid while they are set.
 */
#include "QV_Map.h"

#include "QV_Display.h"
#include "QV_Sheet.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <climits>
#include <fstream>

QV_Map::QV_Map(std::string path, QV_Display* displayP, int parallaxP)
    : QV_Bitmap(path, displayP, nullptr), parallax(parallaxP), scrollXP(nullptr), scrollYP(nullptr),
      tileWidth(0), tileHeight(0), rows(0), columns(0), tileRows(0), tileColumns(0), tileCount(0),
      tiles(nullptr) {
    reset();
    parallax = parallaxP;
    scrollXP = nullptr;
    scrollYP = nullptr;
    loadData(path);
    loadTiles(path);
}

void QV_Map::loadData(std::string path) {
    const std::string mapPath = QV_Util::cutExtension(path) + ".map";
    ALLEGRO_DISPLAY* errorDisplay = display != nullptr ? display->getDisplay() : nullptr;
    std::ifstream in(mapPath);
    if (!in.is_open()) {
        QV_Util::fatalError(errorDisplay, "File '" + mapPath + "' not found!");
    }
    // Each number is followed by a word that is read and dropped unchecked, and the last number by
    // two, so only the order of the numbers matters.
    std::string label;
    in >> rows >> label >> columns >> label >> tileWidth >> label >> tileHeight >> label >> tileRows >>
        label >> tileColumns >> label >> tileCount >> label >> label;
    // The products are widened to long long before multiplying, or they would overflow in the very
    // test meant to catch it: 70000 rows of 70000 columns make 4900000000, above INT_MAX. The tile
    // count may be smaller than the image's grid, not larger.
    const bool sizesOk = in && rows > 0 && columns > 0 && tileWidth > 0 && tileHeight > 0 && tileRows > 0 &&
                         tileColumns > 0 && tileCount > 0 &&
                         tileCount <= static_cast<long long>(tileRows) * tileColumns &&
                         static_cast<long long>(columns) * tileWidth <= INT_MAX &&
                         static_cast<long long>(rows) * tileHeight <= INT_MAX &&
                         static_cast<long long>(rows) * columns <= INT_MAX;
    // The world's size in pixels and the cell indexes are ints: a map they would overflow is
    // refused, not wrapped.
    if (!sizesOk) {
        QV_Util::fatalError(errorDisplay, "File '" + mapPath + "' has bad data!");
    }
    // Grown as it is read: sizes promising more cells than the file holds stop at the file's
    // end instead of reserving the promised grid first.
    const size_t cellCount = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    cells.clear();
    for (size_t i = 0; i < cellCount; ++i) {
        int cell = 0;
        in >> cell;
        // The stream has to be tested as well as the range: a failed read leaves `cell` at 0, a
        // valid tile number, and a file cut short would otherwise be filled up with tile 0.
        if (!in || cell < 0 || cell >= tileCount) {
            QV_Util::fatalError(errorDisplay, "File '" + mapPath + "' has bad data!");
        }
        cells.push_back(cell);
    }
}

void QV_Map::loadTiles(std::string path) {
    // The image and alpha plane are moved into the sheet, so this step is meant to run once per
    // map. `tiles` points to the sheet's pieces and is good only as long as `sheet` is kept.
    sheet = std::make_shared<QV_Sheet>(std::move(image), std::move(alphaPlane), tileRows, tileColumns,
                                       tileWidth, tileHeight, tileCount, false, display,
                                       QV_Util::cutExtension(path) + ".map");
    bitmap = nullptr;
    tiles = sheet->getPieces();
}

void QV_Map::reset() {
    // The scroll pointers, parallax and cells are left as they are.
    QV_Bitmap::reset();
}

void QV_Map::setScrollXP(float* xp) {
    scrollXP = xp;
}
void QV_Map::setScrollYP(float* yp) {
    scrollYP = yp;
}
int QV_Map::getMapWidth() {
    return columns * tileWidth;
}
int QV_Map::getMapHeight() {
    return rows * tileHeight;
}

void QV_Map::draw() {
    if (!enable) {
        return;
    }
    const float sx = scrollOffsetX();
    const float sy = scrollOffsetY();
    // One whole tile of margin on every side of the screen.
    const float minX = static_cast<float>(-tileWidth);
    const float minY = static_cast<float>(-tileHeight);
    const float maxX = static_cast<float>(display->getWidth() + tileWidth);
    const float maxY = static_cast<float>(display->getHeight() + tileHeight);
    const ALLEGRO_COLOR color = tint();
    const int flags = drawFlags();
    for (int c = 0; c < columns; ++c) {
        const float dx = static_cast<float>(c * tileWidth) - sx;
        // Testing the column first spares its whole row loop. With tiles 32 wide on a display 640
        // wide, dx must lie above -32 and below 672; at -32 the tile has just left the screen.
        if (dx <= minX || dx >= maxX) {
            continue;
        }
        for (int r = 0; r < rows; ++r) {
            const float dy = static_cast<float>(r * tileHeight) - sy;
            const int tile = cells[static_cast<size_t>(r * columns + c)];
            // Wholly transparent tiles (most of the upper layers' cells) would cost their fill for nothing.
            if (dy > minY && dy < maxY && !sheet->isBlank(tile)) {
                al_draw_tinted_bitmap(tiles[tile], color, dx, dy, flags);
            }
        }
    }
}

void QV_Map::debug() {
    if (!enable) {
        return;
    }
    const float sx = scrollOffsetX();
    const float sy = scrollOffsetY();
    const ALLEGRO_COLOR yellow = al_map_rgb(255, 255, 0);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            al_draw_pixel(static_cast<float>(c * tileWidth) - sx, static_cast<float>(r * tileHeight) - sy,
                          yellow);
        }
    }
}

float QV_Map::scrollOffsetX() {
    // With the scroll at 300 and a parallax of 2 the layer is shifted by 150 pixels. The divisor
    // must not be 0.
    return (scrollXP != nullptr ? *scrollXP : 0) / static_cast<float>(parallax);
}
float QV_Map::scrollOffsetY() {
    return (scrollYP != nullptr ? *scrollYP : 0) / static_cast<float>(parallax);
}

int QV_Map::getTileCount() {
    return tileCount;
}
int QV_Map::getCell(int row, int column) {
    // Both indexes must lie inside the grid, as nothing is checked here: with 10 columns, row 2
    // and column 10 would give index 30, the first cell of row 3.
    return cells[static_cast<size_t>(row * columns + column)];
}

#include "QV_Map.h"

#include "QV_Display.h"
#include "QV_PlainBatch.h"
#include "QV_Sheet.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <utility>

QV_Map::QV_Map(const std::string& path, QV_Display* displayP, int parallaxP, Tiles when)
    : QV_Bitmap(displayP), picturePath(path), parallax(parallaxP), scrollXP(nullptr), scrollYP(nullptr),
      tileWidth(0), tileHeight(0), rows(0), columns(0), tileRows(0), tileColumns(0), tileCount(0),
      tiles(nullptr) {
    reset();
    // The image before the map file, so that a missing picture is the error met first.
    if (when == Tiles::NOW) {
        loadBitmap(path);
    }
    loadData(path);
    if (when == Tiles::NOW) {
        loadTiles(path);
    }
}

void QV_Map::restoreTiles() {
    if (sheet != nullptr) {
        return;
    }
    loadBitmap(picturePath);
    loadTiles(picturePath);
}

void QV_Map::releaseTiles() {
    tiles = nullptr;
    sheet.reset();
    releaseBitmap();
}

void QV_Map::loadData(std::string path) {
    const std::string mapPath = QV_Util::cutExtension(std::move(path)) + ".map";
    ALLEGRO_DISPLAY* errorDisplay = display != nullptr ? display->getDisplay() : nullptr;
    std::ifstream in(mapPath);
    if (!in.is_open()) {
        QV_Util::fatalError(errorDisplay, "File '" + mapPath + "' not found!");
    }
    std::string label;
    in >> rows >> label >> columns >> label >> tileWidth >> label >> tileHeight >> label >> tileRows >>
        label >> tileColumns >> label >> tileCount >> label >> label;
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
        if (!in || cell < 0 || cell >= tileCount) {
            QV_Util::fatalError(errorDisplay, "File '" + mapPath + "' has bad data!");
        }
        cells.push_back(cell);
    }
}

void QV_Map::loadTiles(std::string path) {
    sheet = std::make_shared<QV_Sheet>(std::move(image), std::move(alphaPlane), tileRows, tileColumns,
                                       tileWidth, tileHeight, tileCount, false, display,
                                       QV_Util::cutExtension(std::move(path)) + ".map");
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
int QV_Map::getMapWidth() const {
    return columns * tileWidth;
}
int QV_Map::getMapHeight() const {
    return rows * tileHeight;
}

void QV_Map::draw() {
    drawUnder(nullptr, 0);
}

namespace {
// Boxes drawn side by side in a row whose pixels also lie side by side in the sheet (a picture
// cut into cells in order) are drawn as one quad: the same texels land on the same pixels, and
// the renderer's fast path pays for every quad in every screen tile it crosses.
struct Run {
    ALLEGRO_BITMAP* image; // the sheet, null: no run
    float sourceX, sourceY, left, top, right, bottom;
};

void drawRun(Run& run, ALLEGRO_COLOR color) {
    if (run.image != nullptr) {
        al_draw_tinted_bitmap_region(run.image, color, run.sourceX, run.sourceY, run.right - run.left,
                                     run.bottom - run.top, run.left, run.top, 0);
    }
    run.image = nullptr;
}

// Adds the part [left, right) x [top, bottom) of the cell at (dx, dy) showing `piece` to the run,
// or draws the run and starts another.
void addBox(Run& run, ALLEGRO_COLOR color, ALLEGRO_BITMAP* piece, float dx, float dy, float left, float top,
            float right, float bottom) {
    // A tile not cut from a sheet is its own picture, at (0, 0).
    ALLEGRO_BITMAP* picture = al_get_parent_bitmap(piece) != nullptr ? al_get_parent_bitmap(piece) : piece;
    const float sourceX = static_cast<float>(al_get_bitmap_x(piece)) + (left - dx);
    const float sourceY = static_cast<float>(al_get_bitmap_y(piece)) + (top - dy);
    if (run.image == picture && left == run.right && top == run.top && bottom == run.bottom &&
        sourceX == run.sourceX + (run.right - run.left) && sourceY == run.sourceY) {
        run.right = right;
        return;
    }
    drawRun(run, color);
    run = {picture, sourceX, sourceY, left, top, right, bottom};
}
} // namespace

// What one draw of the layer works with: its scroll and look, the part of the target seen, the
// layers in front and the run of boxes being gathered.
struct QV_Map::DrawState {
    float sx, sy; // the scroll offset
    ALLEGRO_COLOR color;
    int flags;
    bool whiteTint;
    // Where the target shows the drawing; without it (a transform that scales or turns) every
    // cell is drawn whole, as it stands.
    bool culled;
    QV_Util::Region seen;
    float scale;
    QV_Map* const* front;
    int count;
    Run run;
};

void QV_Map::drawUnder(QV_Map* const* front, int count) {
    if (!enable || sheet == nullptr) {
        return;
    }
    DrawState state{scrollOffsetX(), scrollOffsetY(), tint(), drawFlags(), isWhiteTint(), false, {}, 0,
                    front,           count,           {}};
    state.culled = QV_Util::targetRegion(state.seen, state.scale);
    // Solid cells are drawn only at a white tint; the others take the plain batch at one too.
    {
        const QV_Util::OpaqueBatch batch;
        const QV_PlainBatch plain(true);
        drawCells(state, true);
    }
    const QV_PlainBatch plain(state.whiteTint);
    drawCells(state, false);
}

void QV_Map::drawCells(DrawState& state, bool solidPass) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!isCellDrawn(r, c, state.sx, state.sy)) {
                continue;
            }
            const int tile = cells[static_cast<size_t>(r * columns + c)];
            const bool solid = state.whiteTint && sheet->isSolid(tile);
            if (solid != solidPass) {
                continue;
            }
            const float cellX = static_cast<float>(c * tileWidth) - state.sx;
            const float cellY = static_cast<float>(r * tileHeight) - state.sy;
            if (!state.culled) {
                al_draw_tinted_bitmap(tiles[tile], state.color, cellX, cellY, state.flags);
            } else if (!isCellUnseen(state, cellX, cellY)) {
                drawSeenPart(state, tile, cellX, cellY);
            }
        }
        drawRun(state.run, state.color);
    }
}

bool QV_Map::isCellUnseen(const DrawState& state, float cellX, float cellY) const {
    // Only the cell's part on the target counts: a cell wholly off it, or whose part on it the
    // layers in front hide, changes no pixel.
    const float cellRight = cellX + static_cast<float>(tileWidth);
    const float cellBottom = cellY + static_cast<float>(tileHeight);
    const QV_Util::Region& seen = state.seen;
    return cellRight <= seen.left || cellX >= seen.right || cellBottom <= seen.top || cellY >= seen.bottom ||
           paintOver(state.front, state.count, seen, cellX, cellY, cellRight, cellBottom);
}

void QV_Map::drawSeenPart(DrawState& state, int tile, float cellX, float cellY) {
    // Placed on the target's pixel edges, the cell covers the same pixels and each shows the
    // texel its centre lies in, at any scroll: a run of cells drawn as one quad then gives the
    // pixels of the cells drawn one by one, with no rounding of its texture coordinates along
    // the run to land a pixel on the texel beside.
    const float dx = QV_Util::pixelEdge(cellX, state.scale);
    const float dy = QV_Util::pixelEdge(cellY, state.scale);
    if (state.flags != 0) {
        al_draw_tinted_bitmap(tiles[tile], state.color, dx, dy, state.flags);
        return;
    }
    // Wholly transparent pixels change nothing under blending: only the box around the painted
    // ones is drawn (a mirrored draw would mirror the box too), and of it only the part on the
    // target, since a quad reaching past it costs the renderer's fast path (see QV_PlainBatch).
    const QV_Sheet::Box& box = sheet->paintedBox(tile);
    const QV_Util::Region& seen = state.seen;
    const float boxLeft = std::max(seen.left, dx + static_cast<float>(box.x));
    const float boxTop = std::max(seen.top, dy + static_cast<float>(box.y));
    const float boxRight = std::min(seen.right, dx + static_cast<float>(box.x + box.width));
    const float boxBottom = std::min(seen.bottom, dy + static_cast<float>(box.y + box.height));
    if (boxLeft < boxRight && boxTop < boxBottom) {
        addBox(state.run, state.color, tiles[tile], dx, dy, boxLeft, boxTop, boxRight, boxBottom);
    }
}

bool QV_Map::paintOver(QV_Map* const* layers, int count, const QV_Util::Region& seen, float left, float top,
                       float right, float bottom) {
    return paintOverCells(layers, count, std::max(left, seen.left), std::max(top, seen.top),
                          std::min(right, seen.right), std::min(bottom, seen.bottom));
}

bool QV_Map::paintOverCells(QV_Map* const* layers, int count, float left, float top, float right,
                            float bottom) {
    if (left >= right || top >= bottom) {
        return true;
    }
    if (count <= 0) {
        return false;
    }
    QV_Map* map = layers[0];
    QV_Map* const* rest = layers + 1;
    if (!map->enable) {
        return paintOverCells(rest, count - 1, left, top, right, bottom);
    }
    // The rectangle is cut where this layer's cells start; each piece is hidden by its cell, or
    // by the layers after this one. A cell covers from its start to its start plus its size, as
    // it is drawn: should that fall short of the next cell's start by a rounding error, the
    // sliver between is left to the other layers too.
    const float sx = map->scrollOffsetX();
    const float sy = map->scrollOffsetY();
    const auto cellStart = [](long long cell, int size, float offset) {
        return static_cast<float>(static_cast<double>(cell) * size) - offset;
    };
    auto firstColumn = static_cast<long long>(std::floor((left + sx) / static_cast<float>(map->tileWidth)));
    while (cellStart(firstColumn, map->tileWidth, sx) > left) {
        --firstColumn;
    }
    auto firstRow = static_cast<long long>(std::floor((top + sy) / static_cast<float>(map->tileHeight)));
    while (cellStart(firstRow, map->tileHeight, sy) > top) {
        --firstRow;
    }
    for (long long c = firstColumn; cellStart(c, map->tileWidth, sx) < right; ++c) {
        const float cellLeft = cellStart(c, map->tileWidth, sx);
        const float pieceLeft = std::max(left, cellLeft);
        const float pieceRight = std::min(right, cellStart(c + 1, map->tileWidth, sx));
        const float coverRight = cellLeft + static_cast<float>(map->tileWidth);
        for (long long r = firstRow; cellStart(r, map->tileHeight, sy) < bottom; ++r) {
            const float cellTop = cellStart(r, map->tileHeight, sy);
            const float pieceTop = std::max(top, cellTop);
            const float pieceBottom = std::min(bottom, cellStart(r + 1, map->tileHeight, sy));
            const float coverBottom = cellTop + static_cast<float>(map->tileHeight);
            const bool opaque = c >= 0 && c < map->columns && r >= 0 && r < map->rows &&
                                map->isCellOpaque(static_cast<int>(r), static_cast<int>(c), sx, sy);
            const bool hidden =
                opaque ? paintOverCells(rest, count - 1, std::max(pieceLeft, coverRight), pieceTop,
                                        pieceRight, pieceBottom) &&
                             paintOverCells(rest, count - 1, pieceLeft, std::max(pieceTop, coverBottom),
                                            std::min(pieceRight, coverRight), pieceBottom)
                       : paintOverCells(rest, count - 1, pieceLeft, pieceTop, pieceRight, pieceBottom);
            if (!hidden) {
                return false;
            }
        }
    }
    return true;
}

float QV_Map::nextEdgeRight(float at) {
    return nextEdge(at, scrollOffsetX(), tileWidth);
}

float QV_Map::nextEdgeDown(float at) {
    return nextEdge(at, scrollOffsetY(), tileHeight);
}

float QV_Map::nextEdge(float at, float offset, int size) {
    // Cell edges are worked out as the cells are placed: the cell's start minus the offset.
    auto cell = static_cast<long long>(std::floor((at + offset) / static_cast<float>(size))) + 1;
    float edge = static_cast<float>(static_cast<double>(cell) * size) - offset;
    while (edge <= at) {
        ++cell;
        edge = static_cast<float>(static_cast<double>(cell) * size) - offset;
    }
    return edge;
}

bool QV_Map::isCellDrawn(int row, int column, float sx, float sy) {
    // One whole tile of margin on every side of the screen.
    const float dx = static_cast<float>(column * tileWidth) - sx;
    const float dy = static_cast<float>(row * tileHeight) - sy;
    return dx > static_cast<float>(-tileWidth) && dx < static_cast<float>(display->getWidth() + tileWidth) &&
           dy > static_cast<float>(-tileHeight) &&
           dy < static_cast<float>(display->getHeight() + tileHeight) && sheet != nullptr &&
           !sheet->isBlank(cells[static_cast<size_t>(row * columns + column)]);
}

bool QV_Map::isCellOpaque(int row, int column, float sx, float sy) {
    return isWhiteTint() && isCellDrawn(row, column, sx, sy) &&
           sheet->isSolid(cells[static_cast<size_t>(row * columns + column)]);
}

void QV_Map::debug() {
    if (!enable) {
        return;
    }
    const float sx = scrollOffsetX();
    const float sy = scrollOffsetY();
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            QV_Util::pixel(static_cast<float>(c * tileWidth) - sx, static_cast<float>(r * tileHeight) - sy,
                           255, 255, 0);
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

int QV_Map::getTileCount() const {
    return tileCount;
}
int QV_Map::getCell(int row, int column) {
    return cells[static_cast<size_t>(row * columns + column)];
}

// Tile maps: where each cell lands with the scroll and the parallax divisor, the one-tile
// culling margin on every side, the tile cut through the tiles image, debug dots, the cells
// left out under opaque layers in front, and the stops on a map file that would reach outside
// the tables.
#include "EngineApp.h"
#include "ImageFixture.h"
#include "QV_Display.h"
#include "QV_Map.h"
#include "TestWorkspace.h"
#include "TimeLimit.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
QV_Display* display() {
    return EngineApp::get().getDisplay();
}

// The canvas catches draws up to MARGIN pixels beyond every edge of the 1024 x 768 screen.
constexpr int MARGIN = 128;
constexpr int SCREEN_W = 1024;
constexpr int SCREEN_H = 768;

// The tests fill this by position, so the order of the four fields matters: the counts of cells
// first, then the size of one tile in pixels.
struct Layout {
    int rows, columns, tileWidth, tileHeight;
};

// A tiles image of 4 x 4 tiles in their index colours and a map file whose cell (r, c) holds
// tile (r x columns + c) mod 16; returns the image's path.
std::string mapFiles(const std::string& name, const Layout& layout) {
    // The image and the map file need the same base name in the same folder: QV_Map is given the
    // path of the image alone and finds the .map beside it.
    const std::string dir = TestWorkspace::freshDir("map-" + name);
    ImageFixture::writeGrid(dir + "l.png", 4, 4, layout.tileWidth, layout.tileHeight);
    // The header is seven numbers with a word after each, then one more word before the cells. The
    // words are mere fillers; other tests here write "r" or "tw" in the same places.
    std::string text = std::to_string(layout.rows) + " rows " + std::to_string(layout.columns) + " columns " +
                       std::to_string(layout.tileWidth) + " tileWidth " + std::to_string(layout.tileHeight) +
                       " tileHeight 4 tileRows 4 tileColumns 16 tileCount grid:\n";
    for (int r = 0; r < layout.rows; ++r) {
        for (int c = 0; c < layout.columns; ++c) {
            // The remainder keeps the index within the 16 tiles of the image: in a row of 34
            // columns, cell 33 holds tile 1.
            text += std::to_string((r * layout.columns + c) % 16) + " ";
        }
        text += "\n";
    }
    TestWorkspace::writeFile(dir + "l.map", text);
    return dir + "l.png";
}

// Screen point (0, 0) lies at canvas pixel (128, 128). With a canvas no larger than the screen, a
// tile drawn outside the edge would be clipped and look the same as one that was culled.
ImageFixture::Pixels drawnWithMargin(QV_Map& map, bool debug) {
    ALLEGRO_BITMAP* canvas =
        ImageFixture::beginCanvas(SCREEN_W + 2 * MARGIN, SCREEN_H + 2 * MARGIN, MARGIN, MARGIN);
    if (debug) {
        map.debug();
    } else {
        map.draw();
    }
    return ImageFixture::endCanvas(canvas, display()->getDisplay());
}
} // namespace

TEST(MapDraw, CellsLandAtTheirPlaceMinusScrollOverParallaxWithinOneTileOfTheScreen) {
    // For a cell that is not drawn, x and y tell where it would have landed, so that the test
    // knows where to look for the gap.
    struct Cell {
        int row, column;
        bool drawn;
        int x, y; // screen position of its top-left corner
    };
    // A cell lands at column x tileWidth - scrollX / parallax, and likewise down the screen.
    // Column 1 at scroll 40 with parallax 2 gives 32 - 20 = 12. A cell is drawn while its x lies
    // strictly between -tileWidth and 1024 + tileWidth: with tiles of 32, -31 and 1055 are drawn,
    // -32 and 1056 are not. For the bottom edge with tiles of 48, 815 is drawn and 816 is not.
    struct Case {
        const char* name;
        Layout layout;
        int parallax;
        float scrollX, scrollY;
        std::vector<Cell> cells;
    } cases[] = {
        {"two rows of three, unscrolled",
         {2, 3, 32, 32},
         1,
         0,
         0,
         {{0, 0, true, 0, 0},
          {0, 1, true, 32, 0},
          {0, 2, true, 64, 0},
          {1, 0, true, 0, 32},
          {1, 1, true, 32, 32},
          {1, 2, true, 64, 32}}},
        {"parallax 2 at scroll 40", {1, 3, 32, 32}, 2, 40, 0, {{0, 0, true, -20, 0}, {0, 1, true, 12, 0}}},
        {"parallax 1 at scroll 40", {1, 3, 32, 32}, 1, 40, 0, {{0, 0, false, -40, 0}, {0, 1, true, -8, 0}}},
        {"left edge one tile out", {1, 2, 32, 32}, 1, 32, 0, {{0, 0, false, -32, 0}, {0, 1, true, 0, 0}}},
        {"left edge one pixel in", {1, 2, 32, 32}, 1, 31, 0, {{0, 0, true, -31, 0}}},
        {"right edge one tile out",
         {1, 34, 32, 32},
         1,
         0,
         0,
         {{0, 32, true, 1024, 0}, {0, 33, false, 1056, 0}}},
        {"right edge one pixel in", {1, 34, 32, 32}, 1, 1, 0, {{0, 33, true, 1055, 0}}},
        {"tall tiles cull by height", {2, 2, 16, 48}, 1, 0, 48, {{0, 0, false, 0, -48}, {1, 0, true, 0, 0}}},
        {"tall tiles one pixel in", {2, 2, 16, 48}, 1, 0, 47, {{0, 0, true, 0, -47}}},
        {"narrow tiles cull by width", {2, 2, 16, 48}, 1, 16, 0, {{0, 0, false, -16, 0}, {0, 1, true, 0, 0}}},
        {"bottom edge", {18, 1, 16, 48}, 1, 0, 0, {{16, 0, true, 0, 768}, {17, 0, false, 0, 816}}},
        {"bottom edge one pixel in", {18, 1, 16, 48}, 1, 0, 1, {{17, 0, true, 0, 815}}},
        {"negative scroll", {1, 2, 32, 32}, 2, -64, -10, {{0, 0, true, 32, 5}}},
    };
    for (const Case& c : cases) {
        QV_Map map(mapFiles("draw", c.layout), display(), c.parallax);
        float scrollX = c.scrollX;
        float scrollY = c.scrollY;
        // The map is handed the address of the float and not its value, so both locals must stay
        // alive until the drawing is done.
        map.setScrollXP(&scrollX);
        map.setScrollYP(&scrollY);
        const ImageFixture::Pixels pixels = drawnWithMargin(map, false);
        for (const Cell& cell : c.cells) {
            // The same formula that mapFiles used to fill the grid, so the two must change
            // together.
            const int tile = (cell.row * c.layout.columns + cell.column) % 16;
            const int px = MARGIN + cell.x;
            const int py = MARGIN + cell.y;
            // The far corner is checked as well as the near one. A tile drawn at the wrong size or
            // cut off part-way would pass on its first pixel alone.
            const int last = c.layout.tileWidth - 1;
            const int bottom = c.layout.tileHeight - 1;
            // index() turns a colour back into its tile number and gives -1 where no tile was
            // drawn.
            EXPECT_EQ(pixels.index(px, py), cell.drawn ? tile : -1)
                << c.name << ", cell " << cell.row << "," << cell.column;
            EXPECT_EQ(pixels.index(px + last, py + bottom), cell.drawn ? tile : -1)
                << c.name << ", cell " << cell.row << "," << cell.column;
        }
    }
}

// With no pointers set the parallax of 2 has nothing to divide, so the cells stand at 0 and 8. The
// map's size in pixels comes from the layout: 2 x 8 wide, 1 x 8 high.
TEST(MapDraw, NoScrollPointersMeansUnscrolled) {
    QV_Map map(mapFiles("noscroll", {1, 2, 8, 8}), display(), 2);
    const ImageFixture::Pixels pixels = drawnWithMargin(map, false);
    EXPECT_EQ(pixels.index(MARGIN, MARGIN), 0);
    EXPECT_EQ(pixels.index(MARGIN + 8, MARGIN), 1);
    EXPECT_EQ(map.getMapWidth(), 16);
    EXPECT_EQ(map.getMapHeight(), 8);
}

TEST(MapDraw, DisabledLayerDrawsNothingAndShowsNoDots) {
    QV_Map map(mapFiles("disabled", {2, 2, 8, 8}), display(), 1);
    map.setEnable(false);
    for (bool debug : {false, true}) {
        const ImageFixture::Pixels pixels = drawnWithMargin(map, debug);
        EXPECT_EQ(pixels.at(MARGIN, MARGIN), 0u) << (debug ? "debug" : "draw");
        // This pixel lies one pixel inside cell (1, 1), so the check does not rest on the first
        // cell alone.
        EXPECT_EQ(pixels.at(MARGIN + 9, MARGIN + 9), 0u) << (debug ? "debug" : "draw");
    }
}

TEST(MapDebug, YellowDotOnEveryCellCornerWithoutCulling) {
    QV_Map map(mapFiles("debug", {2, 3, 32, 32}), display(), 1);
    // Scroll 40 moves the three columns to -40, -8 and 24. draw() would leave out the one at -40,
    // being more than a tile of 32 outside, but its dot must still appear.
    float scrollX = 40;
    float scrollY = 0;
    map.setScrollXP(&scrollX);
    map.setScrollYP(&scrollY);
    const ImageFixture::Pixels pixels = drawnWithMargin(map, true);
    const uint32_t yellow = 0xffff00ffu;
    // A dot on a corner point lights one of the four pixels that touch it.
    auto dotAt = [&](int x, int y) {
        // Exactly one lit pixel is wanted, so a missing dot fails and so does a blot covering
        // several pixels.
        int dots = 0;
        for (int dy = -1; dy <= 0; ++dy) {
            for (int dx = -1; dx <= 0; ++dx) {
                dots += pixels.at(MARGIN + x + dx, MARGIN + y + dy) == yellow ? 1 : 0;
            }
        }
        return dots == 1;
    };
    for (int row = 0; row < 2; ++row) {
        for (int x : {-40, -8, 24}) {
            EXPECT_TRUE(dotAt(x, 32 * row)) << x << "," << row;
        }
    }
    // x = 12 lies between the corners at -8 and 24, so a dot there would belong to no cell.
    EXPECT_FALSE(dotAt(12, 0));
}

// Ten tiles in a 4 x 4 grid take rows 0 and 1 whole and the first two places of row 2. The map
// shows them side by side in order, so a tile cut by columns first would show the wrong colour.
TEST(MapTiles, TileCountCutsTheFirstPlacesRowByRow) {
    const std::string dir = TestWorkspace::freshDir("map-cut");
    ImageFixture::writeGrid(dir + "l.png", 4, 4, 8, 8);
    TestWorkspace::writeFile(dir + "l.map",
                             "1 r 10 c 8 tw 8 th 4 tr 4 tc 10 count then\n0 1 2 3 4 5 6 7 8 9\n");
    QV_Map map(dir + "l.png", display(), 1);
    EXPECT_EQ(map.getTileCount(), 10);
    EXPECT_EQ(map.getBitmap(), nullptr) << "the tiles image is not held as an image";
    const ImageFixture::Pixels pixels = drawnWithMargin(map, false);
    for (int i = 0; i < 10; ++i) {
        // Samples 3 pixels inside each tile of 8, clear of its edges.
        EXPECT_EQ(pixels.index(MARGIN + 8 * i + 3, MARGIN + 3), i) << "tile " << i;
    }
}

TEST(MapTiles, GridLargerThanTheTilesImageIsTransparentBeyondIt) {
    const std::string dir = TestWorkspace::freshDir("map-short");
    // The map file claims 4 tile columns, but the image has 2. Tile 4 is therefore row 1, column 0
    // of the grid and is cut 8 pixels down, where the image holds its own place 2. Tile 15 would
    // start at (24, 24), outside the 16 x 16 pixels.
    ImageFixture::writeGrid(dir + "l.png", 2, 2, 8, 8);
    // Tiles 1 and 4 lie on the 2 x 2 image (its places 1 and 2), tile 15 beyond it.
    TestWorkspace::writeFile(dir + "l.map", "1 r 3 c 8 tw 8 th 4 tr 4 tc 16 count then 1 4 15");
    QV_Map map(dir + "l.png", display(), 1);
    const ImageFixture::Pixels pixels = drawnWithMargin(map, false);
    EXPECT_EQ(pixels.index(MARGIN + 3, MARGIN + 3), 1);
    EXPECT_EQ(pixels.index(MARGIN + 11, MARGIN + 3), 2);
    EXPECT_EQ(pixels.at(MARGIN + 19, MARGIN + 3), 0u);
}

TEST(MapData, MapFileThatWouldReachOutsideTheTablesStops) {
    const std::string head = "2 rows 2 columns 8 tw 8 th 4 tr 4 tc 16 count grid ";
    std::string zeros; // the cells of a map of 270000
    // 270000 x 8192 is 2211840000, above the int limit of 2147483647. The cells have to be
    // complete and valid, since a missing one would stop the map with the same message and hide
    // whether the size was checked.
    for (int i = 0; i < 270000; ++i) {
        zeros += " 0";
    }
    // Apart from the missing file, each text is wrong in one respect. The limits sit right at the
    // edge: 17 tiles for 4 x 4 = 16 places, and cell 16 where the last tile is 15.
    struct Case {
        const char* name;
        std::string data; // empty: no map file at all
        const char* message;
    } cases[] = {
        {"missing file", "", "not found!"},
        {"rows zero", "0 rows 2 columns 8 tw 8 th 4 tr 4 tc 16 count grid", "has bad data!"},
        {"columns not a number", "2 rows two columns 8 tw 8 th 4 tr 4 tc 16 count grid 0 0 0 0",
         "has bad data!"},
        {"tile width negative", "2 rows 2 columns -8 tw 8 th 4 tr 4 tc 16 count grid 0 0 0 0",
         "has bad data!"},
        {"tile rows zero", "2 rows 2 columns 8 tw 8 th 0 tr 4 tc 16 count grid 0 0 0 0", "has bad data!"},
        {"tile count missing", "2 rows 2 columns 8 tw 8 th 4 tr 4 tc", "has bad data!"},
        {"more tiles than places", "2 rows 2 columns 8 tw 8 th 4 tr 4 tc 17 count grid 0 0 0 0",
         "has bad data!"},
        {"cell past the last tile", head + "0 1 16 2", "has bad data!"},
        {"negative cell", head + "0 -1 2 3", "has bad data!"},
        {"cell missing", head + "0 1 2", "has bad data!"},
        {"width in pixels past the int range",
         "1 rows 270000 columns 8192 tw 8 th 1 tr 1 tc 1 count grid" + zeros, "has bad data!"},
        {"height in pixels past the int range",
         "270000 rows 1 columns 8 tw 8192 th 1 tr 1 tc 1 count grid" + zeros, "has bad data!"},
    };
    QV_Display* d = display();
    for (const Case& c : cases) {
        // Relative to the workspace: a death test's child works in a workspace of its own.
        const std::string dir = TestWorkspace::freshDir("map-bad");
        // The image is good in each case, so the stop can be put down to the map file.
        ImageFixture::writeGrid(dir + "l.png", 4, 4, 8, 8);
        if (!c.data.empty()) {
            TestWorkspace::writeFile(dir + "l.map", c.data);
        }
        // The constructor gets the .png path but the message names the .map, the file that has to
        // be mended.
        EXPECT_FATAL_ERROR(QV_Map map("fixtures/map-bad/l.png", d, 1),
                           "Error: File 'fixtures/map-bad/l.map' " + std::string(c.message))
            << c.name;
    }
}

namespace {
constexpr int T = 16; // pixels of a tile in the layered fixture

// Two layers: a far one (parallax 2) of opaque tiles in four colours, 3 rows of 8, and a front
// one (parallax 1), 3 rows of 10, whose tiles are 0 opaque, 1 transparent, 2 opaque in its
// left five columns only and 3 half transparent.
struct Layered {
    std::string farPath;
    std::string frontPath;
    int farCells[3][8];
    int frontCells[3][10];
};

Layered layeredFiles() {
    Layered l{};
    const std::string dir = TestWorkspace::freshDir("map-layered");
    l.farPath = dir + "far.png";
    l.frontPath = dir + "front.png";
    ImageFixture::writeGrid(l.farPath, 2, 2, T, T);
    ImageFixture::writeImage(l.frontPath, 4 * T, T, [](int x, int) {
        const int tile = x / T;
        if (tile == 0 || (tile == 2 && x % T < 5)) {
            return ImageFixture::indexColor(10 + tile);
        }
        return tile == 3 ? al_map_rgba(200, 40, 40, 128) : al_map_rgba(0, 0, 0, 0);
    });
    const int front[3][10] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 2, 0, 0, 3, 3, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
    std::string farText = "3 rows 8 columns 16 tw 16 th 2 tr 2 tc 4 count cells:\n";
    std::string frontText = "3 rows 10 columns 16 tw 16 th 1 tr 4 tc 4 count cells:\n";
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 8; ++c) {
            l.farCells[r][c] = (r * 8 + c) % 4;
            farText += std::to_string(l.farCells[r][c]) + " ";
        }
        for (int c = 0; c < 10; ++c) {
            l.frontCells[r][c] = front[r][c];
            frontText += std::to_string(front[r][c]) + " ";
        }
    }
    TestWorkspace::writeFile(dir + "far.map", farText);
    TestWorkspace::writeFile(dir + "front.map", frontText);
    return l;
}
} // namespace

TEST(MapDrawUnder, CellsWhollyUnderOpaqueCellsInFrontAreLeftOut) {
    const Layered files = layeredFiles();
    QV_Map far(files.farPath, display(), 2);
    QV_Map front(files.frontPath, display(), 1);
    struct Case {
        float scrollX;
        int row;
        std::vector<int> hidden; // columns of the far layer's row left out
    } cases[] = {
        // Aligned: under the opaque front cells only, not under the clear, part-clear or
        // half-transparent ones.
        {0, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0, 1, {0, 2, 4, 5}},
        {0, 2, {}},
        // The far layer half a tile behind: each far cell lies under two front cells, and both
        // must hide it.
        {16, 1, {4}},
        // The first far cell reaches off the target's left edge: only its part on it counts.
        {16, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        float scrollX = c.scrollX;
        float scrollY = 0;
        for (QV_Map* map : {&far, &front}) {
            map->setScrollXP(&scrollX);
            map->setScrollYP(&scrollY);
        }
        QV_Map* const over[] = {&front};
        ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(SCREEN_W, SCREEN_H, 0, 0);
        far.drawUnder(over, 1);
        const ImageFixture::Pixels pixels = ImageFixture::endCanvas(canvas, display()->getDisplay());
        for (int column = 0; column < 8; ++column) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), column) != c.hidden.end();
            // The middle of the far cell, where it lies on the target.
            const int x = std::max(0, static_cast<int>(column * T - scrollX / 2 + T / 2));
            EXPECT_EQ(pixels.index(x, c.row * T + T / 2), hidden ? -1 : files.farCells[c.row][column])
                << "scroll " << c.scrollX << ", cell " << c.row << "," << column;
        }
    }
}

TEST(MapDrawUnder, ThePictureWithTheFrontLayerOverItIsTheSame) {
    const Layered files = layeredFiles();
    QV_Map far(files.farPath, display(), 2);
    QV_Map front(files.frontPath, display(), 1);
    ALLEGRO_BITMAP* farImage = al_load_bitmap(files.farPath.c_str());
    ALLEGRO_BITMAP* frontImage = al_load_bitmap(files.frontPath.c_str());
    ASSERT_NE(farImage, nullptr);
    ASSERT_NE(frontImage, nullptr);
    // Every cell whole, straight from the tiles images: the picture as it has always been drawn.
    auto reference = [&](float scrollX, float scrollY) {
        for (int c = 0; c < 8; ++c) {
            for (int r = 0; r < 3; ++r) {
                const int tile = files.farCells[r][c];
                al_draw_bitmap_region(
                    farImage, static_cast<float>(tile % 2 * T), static_cast<float>(tile / 2 * T), T, T,
                    static_cast<float>(c * T) - scrollX / 2, static_cast<float>(r * T) - scrollY / 2, 0);
            }
        }
        for (int c = 0; c < 10; ++c) {
            for (int r = 0; r < 3; ++r) {
                al_draw_bitmap_region(frontImage, static_cast<float>(files.frontCells[r][c] * T), 0, T, T,
                                      static_cast<float>(c * T) - scrollX,
                                      static_cast<float>(r * T) - scrollY, 0);
            }
        }
    };
    struct Case {
        float scrollX, scrollY;
        bool clipped; // to a rectangle that cuts through cells
    } cases[] = {{0, 0, false},         {16, 0, false},     {13.37f, 0, false},
                 {27.5f, 3.25f, false}, {-5.75f, 0, false}, {9.5f, 0, true}};
    for (const Case& c : cases) {
        float scrollX = c.scrollX;
        float scrollY = c.scrollY;
        for (QV_Map* map : {&far, &front}) {
            map->setScrollXP(&scrollX);
            map->setScrollYP(&scrollY);
        }
        ImageFixture::Pixels pictures[2];
        for (int way = 0; way < 2; ++way) {
            ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(SCREEN_W, SCREEN_H, 0, 0);
            al_clear_to_color(al_map_rgb(90, 90, 90));
            if (c.clipped) {
                al_set_clipping_rectangle(7, 5, 100, 30);
            }
            if (way == 0) {
                reference(scrollX, scrollY);
            } else {
                QV_Map* const over[] = {&front};
                far.drawUnder(over, 1);
                front.draw();
            }
            pictures[way] = ImageFixture::endCanvas(canvas, display()->getDisplay());
        }
        int differing = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 180; ++x) {
                differing += pictures[0].at(x, y) != pictures[1].at(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "scroll " << c.scrollX << "," << c.scrollY
                                << (c.clipped ? ", clipped" : "");
    }
    al_destroy_bitmap(farImage);
    al_destroy_bitmap(frontImage);
}

namespace {
constexpr int RUN_TILE = 64;         // pixels of a tile, as the stages have them
constexpr int RUN_SHEET_COLUMNS = 8; // the sheets hold their tiles in rows of 8, and 2 rows
constexpr int RUN_ROWS = 3;          // cells of the map
constexpr int RUN_COLUMNS = 24;

// A layer whose cells show the tiles of its sheet in order, so that the cells of a row lie side
// by side in the sheet as a stage's do, and every texel of which has a colour of its own; as the
// stage's layers: the far one opaque, the main one with a clear top and a blank tile, the front
// one half transparent over clear parts.
struct RunLayer {
    const char* name;
    int parallax;
    std::function<ALLEGRO_COLOR(int, int)> paint;
    std::vector<int> cells;
};

std::vector<RunLayer> runLayers() {
    const auto texel = [](int x, int y, unsigned char alpha) {
        return al_map_rgba(static_cast<unsigned char>(x % 256), static_cast<unsigned char>(y * 2),
                           static_cast<unsigned char>(x / 256 + 1), alpha);
    };
    std::vector<int> inOrder;
    std::vector<int> withBlank;
    for (int i = 0; i < RUN_ROWS * RUN_COLUMNS; ++i) {
        inOrder.push_back((i / RUN_COLUMNS * RUN_SHEET_COLUMNS + i % RUN_COLUMNS) % (2 * RUN_SHEET_COLUMNS));
        withBlank.push_back(i % 11 == 5 ? 15 : inOrder.back());
    }
    return {
        {"far", 2, [=](int x, int y) { return texel(x, y, 255); }, inOrder},
        {"main", 1,
         [=](int x, int y) {
             const bool blank = x >= 7 * RUN_TILE && y >= RUN_TILE;
             return blank || y % RUN_TILE < 9 ? al_map_rgba(0, 0, 0, 0) : texel(x, y, 255);
         },
         withBlank},
        {"front", 1,
         [=](int x, int y) { return x % RUN_TILE < 20 ? al_map_rgba(0, 0, 0, 0) : texel(x / 2, y / 2, 128); },
         inOrder},
    };
}
} // namespace

// A row of cells drawn as one quad shows the pixels of its cells drawn one by one: every pixel
// the texel its centre lies in, of the cell its centre lies in (a centre on an edge belongs to
// what lies right of or below it), at whole, half and third scroll positions and at scale 2.
// Where no pixel centre lies on a texel's edge, the library's own drawing of each cell alone
// gives that picture too; where one does, its rounding decides.
TEST(MapDraw, RowsDrawnAsOneQuadShowThePixelsOfTheirCells) {
    const struct {
        float scrollX, scrollY;
        int scale;
    } cases[] = {
        {0, 0, 1},
        {41.0f / 2, 0, 1},
        {0, 1.0f / 2, 1},
        {41.0f / 2, 3.0f / 2, 1},
        {41.0f / 3, 2.0f / 3, 1},
        {130.0f / 3, 1.0f / 3, 1},
        {1001.0f / 3, 5.0f / 2, 1},
        {129.0f / 2, 7.0f / 3, 1},
        {41.0f / 2, 1.0f / 2, 2},
        {100.0f / 3, 1.0f / 3, 2},
    };
    for (const RunLayer& layer : runLayers()) {
        const std::string dir = TestWorkspace::freshDir(std::string("map-run-") + layer.name);
        ImageFixture::writeImage(dir + "l.png", RUN_SHEET_COLUMNS * RUN_TILE, 2 * RUN_TILE, layer.paint);
        std::string text = std::to_string(RUN_ROWS) + " rows " + std::to_string(RUN_COLUMNS) +
                           " columns 64 tw 64 th 2 tr 8 tc 16 count cells:\n";
        for (int cell : layer.cells) {
            text += std::to_string(cell) + " ";
        }
        TestWorkspace::writeFile(dir + "l.map", text);
        QV_Map map(dir + "l.png", display(), layer.parallax);
        // The sheet as the map holds it (premultiplied), and as the library draws it.
        const int flags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        ALLEGRO_BITMAP* memory = al_load_bitmap((dir + "l.png").c_str());
        al_set_new_bitmap_flags(flags);
        ASSERT_NE(memory, nullptr);
        const ImageFixture::Pixels sheet = ImageFixture::read(memory);
        al_destroy_bitmap(memory);
        ALLEGRO_BITMAP* image = al_load_bitmap((dir + "l.png").c_str());
        ASSERT_NE(image, nullptr);
        for (const auto& c : cases) {
            float scrollX = c.scrollX;
            float scrollY = c.scrollY;
            map.setScrollXP(&scrollX);
            map.setScrollYP(&scrollY);
            const float offsetX = scrollX / static_cast<float>(layer.parallax);
            const float offsetY = scrollY / static_cast<float>(layer.parallax);
            const double s = c.scale;
            const auto cellsPixel = [&](int px, int py) -> uint32_t {
                const double wx = (px + 0.5) / s + offsetX;
                const double wy = (py + 0.5) / s + offsetY;
                const int column = static_cast<int>(std::floor(wx / RUN_TILE));
                const int row = static_cast<int>(std::floor(wy / RUN_TILE));
                if (column < 0 || row < 0 || column >= RUN_COLUMNS || row >= RUN_ROWS) {
                    return 0;
                }
                const int tile = layer.cells[static_cast<size_t>(row * RUN_COLUMNS + column)];
                return sheet.at(tile % RUN_SHEET_COLUMNS * RUN_TILE + static_cast<int>(std::floor(wx)) -
                                    column * RUN_TILE,
                                tile / RUN_SHEET_COLUMNS * RUN_TILE + static_cast<int>(std::floor(wy)) -
                                    row * RUN_TILE);
            };
            const auto onTexelEdge = [&](float offset) {
                const double f = offset * s - std::floor(offset * s);
                return f == 0.5;
            };
            const bool edgeCentres = onTexelEdge(offsetX) || onTexelEdge(offsetY);
            for (bool oneByOne : {false, true}) {
                if (oneByOne && edgeCentres) {
                    continue;
                }
                ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(SCREEN_W, SCREEN_H, 0, 0);
                ALLEGRO_TRANSFORM scaled;
                al_identity_transform(&scaled);
                al_scale_transform(&scaled, static_cast<float>(c.scale), static_cast<float>(c.scale));
                al_use_transform(&scaled);
                if (oneByOne) {
                    for (int i = 0; i < RUN_ROWS * RUN_COLUMNS; ++i) {
                        const int tile = layer.cells[static_cast<size_t>(i)];
                        al_draw_bitmap_region(image, static_cast<float>(tile % RUN_SHEET_COLUMNS * RUN_TILE),
                                              static_cast<float>(tile / RUN_SHEET_COLUMNS * RUN_TILE),
                                              RUN_TILE, RUN_TILE,
                                              static_cast<float>(i % RUN_COLUMNS * RUN_TILE) - offsetX,
                                              static_cast<float>(i / RUN_COLUMNS * RUN_TILE) - offsetY, 0);
                    }
                } else {
                    map.draw();
                }
                const ImageFixture::Pixels pixels = ImageFixture::endCanvas(canvas, display()->getDisplay());
                int differing = 0;
                std::string first;
                for (int y = 0; y < (RUN_ROWS * RUN_TILE + 8) * c.scale && y < SCREEN_H; ++y) {
                    for (int x = 0; x < SCREEN_W; ++x) {
                        if (pixels.at(x, y) != cellsPixel(x, y)) {
                            if (differing++ == 0) {
                                first = std::to_string(x) + "," + std::to_string(y);
                            }
                        }
                    }
                }
                EXPECT_EQ(differing, 0)
                    << layer.name << (oneByOne ? " cells one by one" : " layer") << " at scroll " << c.scrollX
                    << "," << c.scrollY << ", scale " << c.scale << ": first at " << first;
            }
        }
        al_destroy_bitmap(image);
    }
}

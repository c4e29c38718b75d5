// The generated stage folders and the stage map sheet: tiles and cells that the tile maps can
// cut and show, the world's geometry around the base, and the frames the stage map draws.
#include "pack/StageFiles.h"
#include "EngineApp.h"
#include "QV_Map.h"
#include "QV_Sprite.h"
#include "TestWorkspace.h"
#include "pack/BasePlace.h"
#include "pack/StageMapFrames.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int STAGES = StageFiles::STAGES;
constexpr int SCREEN_WIDTH = 1024;
constexpr int SCREEN_HEIGHT = 768;
constexpr int PANEL_TOP = 672;
constexpr int BASE_X = BasePlace::X;
constexpr int BASE_Y = BasePlace::Y;

// The three layers of a stage folder, with the parallax divisor the stage loads them with.
struct LayerCase {
    const char* file;
    int parallax;
    bool clearTop; // the craft's sky: nothing painted in the top row of cells
};
const LayerCase LAYERS[] = {{StageFiles::FAR_LAYER, StageFiles::FAR_PARALLAX, false},
                            {StageFiles::MAIN_LAYER, 1, true},
                            {StageFiles::FRONT_LAYER, 1, true}};

std::string stageDir(int stage) {
    return TestWorkspace::dataDir() + "stages/" + std::to_string(stage) + "/";
}

// One layer read straight from its files: the map file's header and cells, and the tiles
// image as a memory bitmap, so that the test can tell what the world shows at a pixel.
class LayerFile {
  public:
    LayerFile(const std::string& folder, const std::string& image) {
        std::ifstream in(folder + image.substr(0, image.rfind('.')) + ".map");
        std::string label;
        in >> rows >> label >> columns >> label >> tileWidth >> label >> tileHeight >> label >> tileRows >>
            label >> tileColumns >> label >> tileCount >> label >> label;
        cells.resize(static_cast<size_t>(rows * columns));
        for (int& cell : cells) {
            in >> cell;
        }
        complete = static_cast<bool>(in);
        EngineApp::get(); // the image loaders, also for the first test of a run
        const int oldFlags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        tiles = al_load_bitmap((folder + image).c_str());
        al_set_new_bitmap_flags(oldFlags);
    }
    ~LayerFile() {
        if (tiles != nullptr) {
            al_destroy_bitmap(tiles);
        }
    }
    LayerFile(const LayerFile&) = delete;
    LayerFile& operator=(const LayerFile&) = delete;

    int width() const { return columns * tileWidth; }
    int height() const { return rows * tileHeight; }
    int cellAt(int x, int y) const {
        return cells[static_cast<size_t>((y / tileHeight) * columns + x / tileWidth)];
    }
    // The opacity, 0 .. 255, that the layer shows at the world pixel (x, y).
    int alphaAt(int x, int y) const {
        const int tile = cellAt(x, y);
        const int tx = (tile % tileColumns) * tileWidth + x % tileWidth;
        const int ty = (tile / tileColumns) * tileHeight + y % tileHeight;
        unsigned char r, g, b, a;
        al_unmap_rgba(al_get_pixel(tiles, tx, ty), &r, &g, &b, &a);
        return a;
    }
    bool tileIsTransparent(int tile) const {
        for (int y = 0; y < tileHeight; ++y) {
            for (int x = 0; x < tileWidth; ++x) {
                unsigned char r, g, b, a;
                al_unmap_rgba(al_get_pixel(tiles, (tile % tileColumns) * tileWidth + x,
                                           (tile / tileColumns) * tileHeight + y),
                              &r, &g, &b, &a);
                if (a != 0) {
                    return false;
                }
            }
        }
        return true;
    }

    int rows = 0, columns = 0, tileWidth = 0, tileHeight = 0, tileRows = 0, tileColumns = 0, tileCount = 0;
    std::vector<int> cells;
    bool complete = false;
    ALLEGRO_BITMAP* tiles = nullptr;
};

} // namespace

TEST(StageLayers, TileMapsCutOnlyTilesTheImageHolds) {
    QV_Display* display = EngineApp::get().getDisplay();
    for (int stage = 0; stage < STAGES; ++stage) {
        for (const LayerCase& layer : LAYERS) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " " + layer.file);
            const LayerFile file(stageDir(stage), layer.file);
            ASSERT_TRUE(file.complete) << "the map file holds fewer cells than rows x columns";
            ASSERT_NE(file.tiles, nullptr);
            EXPECT_LE(file.tileCount, file.tileRows * file.tileColumns);
            EXPECT_EQ(al_get_bitmap_width(file.tiles), file.tileColumns * file.tileWidth);
            EXPECT_EQ(al_get_bitmap_height(file.tiles), file.tileRows * file.tileHeight);
            // The engine's own reading of the same files.
            QV_Map map(stageDir(stage) + layer.file, display, layer.parallax);
            ASSERT_EQ(map.getTileCount(), file.tileCount);
            EXPECT_EQ(map.getMapWidth(), file.width());
            EXPECT_EQ(map.getMapHeight(), file.height());
            for (int r = 0; r < file.rows; ++r) {
                for (int c = 0; c < file.columns; ++c) {
                    const int cell = map.getCell(r, c);
                    ASSERT_GE(cell, 0) << "cell " << r << ", " << c;
                    ASSERT_LT(cell, file.tileCount) << "cell " << r << ", " << c;
                }
            }
        }
    }
}

TEST(StageLayers, EmptyCellsShowATransparentTileAndTilesAreShared) {
    for (int stage = 0; stage < STAGES; ++stage) {
        for (const LayerCase& layer : LAYERS) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " " + layer.file);
            const LayerFile file(stageDir(stage), layer.file);
            ASSERT_NE(file.tiles, nullptr);
            EXPECT_TRUE(file.tileIsTransparent(0));
            for (int c = 0; layer.clearTop && c < file.columns; ++c) {
                EXPECT_EQ(file.cells[static_cast<size_t>(c)], 0) << "column " << c;
            }
            // Repeated tiles are stored once: well under one tile per cell.
            EXPECT_LT(file.tileCount, file.rows * file.columns * 2 / 3);
        }
    }
}

TEST(StageLayers, WorldCentresTheBaseAndCoversTheCameraRange) {
    for (int stage = 0; stage < STAGES; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const LayerFile far(stageDir(stage), "l0.png");
        const LayerFile main(stageDir(stage), "l1.png");
        const LayerFile front(stageDir(stage), "lh.png");
        EXPECT_EQ(main.height(), SCREEN_HEIGHT);
        // With the first cannon straight up the camera stands at half the free width.
        const int middleScroll = (main.width() - SCREEN_WIDTH) / 2;
        EXPECT_GT(middleScroll, 0);
        EXPECT_NEAR(BASE_X - middleScroll, SCREEN_WIDTH / 2, 16);
        // The far layer moves at half speed and must still fill the screen at the right end.
        EXPECT_GE(far.width(), middleScroll + SCREEN_WIDTH);
        EXPECT_GE(far.height(), SCREEN_HEIGHT);
        EXPECT_EQ(front.width(), main.width());
        EXPECT_EQ(front.height(), main.height());
    }
}

TEST(StageLayers, BaseStandsOnVisibleGroundInClearAir) {
    // The base's pivot; its feet reach the ground at most this much lower.
    constexpr int HALF_WIDTH = 80;
    constexpr int FEET = 56;
    for (int stage = 0; stage < STAGES; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const LayerFile main(stageDir(stage), "l1.png");
        const LayerFile front(stageDir(stage), "lh.png");
        for (int x = BASE_X - HALF_WIDTH; x <= BASE_X + HALF_WIDTH; x += 8) {
            EXPECT_EQ(main.alphaAt(x, BASE_Y), 0) << "ground art behind the base at x " << x;
            for (int y = BASE_Y + FEET; y < PANEL_TOP; y += 8) {
                EXPECT_EQ(main.alphaAt(x, y), 255)
                    << "no ground above the panel under the base at " << x << ", " << y;
            }
            // Only a thin veil of dust may drift in front of the base.
            for (int y = BASE_Y - 40; y < BASE_Y + 40; y += 8) {
                EXPECT_LT(front.alphaAt(x, y), 64) << "front layer hides the base at " << x << ", " << y;
            }
        }
    }
}

TEST(StageLayers, SkyIsAnOpaqueStripAsHighAsTheScreen) {
    for (int stage = 0; stage < STAGES; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        EngineApp::get(); // the image loaders
        ALLEGRO_BITMAP* sky = al_load_bitmap((stageDir(stage) + StageFiles::BACKGROUND).c_str());
        ASSERT_NE(sky, nullptr);
        EXPECT_EQ(al_get_bitmap_width(sky), 1);
        EXPECT_EQ(al_get_bitmap_height(sky), SCREEN_HEIGHT);
        for (int y = 0; y < SCREEN_HEIGHT; y += 16) {
            unsigned char r, g, b, a;
            al_unmap_rgba(al_get_pixel(sky, 0, y), &r, &g, &b, &a);
            EXPECT_EQ(a, 255) << "row " << y;
        }
        al_destroy_bitmap(sky);
    }
}

TEST(StageMapSheet, HoldsEveryFrameTheStageMapDraws) {
    // The names are drawn under the cells, 220 pixels apart.
    QV_Sprite sheet(TestWorkspace::dataDir() + "objects/stagemap.png", EngineApp::get().getDisplay(), 0, 0,
                    nullptr, QV_Sprite::HitMode::HIT_BOX);
    ASSERT_GE(sheet.getRows() * sheet.getColumns(), StageMapFrames::FRAMES);
    EXPECT_EQ(sheet.getWidth(), StageMapFrames::CELL_WIDTH);
    EXPECT_EQ(sheet.getHeight(), StageMapFrames::CELL_HEIGHT);
    EXPECT_LE(sheet.getHeight(), 190) << "the cell would run into the name printed under it";

    struct FrameCase {
        const char* what;
        int frame;
        bool opaqueMiddle; // a picture, or a frame the picture below must show through
    };
    std::vector<FrameCase> cases = {{"unreached", StageMapFrames::UNREACHED, true},
                                    {"marker", StageMapFrames::MARKER, false},
                                    {"selection", StageMapFrames::SELECTION, false}};
    for (int stage = 0; stage < STAGES; ++stage) {
        cases.push_back({"stage picture", StageMapFrames::FIRST_PICTURE + stage, true});
    }
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " frame " + std::to_string(c.frame));
        ALLEGRO_BITMAP* frame = sheet.getFrame(c.frame);
        ASSERT_NE(al_lock_bitmap(frame, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY), nullptr);
        unsigned char r, g, b, a;
        al_unmap_rgba(al_get_pixel(frame, sheet.getWidth() / 2, sheet.getHeight() / 2 + 20), &r, &g, &b, &a);
        EXPECT_EQ(a == 255, c.opaqueMiddle);
        int painted = 0;
        for (int y = 0; y < sheet.getHeight(); y += 2) {
            for (int x = 0; x < sheet.getWidth(); x += 2) {
                al_unmap_rgba(al_get_pixel(frame, x, y), &r, &g, &b, &a);
                painted += a != 0 ? 1 : 0;
            }
        }
        al_unlock_bitmap(frame);
        EXPECT_GT(painted, 50) << "an empty frame";
    }
}

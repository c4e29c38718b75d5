// Stages: the data file (the name with its leading blank, labels, the wave table), the camera
// limits in both directions and for a world narrower than the screen, the layers and their
// switches, the stretched background, and the stops on a data file the game cannot play.
#include "world/Stage.h"
#include "EngineApp.h"
#include "ImageFixture.h"
#include "QV_Display.h"
#include "TestWorkspace.h"
#include "TimeLimit.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {
QV_Display* display() {
    return EngineApp::get().getDisplay();
}

constexpr int TILE = 32;
// Index colours of the pictures.
constexpr int BACKGROUND = 7;
constexpr int FAR = 1;
constexpr int MAIN = 2;
constexpr int FRONT = 3;

// Ten waves of four kinds: kind k sends 10 k + w craft in wave w, shielded in odd waves.
std::string waveTable() {
    std::string text;
    // The labels differ in form, with a leading digit, a colon or dashes, to show that a label is
    // skipped as a word and not read as a number.
    const char* labels[] = {"hunters", "armadillos:", "3rd", "-cruisers-"};
    for (int kind = 0; kind < 4; ++kind) {
        text += labels[kind];
        for (int wave = 0; wave < 10; ++wave) {
            text += " " + std::to_string(10 * kind + wave) + " " + std::to_string(wave % 2);
        }
        text += "\n";
    }
    return text;
}

// Writes a one-tile picture in a single colour and a map whose cells all name tile 0, so wherever
// the layer reaches, its pixels have that colour.
void writeLayer(const std::string& dir, const std::string& name, int colour, int rows, int columns) {
    ImageFixture::writeImage(dir + name + ".png", TILE, TILE,
                             [colour](int, int) { return ImageFixture::indexColor(colour); });
    std::string text = std::to_string(rows) + " rows " + std::to_string(columns) +
                       " columns 32 tileWidth 32 tileHeight 1 tileRows 1 tileColumns 1 tileCount cells:\n";
    for (int i = 0; i < rows * columns; ++i) {
        text += "0 ";
    }
    TestWorkspace::writeFile(dir + name + ".map", text);
}

// A stage folder whose main layer is worldWidth x worldHeight pixels (multiples of 32) and
// whose background strip is `viewHeight` pixels high; returns the folder, ending in "/".
std::string stageFolder(const std::string& name, int worldWidth, int worldHeight, int viewHeight,
                        const std::string& data) {
    // Emptied on each call, so cases that reuse a name in a loop do not see the files of the case
    // before.
    const std::string dir = TestWorkspace::freshDir("stage-" + name);
    ImageFixture::writeImage(dir + "bg.png", 1, viewHeight,
                             [](int, int) { return ImageFixture::indexColor(BACKGROUND); });
    writeLayer(dir, "l0", FAR, 2, 2);
    writeLayer(dir, "l1", MAIN, worldHeight / TILE, worldWidth / TILE);
    writeLayer(dir, "lh", FRONT, 1, 1);
    TestWorkspace::writeFile(dir + "data.dat", data);
    return dir;
}

std::string standardStage(const std::string& name) {
    return stageFolder(name, 2048, 1216, 768, "4 10 2 Dune Sea\n" + waveTable());
}

// Runs one draw method alone on a canvas of its own; a pixel the method leaves untouched reads 0.
ImageFixture::Pixels drawn(Stage& stage, void (Stage::*draw)()) {
    ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(1024, 768, 0, 0);
    (stage.*draw)();
    return ImageFixture::endCanvas(canvas, display()->getDisplay());
}
} // namespace

TEST(StageData, NameIsTheRestOfTheFirstLineAndLabelsAreSkipped) {
    struct Case {
        const char* name;
        const char* firstLine;
        const char* stageName;
    } cases[] = {
        {"two words", "4 10 2 Dune Sea\n", " Dune Sea"},
        {"blanks kept", "4 10 2  Twin   Peaks \n", "  Twin   Peaks "},
        {"no name", "4 10 2\n", ""},
        {"numbers spread over the line", "4  10\t2 Arrakeen\n", " Arrakeen"},
    };
    for (const Case& c : cases) {
        Stage stage(stageFolder("name", 1024, 768, 768, c.firstLine + waveTable()), display());
        EXPECT_EQ(stage.getStageName(), c.stageName) << c.name;
        // The last entry of the table, 10 * 3 + 9 = 39, shows that reading the name left off
        // exactly where the table starts, whatever blanks the first line holds.
        EXPECT_EQ(stage.getEnemiesNumber(3, 9), 39) << c.name;
    }
}

TEST(StageData, WaveTableGivesCraftAndShieldsPerKindAndWave) {
    Stage stage(standardStage("waves"), display());
    EXPECT_EQ(stage.getEnemiesNumber(0, 0), 0);
    EXPECT_EQ(stage.getEnemiesNumber(2, 7), 27);
    EXPECT_EQ(stage.getEnemiesShield(2, 7), 1);
    EXPECT_EQ(stage.getEnemiesShield(1, 4), 0);
    // 3 + 13 + 23 + 33: the shield flags do not count.
    EXPECT_EQ(stage.getTotalEnemies(3), 72);
}

// Kind k sends k + 1 craft in each of twelve waves. Wave 11 lies past the usual ten and can still
// be read, and its total is 1 + 2 + 3 + 4 = 10, without the fifth kind's 5, which is available by
// itself.
TEST(StageData, ExtraKindsAndWavesAreReadButOnlyFourKindsAreTotalled) {
    std::string data = "5 12 2 Long\n";
    for (int kind = 0; kind < 5; ++kind) {
        data += "kind";
        for (int wave = 0; wave < 12; ++wave) {
            data += " " + std::to_string(kind + 1) + " 0";
        }
        data += "\n";
    }
    Stage stage(stageFolder("extra", 1024, 768, 768, data), display());
    EXPECT_EQ(stage.getTotalEnemies(11), 1 + 2 + 3 + 4);
    EXPECT_EQ(stage.getEnemiesNumber(4, 11), 5);
}

// The limit on each axis is the main layer's size less the view's: 2048 - 1024 = 1024 across, 1216
// - 768 = 448 down. The view's height is the background strip's, so a 608-pixel world with a
// 608-pixel strip stops at 0, where a height of 768 would give -160. A world smaller than the view
// has a negative limit, 512 - 1024 = -512, and this wins over the lower bound of 0, so both 0 and
// -100 end at -512.
TEST(StageCamera, RunKeepsTheScrollInsideTheMainLayer) {
    struct Case {
        const char* name;
        int worldWidth, worldHeight, viewHeight;
        float scrollX, scrollY;
        float clampedX, clampedY;
    } cases[] = {
        {"inside", 2048, 1216, 768, 500, 300, 500, 300},
        {"past the right end", 2048, 1216, 768, 1100, 0, 1024, 0},
        {"before the left end", 2048, 1216, 768, -5, 0, 0, 0},
        {"past the bottom", 2048, 1216, 768, 0, 500, 0, 448},
        {"above the top", 2048, 1216, 768, 0, -20, 0, 0},
        {"world as high as the view", 2048, 608, 608, 0, 50, 0, 0},
        {"world narrower than the screen", 512, 768, 768, 0, 0, -512, 0},
        {"narrower, from the left", 512, 768, 768, -100, 0, -512, 0},
        {"lower than the view", 1024, 512, 768, 0, 0, 0, -256},
    };
    for (const Case& c : cases) {
        Stage stage(
            stageFolder("camera", c.worldWidth, c.worldHeight, c.viewHeight, "4 10 2 C\n" + waveTable()),
            display());
        stage.loadPictures();
        stage.setScrollX(c.scrollX);
        stage.setScrollY(c.scrollY);
        stage.run();
        EXPECT_FLOAT_EQ(stage.getScrollX(), c.clampedX) << c.name;
        EXPECT_FLOAT_EQ(stage.getScrollY(), c.clampedY) << c.name;
    }
}

// With the stage off, run leaves -50 standing, where an enabled stage would go back to 0, and the
// four draw methods leave the checked pixel at 0.
TEST(StageCamera, DisabledStageNeitherClampsNorDraws) {
    Stage stage(standardStage("disabled"), display());
    stage.loadPictures();
    stage.setEnable(false);
    stage.setScrollX(-50);
    stage.run();
    EXPECT_FLOAT_EQ(stage.getScrollX(), -50);
    for (void (Stage::*draw)() : {&Stage::draw, &Stage::drawLayer0, &Stage::drawLayer1, &Stage::drawLayerH}) {
        EXPECT_EQ(drawn(stage, draw).at(40, 40), 0u);
    }
}

// The scroll is written through the pointers, and the layers follow it without a call to run. The
// far layer moves half as far as the scroll, the front layer by all of it, so a 32-pixel front
// tile at -40 ends before column 0 and shows again only once the scroll is back at 0.
TEST(StageLayers, EachLayerDrawsAtItsParallaxOfTheStageScroll) {
    Stage stage(standardStage("layers"), display());
    stage.loadPictures();
    *stage.getScrollXP() = 40;
    *stage.getScrollYP() = 8;
    // The far layer (2 x 2 tiles) moves at half speed: it starts at (-20, -4).
    const ImageFixture::Pixels far = drawn(stage, &Stage::drawLayer0);
    // 64 pixels from -20 end at column 43 and from -4 at row 59, so column 44 is the first one
    // clear.
    EXPECT_EQ(far.index(0, 0), FAR);
    EXPECT_EQ(far.index(43, 59), FAR);
    EXPECT_EQ(far.index(44, 10), -1);
    const ImageFixture::Pixels main = drawn(stage, &Stage::drawLayer1);
    EXPECT_EQ(main.index(1023, 767), MAIN);
    const ImageFixture::Pixels front = drawn(stage, &Stage::drawLayerH);
    EXPECT_EQ(front.index(0, 0), -1) << "one tile at (-40, -8)";
    EXPECT_EQ(front.at(0, 0), 0u);
    *stage.getScrollXP() = 0;
    *stage.getScrollYP() = 0;
    EXPECT_EQ(drawn(stage, &Stage::drawLayerH).index(31, 31), FRONT);
}

TEST(StageLayers, SwitchingTheMainLayerOffHidesItButKeepsTheLimits) {
    Stage stage(standardStage("switch"), display());
    stage.loadPictures();
    EXPECT_EQ(stage.getMapWidth(1), 2048);
    EXPECT_EQ(stage.getMapHeight(1), 1216);
    EXPECT_EQ(stage.getMapWidth(0), 64);
    EXPECT_EQ(stage.getMapHeight(2), 32);
    stage.setEnableLayer(1, false);
    EXPECT_FALSE(stage.getEnableLayer(1));
    EXPECT_TRUE(stage.getEnableLayer(0));
    EXPECT_EQ(drawn(stage, &Stage::drawLayer1).at(100, 100), 0u);
    // The main layer still sets the limit while it is hidden: 5000 comes back to 2048 - 1024 =
    // 1024.
    stage.setScrollX(5000);
    stage.run();
    EXPECT_FLOAT_EQ(stage.getScrollX(), 1024);
    stage.setEnableLayer(1, true);
    EXPECT_EQ(drawn(stage, &Stage::drawLayer1).index(100, 100), MAIN);

    // Indexes other than 0, 1 and 2 name no layer.
    stage.setEnableLayer(3, false);
    stage.setEnableLayer(-1, false);
    EXPECT_FALSE(stage.getEnableLayer(3));
    EXPECT_EQ(stage.getMapWidth(3), 0);
    EXPECT_EQ(stage.getMapHeight(-1), 0);
    EXPECT_TRUE(stage.getEnableLayer(0) && stage.getEnableLayer(1) && stage.getEnableLayer(2));
}

// The 1 x 600 strip is stretched across all 1024 columns but keeps its height, so row 599 is sky
// and row 600 is empty. If the strip moved with the scroll of 300, the right edge at column 1023
// would be bare.
TEST(StageDraw, BackgroundStripFillsTheScreenWidthUnscrolled) {
    Stage stage(stageFolder("background", 2048, 768, 600, "4 10 2 B\n" + waveTable()), display());
    stage.loadPictures();
    stage.setScrollX(300);
    const ImageFixture::Pixels pixels = drawn(stage, &Stage::draw);
    EXPECT_EQ(pixels.index(0, 0), BACKGROUND);
    EXPECT_EQ(pixels.index(1023, 599), BACKGROUND);
    EXPECT_EQ(pixels.at(512, 600), 0u);
}

// The name, the map sizes and the wave totals do not depend on the pictures, so they outlive the
// release, and the same stage can load its pictures a second time.
TEST(StagePictures, HeldOnlyBetweenLoadAndReleaseWhileTheDataStays) {
    Stage stage(standardStage("pictures"), display());
    EXPECT_FALSE(stage.hasPictures()) << "a stage is built without its pictures";
    EXPECT_EQ(drawn(stage, &Stage::drawLayer1).at(100, 100), 0u);
    stage.loadPictures();
    ASSERT_TRUE(stage.hasPictures());
    EXPECT_EQ(drawn(stage, &Stage::drawLayer1).index(100, 100), MAIN);
    stage.releasePictures();
    EXPECT_FALSE(stage.hasPictures());
    for (void (Stage::*draw)() : {&Stage::drawLayer0, &Stage::drawLayer1, &Stage::drawLayerH}) {
        EXPECT_EQ(drawn(stage, draw).at(10, 10), 0u) << "nothing drawn without pictures";
    }
    EXPECT_EQ(stage.getStageName(), " Dune Sea");
    EXPECT_EQ(stage.getMapWidth(1), 2048);
    EXPECT_EQ(stage.getTotalEnemies(3), 72);
    // Loaded again, the same pictures: the sky behind, the layers over it.
    stage.loadPictures();
    EXPECT_EQ(drawn(stage, &Stage::draw).index(0, 0), BACKGROUND);
    EXPECT_EQ(drawn(stage, &Stage::drawLayer1).index(100, 100), MAIN);
}

TEST(StagePictures, MissingPictureStopsWhenThePicturesAreLoaded) {
    QV_Display* d = display();
    // Relative to the workspace: a death test's child works in a workspace of its own.
    stageFolder("nopicture", 1024, 768, 768, "4 10 2 N\n" + waveTable());
    // Only the main layer's picture is missing from an otherwise complete folder. The threadsafe
    // child runs this test body again from the top, so it prepares the same folder in its own
    // workspace.
    std::remove("fixtures/stage-nopicture/l1.png");
    EXPECT_FATAL_ERROR(Stage stage("fixtures/stage-nopicture/", d);
                       stage.loadPictures(), "Error: File 'fixtures/stage-nopicture/l1.png' not found!");
}

// A playable file needs at least four kinds, at least ten waves, exactly two values a wave, counts
// of 0 or more and shield flags of 0 or 1. Each case breaks one of these, or lacks the file, the
// header numbers or the rest of the table. The negative and shield cases cut "hunters 0 0" off the
// front of the good table and put a bad pair in its place, so everything after it stays valid.
TEST(StageData, DataFileTheGameCannotPlayStops) {
    struct Case {
        const char* name;
        std::string data; // empty: no data file at all
        const char* message;
    } cases[] = {
        {"missing file", "", "not found!"},
        {"three kinds", "3 10 2 Few\n" + waveTable(), "has bad data!"},
        {"nine waves", "4 9 2 Short\n" + waveTable(), "has bad data!"},
        {"three values a wave", "4 10 3 Odd\n" + waveTable(), "has bad data!"},
        {"one value a wave", "4 10 1 Odd\n" + waveTable(), "has bad data!"},
        {"header not numbers", "four ten two\n" + waveTable(), "has bad data!"},
        {"negative count", "4 10 2 Neg\nhunters -1 0" + waveTable().substr(std::string("hunters 0 0").size()),
         "has bad data!"},
        {"negative shield flag",
         "4 10 2 Neg\nhunters 0 -1" + waveTable().substr(std::string("hunters 0 0").size()), "has bad data!"},
        {"shield flag above 1",
         "4 10 2 Two\nhunters 0 2" + waveTable().substr(std::string("hunters 0 0").size()), "has bad data!"},
        {"table cut short", "4 10 2 Cut\nhunters 1 0 2 0\n", "has bad data!"},
    };
    QV_Display* d = display();
    for (const Case& c : cases) {
        // Relative to the workspace: a death test's child works in a workspace of its own.
        stageFolder("bad", 1024, 768, 768, c.data);
        // The helper has written an empty data.dat, which is not the same as none, so it is
        // deleted for the missing-file case.
        if (c.data.empty()) {
            std::remove("fixtures/stage-bad/data.dat");
        }
        EXPECT_FATAL_ERROR(Stage stage("fixtures/stage-bad/", d),
                           "Error: File 'fixtures/stage-bad/data.dat' " + std::string(c.message))
            << c.name;
    }
}

namespace {
// A stage of 16-pixel tiles whose layers mix opaque, clear, part-clear and half-transparent
// tiles, over a sky strip of a new colour every 5 rows; returns the folder.
std::string mixedStage() {
    const std::string dir = TestWorkspace::freshDir("stage-mixed");
    // 768 rows give bands 0 to 153 (767 / 5), below the layers' colours from 210 up, so sky and
    // layers cannot be confused.
    ImageFixture::writeImage(dir + "bg.png", 1, 768,
                             [](int, int y) { return ImageFixture::indexColor(y / 5 % 200); });
    // Tile 0 opaque, 1 clear, 2 opaque in its top half, 3 half transparent.
    auto writeMixedLayer = [&](const std::string& name, int colour, int rows, int columns, int seed) {
        ImageFixture::writeImage(dir + name + ".png", 64, 16, [colour](int x, int y) {
            const int tile = x / 16;
            if (tile == 0 || (tile == 2 && y < 8)) {
                return ImageFixture::indexColor(colour + tile);
            }
            // The half-transparent tile mixes with what lies behind it, so leaving something out
            // there would change the picture.
            return tile == 3 ? al_map_rgba(30, 200, 60, 128) : al_map_rgba(0, 0, 0, 0);
        });
        std::string text =
            std::to_string(rows) + " rows " + std::to_string(columns) +
            " columns 16 tileWidth 16 tileHeight 1 tileRows 4 tileColumns 4 tileCount cells:\n";
        for (int i = 0; i < rows * columns; ++i) {
            // Integer division makes uneven runs that differ by layer: seed 2 starts 0 0 1 2 2 3,
            // seed 5 starts 0 1 3 1 2. Cell 0 is tile 0 for every seed, which the last check of
            // the test below relies on.
            text += std::to_string((i * seed / 3 + i / columns) % 4) + " ";
        }
        TestWorkspace::writeFile(dir + name + ".map", text);
    };
    // 48 rows of 16 pixels fill the 768-pixel height. The far layer is 50 * 16 = 800 pixels wide
    // and the other two 1280, so towards the right only sky lies behind the main layer.
    writeMixedLayer("l0", 210, 48, 50, 5);
    writeMixedLayer("l1", 220, 48, 80, 7);
    writeMixedLayer("lh", 230, 48, 80, 2);
    TestWorkspace::writeFile(dir + "data.dat", "4 10 2 Mixed\n" + waveTable());
    return dir;
}
} // namespace

// Draws each case twice and wants the same pixels: once with sky, far and main layers one after
// the other, once with drawBehindCraft, which may skip what the front layer covers. The cases vary
// whole and fractional scrolls, a layer switched off and a clipped canvas. Since run is not
// called, the vertical scroll of 9.75 stays, although the world is just as high as the screen.
TEST(StageDraw, BehindTheCraftLeavesOutOnlyWhatTheLayersInFrontHide) {
    Stage stage(mixedStage(), display());
    stage.loadPictures();
    struct Case {
        float scrollX, scrollY;
        int layerOff; // -1: all three drawn
        bool clipped;
    } cases[] = {{0, 0, -1, false},  {16, 0, -1, false}, {100.3f, 0, -1, false}, {37.5f, 9.75f, -1, false},
                 {211, 0, 0, false}, {211, 0, 1, false}, {211, 0, 2, false},     {55.25f, 0, -1, true}};
    for (const Case& c : cases) {
        stage.setScrollX(c.scrollX);
        stage.setScrollY(c.scrollY);
        for (int layer = 0; layer < 3; ++layer) {
            stage.setEnableLayer(layer, layer != c.layerOff);
        }
        ImageFixture::Pixels pictures[2];
        for (int way = 0; way < 2; ++way) {
            ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(1024, 768, 0, 0);
            if (c.clipped) {
                al_set_clipping_rectangle(0, 0, 1024, 600);
            }
            if (way == 0) {
                stage.draw();
                stage.drawLayer0();
                stage.drawLayer1();
            } else {
                stage.drawBehindCraft();
            }
            // Both ways need the front layer on top: it covers the places drawBehindCraft leaves
            // empty.
            stage.drawLayerH();
            pictures[way] = ImageFixture::endCanvas(canvas, display()->getDisplay());
        }
        int differing = 0;
        for (size_t i = 0; i < pictures[0].rgba.size(); ++i) {
            differing += pictures[0].rgba[i] != pictures[1].rgba[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "scroll " << c.scrollX << "," << c.scrollY << ", layer off " << c.layerOff
                                << (c.clipped ? ", clipped" : "");
    }
    // What an opaque cell of the front layer hides is not drawn behind it: at scroll 0 the
    // front layer's first cell holds its tile 0.
    for (int layer = 0; layer < 3; ++layer) {
        stage.setEnableLayer(layer, true);
    }
    // The last case left the scroll at 55.25, where pixel (8, 8) would fall in the front layer's
    // column 3, on the clear lower half of a tile 2.
    stage.setScrollX(0);
    stage.setScrollY(0);
    ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(1024, 768, 0, 0);
    stage.drawBehindCraft();
    const ImageFixture::Pixels behind = ImageFixture::endCanvas(canvas, display()->getDisplay());
    EXPECT_EQ(behind.at(8, 8), 0u) << "neither sky nor layers under the front layer's opaque tile";
}

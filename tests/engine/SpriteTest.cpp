// Sprites: the data file and the frame grid, templates, animation, motion, the scale
// animation, scrolled drawing, the hit box and the three hit tests, and the bad-data stops.
#include "EngineApp.h"
#include "ImageFixture.h"
#include "QV_Display.h"
#include "QV_Sprite.h"
#include "QV_Util.h"
#include "TestWorkspace.h"
#include "TimeLimit.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
QV_Display* display() {
    return EngineApp::get().getDisplay();
}
ALLEGRO_DISPLAY* allegroDisplay() {
    return display()->getDisplay();
}

// The data file lies beside its sheet under the same name: "fixtures/sprite-bad/sprite-bad.png"
// gives "fixtures/sprite-bad/sprite-bad.dat". The tests overwrite or delete it through this path.
std::string dataPathOf(const std::string& sheetPath) {
    return QV_Util::cutExtension(sheetPath) + ".dat";
}

// Frame i of the sheet is painted in colour index i, which is how the tests tell the frames apart.
// A matching data file is written along with the picture, so a test replaces it only when it wants
// other contents.
std::string gridSheet(const std::string& name, int rows, int columns, int width, int height) {
    return ImageFixture::writeSheet("sprite-" + name, rows, columns, width, height);
}

// Frame 0 of the shape sheet: 24 x 16, opaque in a left bar, a bottom bar and a diagonal, so
// that every turn and mirror of it looks different. Frame 1 is opaque all over.
constexpr int SHAPE_W = 24;
constexpr int SHAPE_H = 16;
// The diagonal adds pixels of its own only from (6, 6) to (11, 11); before that it runs inside the
// left bar and after it inside the bottom bar. Pixel (12, 6), for one, is clear.
bool shapeOpaque(int x, int y) {
    return x < 6 || y >= 12 || x == y;
}

std::string shapeSheet() {
    const std::string path = TestWorkspace::freshDir("sprite-shape") + "shape.png";
    ImageFixture::writeImage(path, 2 * SHAPE_W, SHAPE_H, [](int x, int y) {
        // The sheet's x is tested first, so shapeOpaque only decides for columns 0 to 23, where
        // sheet and frame coordinates are the same.
        const bool opaque = x >= SHAPE_W || shapeOpaque(x, y);
        return opaque ? ImageFixture::indexColor(x / SHAPE_W) : al_map_rgba(0, 0, 0, 0);
    });
    TestWorkspace::writeFile(dataPathOf(path), "1 rows 2 columns 24 width 16 height");
    return path;
}

// Draws onto a scratch canvas and returns what landed there.
ImageFixture::Pixels drawn(int width, int height, const std::function<void()>& draw) {
    // The drawing has to happen between these two calls: the first makes the canvas the target,
    // the second reads it back. A pixel nothing was drawn on reads as index -1.
    ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(width, height, 0, 0);
    draw();
    return ImageFixture::endCanvas(canvas, allegroDisplay());
}

// Turn, scale and pivot, as one pose.
void setPose(QV_Sprite& sprite, float angle, float scaleX, float scaleY, float centerX, float centerY) {
    sprite.setAngle(angle);
    sprite.setScaleX(scaleX);
    sprite.setScaleY(scaleY);
    // The pivot is in pixels of the unscaled frame: 12, 8 is the middle of the 24 x 16 shape
    // whatever the scale.
    sprite.setCenterX(centerX);
    sprite.setCenterY(centerY);
}

// A sprite that can be fixed in place, as lights and cannons are.
class FixedSprite : public QV_Sprite {
  public:
    using QV_Sprite::QV_Sprite;
    // Speeds set before this call keep their values, but the sprite no longer moves by them.
    void fix() { motion = Motion::FIXED; }
};
} // namespace

TEST(SpriteData, FramesAreNumberedRowByRowThroughTheGrid) {
    struct Case {
        const char* name;
        int rows, columns, width, height;
        const char* data;
    } cases[] = {
        {"one row of eight", 1, 8, 48, 48, "1 a 8 b 48 c 48"},
        {"two rows of three, labels over lines", 2, 3, 10, 8, "2\nrows\n3 cols\n10 w 8 h trailing words 99"},
    };
    for (const Case& c : cases) {
        const std::string path = gridSheet("grid", c.rows, c.columns, c.width, c.height);
        // This replaces the data file that came with the sheet. The grid stays the same and only
        // the words between the numbers differ, so the case fails if anything but the first four
        // numbers matters.
        TestWorkspace::writeFile(dataPathOf(path), c.data);
        QV_Sprite sprite(path, display(), 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX);
        EXPECT_EQ(sprite.getRows(), c.rows) << c.name;
        EXPECT_EQ(sprite.getColumns(), c.columns) << c.name;
        EXPECT_EQ(sprite.getHitWidth(), c.width) << c.name;
        EXPECT_EQ(sprite.getHitHeight(), c.height) << c.name;
        EXPECT_EQ(sprite.getBitmap(), nullptr) << c.name << ": the sheet is not held as an image";
        // Reading both the first and the last pixel shows that a frame neither starts late nor
        // runs into its neighbour. In the 2 x 3 grid of 10 x 8 pieces, frame 4 is row 1, column 1,
        // and starts at (10, 8) of the sheet.
        for (int i = 0; i < c.rows * c.columns; ++i) {
            const ImageFixture::Pixels frame = ImageFixture::read(sprite.getFrame(i));
            EXPECT_EQ(frame.width, c.width) << c.name;
            EXPECT_EQ(frame.index(0, 0), i) << c.name << " frame " << i;
            EXPECT_EQ(frame.index(c.width - 1, c.height - 1), i) << c.name << " frame " << i;
        }
    }
}

TEST(SpriteData, GridLargerThanTheSheetIsTransparentBeyondIt) {
    // Two frames of 10 x 8 on the sheet; the data file asks for 2 rows of 3.
    const std::string path = gridSheet("short", 1, 2, 10, 8);
    // The grid now asks for 30 x 16 pixels of a 20 x 8 picture. Frames 0 and 1 lie on it, frame 2
    // starts at x = 20, just right of it, and frames 3 to 5 start at y = 8, just below it.
    TestWorkspace::writeFile(dataPathOf(path), "2 rows 3 columns 10 width 8 height");
    QV_Sprite sprite(path, display(), 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX);
    for (int i = 0; i < 6; ++i) {
        const ImageFixture::Pixels frame = ImageFixture::read(sprite.getFrame(i));
        if (i < 2) {
            EXPECT_EQ(frame.index(5, 4), i);
        } else {
            // Zero in every channel, not merely another colour: the part of the grid beyond the
            // picture must not show leftover memory.
            EXPECT_EQ(frame.at(5, 4), 0u) << "frame " << i;
            EXPECT_EQ(frame.at(9, 7), 0u) << "frame " << i;
        }
    }
}

TEST(SpriteData, UnusableDataFileStopsWithItsPath) {
    struct Case {
        const char* name;
        const char* data; // null: no data file at all
        const char* message;
    } cases[] = {
        {"missing file", nullptr, "not found!"},
        {"empty", "", "has bad data!"},
        {"height missing", "1 rows 8 columns 48 width", "has bad data!"},
        {"columns not a number", "1 rows eight columns 48 width 48 height", "has bad data!"},
        {"rows zero", "0 rows 8 columns 48 width 48 height", "has bad data!"},
        {"width negative", "1 rows 8 columns -48 width 48 height", "has bad data!"},
        {"height zero", "1 rows 8 columns 48 width 0 height", "has bad data!"},
    };
    QV_Display* d = display();
    for (const Case& c : cases) {
        // Relative to the workspace: a death test's child works in a workspace of its own.
        gridSheet("bad", 1, 8, 4, 4);
        const std::string sheetPath = "fixtures/sprite-bad/sprite-bad.png";
        // The sheet was written with a data file of its own, so the case without one has to delete
        // it; an empty file is a different case with a different message.
        if (c.data == nullptr) {
            std::remove(dataPathOf(sheetPath).c_str());
        } else {
            TestWorkspace::writeFile(dataPathOf(sheetPath), c.data);
        }
        // The message must name the .dat file and not the picture, since the data file is what has
        // to be mended. The text is matched as a pattern, in which a dot stands for any character.
        EXPECT_FATAL_ERROR(QV_Sprite sprite(sheetPath, d, 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX),
                           "Error: File 'fixtures/sprite-bad/sprite-bad.dat' " + std::string(c.message))
            << c.name;
    }
}

// The template is held by a pointer so that it can be destroyed in the middle of the test while
// the copy is still in use.
TEST(SpriteTemplate, CopiesShareTheFramesLoadNothingAndOutliveTheTemplate) {
    auto source = std::make_unique<QV_Sprite>(gridSheet("template", 1, 3, 6, 6), display(), 0, 0, nullptr,
                                              QV_Sprite::HitMode::HIT_FIRST_FRAME);
    // Loading this path would end the process with a message, so getting past this line shows that
    // a sprite given a template never opens its own path.
    QV_Sprite copy("no/such/sheet.png", display(), 10, 2, source.get(), QV_Sprite::HitMode::HIT_BOX);
    EXPECT_EQ(copy.getColumns(), 3);
    EXPECT_EQ(copy.getWidth(), 6);
    for (int i = 0; i < 3; ++i) {
        // The pointers are compared, not the pixels: the copy must use the very same bitmaps, not
        // equal ones of its own.
        EXPECT_EQ(copy.getFrame(i), source->getFrame(i));
    }
    // From here on the copy is the only holder of the frames. If the template alone owned them,
    // the drawing below would use destroyed bitmaps.
    source.reset();
    copy.setCurrentFrame(2);
    const ImageFixture::Pixels pixels = drawn(20, 10, [&] { copy.draw(); });
    // A 6 x 6 frame drawn at (10, 2) covers x 10 to 15 and y 2 to 7, so these two pixels are its
    // opposite corners.
    EXPECT_EQ(pixels.index(10, 2), 2);
    EXPECT_EQ(pixels.index(15, 7), 2);
}

// A sheet held only while it is shown: built from its data file alone, made again from its
// picture, let go while the sprites built from it keep theirs; a picture gone missing meanwhile
// stops where it is needed, naming the file.
TEST(SpriteSheetLater, HeldFromRestoreToReleaseWhileCopiesKeepTheirFrames) {
    const std::string path = gridSheet("later", 1, 3, 6, 6);
    QV_Sprite sprite(path, display(), 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX, QV_Sprite::Sheet::LATER);
    EXPECT_FALSE(sprite.hasSheet());
    EXPECT_EQ(sprite.getColumns(), 3) << "the grid comes with the data file";
    sprite.setCurrentFrame(1);
    EXPECT_EQ(drawn(10, 10, [&] { sprite.draw(); }).index(0, 0), -1) << "nothing drawn without the sheet";
    // The current frame was chosen while there was no sheet, and it is the one shown once the
    // sheet is back: frame 1 below.
    sprite.restoreSheet();
    ASSERT_TRUE(sprite.hasSheet());
    EXPECT_EQ(drawn(10, 10, [&] { sprite.draw(); }).index(0, 0), 1);
    // The copy must be made while the sheet is held, as it takes its frames from the template at
    // that moment. Its own path is empty because it is not used.
    QV_Sprite copy("", display(), 0, 0, &sprite, QV_Sprite::HitMode::HIT_BOX);
    sprite.releaseSheet();
    EXPECT_FALSE(sprite.hasSheet());
    EXPECT_EQ(drawn(10, 10, [&] { sprite.draw(); }).index(0, 0), -1);
    copy.setCurrentFrame(2);
    EXPECT_EQ(drawn(10, 10, [&] { copy.draw(); }).index(0, 0), 2) << "a copy keeps the frames";
    // With the picture gone, restoring the sheet can only fail if it reads the file again rather
    // than keeping the pixels somewhere. Checking the result makes sure there was a file to
    // delete.
    EXPECT_TRUE(std::remove(path.c_str()) == 0);
    // The death test's child writes its own fixtures in a folder of its own.
    EXPECT_FATAL_ERROR(sprite.restoreSheet(), "File '.*/sprite-later.png' not found!");
}

// The first run already moves on; after that each frame stays for as many runs as the delay says,
// so delays 0 and 1 look alike. With frames 0 to 2 and delay 2 the runs show 1, 1, 2, 2, 0, 0, 1:
// frame 0 gets its full time only from the second round on.
TEST(SpriteAnimation, FramesAdvanceFromTheFirstRunAndLoop) {
    struct Case {
        const char* name;
        // The last frame belongs to the loop; the step after it goes back to the first.
        int first, last, delay;
        std::vector<int> frames; // after each run
    } cases[] = {
        {"delay 0", 1, 3, 0, {2, 3, 1, 2, 3, 1}},
        {"delay 1", 1, 3, 1, {2, 3, 1, 2}},
        {"delay 2", 0, 2, 2, {1, 1, 2, 2, 0, 0, 1}},
        {"delay 7", 0, 6, 7, {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3}},
    };
    const std::string path = gridSheet("anim", 1, 8, 4, 4);
    for (const Case& c : cases) {
        // A new sprite for each case, because a loop that is still running would ignore the next
        // startAnimation.
        QV_Sprite sprite(path, display(), 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX);
        sprite.startAnimation(c.first, c.last, c.delay);
        // Starting shows the first frame at once, before any run.
        EXPECT_EQ(sprite.getCurrentFrame(), c.first) << c.name;
        std::vector<int> seen;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            sprite.run();
            seen.push_back(sprite.getCurrentFrame());
        }
        EXPECT_EQ(seen, c.frames) << c.name;
    }
}

TEST(SpriteAnimation, ARunningLoopIgnoresRestartsAndFrameChanges) {
    QV_Sprite sprite(gridSheet("anim2", 1, 8, 4, 4), display(), 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX);
    sprite.setCurrentFrame(5);
    EXPECT_EQ(sprite.getCurrentFrame(), 5) << "free to set before an animation";
    sprite.startAnimation(1, 3, 0);
    // Both calls must be without effect. Had the second loop been taken, the run below would not
    // give frame 2, which follows frame 1 of the first loop.
    sprite.startAnimation(4, 7, 0);
    sprite.setCurrentFrame(6);
    sprite.run();
    EXPECT_EQ(sprite.getCurrentFrame(), 2);
    // Without the reset the next start would be ignored like the one above, and the run would go
    // on to frame 3 instead of 5.
    sprite.reset();
    sprite.startAnimation(4, 7, 0);
    sprite.run();
    EXPECT_EQ(sprite.getCurrentFrame(), 5) << "reset stops the loop";
}

TEST(SpriteMotion, OneRunMovesThenAppliesGravityFrictionAccelerationAndTurns) {
    struct Case {
        const char* name;
        // Vertical speed counts upwards while y grows downwards: a speedY of 2 takes y from 0 to
        // -2. A negative gravityY therefore pulls the sprite down.
        float speedX, speedY, gravityY, frictionX, accelerationX;
        int runs;
        // The state after the last run. In the two-run case x goes 10 and then 6 further, to 16,
        // and the speed goes from 10 to 6 and then 6 - 3 + 1 = 4. In the gravity case y goes to -1
        // and then -1.5, while the speed falls from 1 to 0.5 to 0.
        float x, y, endSpeedX, endSpeedY, angle;
    } cases[] = {
        {"straight up keeps the angle", 0, 2, 0, 0, 0, 1, 0, -2, 0, 2, 10},
        {"up and right", 1, 1, 0, 0, 0, 1, 1, -1, 1, 1, -45},
        {"down and left", -1, -1, 0, 0, 0, 1, -1, 1, -1, -1, 135},
        // Moves with the old speed, then 10 - 0.5 x 10 + 1.
        {"friction before acceleration", 10, 0, 0, 0.5f, 1, 1, 10, 0, 6, 0, 0},
        {"two runs of it", 10, 0, 0, 0.5f, 1, 2, 16, 0, 4, 0, 0},
        {"gravity after the move", 0, 1, -0.5f, 0, 0, 2, 0, -1.5f, 0, 0, 10},
    };
    const std::string path = gridSheet("motion", 1, 1, 4, 4);
    for (const Case& c : cases) {
        QV_Sprite sprite(path, display(), 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX);
        // A starting angle that no case turns to shows whether the sprite was turned at all: with
        // no horizontal speed it stays at 10, otherwise it follows the direction of flight.
        sprite.setAngle(10);
        sprite.setSpeedX(c.speedX);
        sprite.setSpeedY(c.speedY);
        sprite.setGravityY(c.gravityY);
        sprite.setFrictionX(c.frictionX);
        sprite.setAccelerationX(c.accelerationX);
        for (int i = 0; i < c.runs; ++i) {
            sprite.run();
        }
        EXPECT_FLOAT_EQ(sprite.getX(), c.x) << c.name;
        EXPECT_FLOAT_EQ(sprite.getY(), c.y) << c.name;
        EXPECT_FLOAT_EQ(sprite.getSpeedX(), c.endSpeedX) << c.name;
        EXPECT_FLOAT_EQ(sprite.getSpeedY(), c.endSpeedY) << c.name;
        EXPECT_NEAR(sprite.getAngle(), c.angle, 1e-4) << c.name;
    }
}

TEST(SpriteMotion, WeakGravityMakesASpriteRiseSlowAndFallBack) {
    QV_Sprite sprite(gridSheet("gravity", 1, 1, 4, 4), display(), 0, 100, nullptr,
                     QV_Sprite::HitMode::HIT_BOX);
    sprite.setSpeedY(1);
    sprite.setGravityY(-0.0098f);
    float highest = sprite.getY();
    // The rise takes about 1 / 0.0098 = 102 runs and the way back as many, so 300 runs are enough
    // to end below the starting height.
    for (int i = 0; i < 300; ++i) {
        sprite.run();
        // The highest point is the smallest y.
        highest = std::min(highest, sprite.getY());
    }
    EXPECT_NEAR(highest, 100 - 51.0f, 1.0f); // 1 + 0.9902 + ... about v^2 / 2g
    EXPECT_GT(sprite.getY(), 100);
}

TEST(SpriteMotion, FixedSpriteIgnoresTheMotionSetters) {
    FixedSprite sprite(gridSheet("fixed", 1, 1, 4, 4), display(), 7, 9, nullptr, QV_Sprite::HitMode::HIT_BOX);
    // Set before the sprite is fixed, so this speed is taken and still reads 3 at the end. That x
    // stays 7 all the same shows that run leaves a fixed sprite in place, not only that the
    // setters are blocked.
    sprite.setSpeedX(3);
    sprite.fix();
    sprite.setSpeedX(5);
    sprite.setSpeedY(5);
    sprite.setGravityY(1);
    sprite.setAccelerationX(1);
    sprite.run();
    EXPECT_FLOAT_EQ(sprite.getSpeedX(), 3);
    EXPECT_FLOAT_EQ(sprite.getSpeedY(), 0);
    EXPECT_FLOAT_EQ(sprite.getAccelerationX(), 0);
    EXPECT_FLOAT_EQ(sprite.getX(), 7);
    EXPECT_FLOAT_EQ(sprite.getY(), 9);
}

// The target counts as passed only when a step would go beyond it, and then the scale is put
// exactly on it. From 1 to 2 by 0.5 the runs give 1.5, 2 and, instead of 2.5, 2 again. When the
// two factors differ, one passing is enough: 0.5 and 1.5 shrinking towards 1 by 0.25 would give
// 0.25 and 1.25, and both end on 1 in the first run.
TEST(SpriteScale, ScaleToStepsAndStopsAfterPassingTheTarget) {
    struct Case {
        const char* name;
        float startX, startY, target, step;
        std::vector<float> scaleX; // after each run; the last value stays for good
        // Left empty where only the horizontal factor is checked.
        std::vector<float> scaleY;
    } cases[] = {
        {"shrinks to nothing", 0.5f, 0.5f, 0, 0.1f, {0.4f, 0.3f, 0.2f, 0.1f, 0, 0}, {}},
        {"reaching the target exactly goes one more step", 1, 1, 2, 0.5f, {1.5f, 2, 2}, {}},
        {"already at the target", 2, 2, 2, 0.5f, {2, 2}, {}},
        {"step zero", 1, 1, 3, 0, {1, 1}, {}},
        {"factors on both sides shrink", 0.5f, 1.5f, 1, 0.25f, {1, 1}, {1, 1}},
        {"one factor at the target", 2, 1, 2, 0.5f, {2, 2}, {1, 1}},
    };
    const std::string path = gridSheet("scale", 1, 1, 4, 4);
    for (const Case& c : cases) {
        QV_Sprite sprite(path, display(), 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX);
        sprite.setScaleX(c.startX);
        sprite.setScaleY(c.startY);
        sprite.scaleTo(c.target, c.step);
        for (size_t i = 0; i < c.scaleX.size(); ++i) {
            sprite.run();
            // Steps such as 0.1 have no exact float value, so the values on the way are compared
            // with a tolerance.
            EXPECT_NEAR(sprite.getScaleX(), c.scaleX[i], 1e-6) << c.name << " run " << i + 1;
            if (!c.scaleY.empty()) {
                EXPECT_NEAR(sprite.getScaleY(), c.scaleY[i], 1e-6) << c.name << " run " << i + 1;
            }
        }
        const float last = sprite.getScaleX();
        for (int i = 0; i < 5; ++i) {
            sprite.run();
        }
        // Compared exactly: once stopped, further runs must not shift the scale by even a rounding
        // error.
        EXPECT_EQ(sprite.getScaleX(), last) << c.name << ": stopped";
    }
}

TEST(SpriteScale, ShrinkEndsExactlyAtZeroOnTheSixthRun) {
    QV_Sprite sprite(gridSheet("scale0", 1, 1, 4, 4), display(), 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX);
    sprite.setScaleX(0.5f);
    sprite.setScaleY(0.5f);
    sprite.scaleTo(0, 0.1f);
    for (int i = 0; i < 5; ++i) {
        sprite.run();
    }
    // Taking 0.1f from 0.5f five times leaves a tiny rounding remainder above zero, so the target
    // is not yet passed and the animation is still running. That is also what makes the next
    // scaleTo come too early to be taken.
    EXPECT_GT(sprite.getScaleX(), 0.0f) << "not yet below the target";
    sprite.scaleTo(3, 1); // ignored while running
    sprite.run();
    // An exact zero, not a remainder near it: the step that passes the target sets the target
    // itself.
    EXPECT_EQ(sprite.getScaleX(), 0.0f);
    EXPECT_EQ(sprite.getScaleY(), 0.0f);
}

TEST(SpriteDraw, DrawsAtTheWorldPositionMinusTheScroll) {
    QV_Sprite sprite(gridSheet("scroll", 1, 2, 4, 4), display(), 10, 6, nullptr, QV_Sprite::HitMode::HIT_BOX);
    sprite.setCurrentFrame(1);
    EXPECT_EQ(drawn(32, 32, [&] { sprite.draw(); }).index(10, 6), 1) << "no scroll pointers";
    float scrollX = 8;
    float scrollY = -4;
    sprite.setScrollXP(&scrollX);
    sprite.setScrollYP(&scrollY);
    const ImageFixture::Pixels pixels = drawn(32, 32, [&] { sprite.draw(); });
    // World (10, 6) with a scroll of (8, -4) lands on (10 - 8, 6 + 4) = (2, 10), and nothing may
    // be left at the unscrolled place.
    EXPECT_EQ(pixels.index(2, 10), 1);
    EXPECT_EQ(pixels.index(10, 6), -1);
}

// A draw wholly off the target is left out: whatever reaches into it by a corner, by its scale,
// from a pivot off its centre, past a clip or through a moved drawing is still drawn.
TEST(SpriteDraw, AFrameReachingIntoTheTargetIsDrawnHoweverLittleOfItShows) {
    QV_Sprite sprite(gridSheet("reach", 1, 1, 16, 16), display(), 0, 0, nullptr,
                     QV_Sprite::HitMode::HIT_NONE);
    struct Case {
        const char* name;
        // The pivot is what lands on (x, y). With a centre of 8 the 16 pixel frame spans x - 8 to
        // x + 8, so at x = -7 it covers -15 to 1 and shows only column 0. Scaled twice at -15 it
        // covers -31 to 1; judged by its unscaled size it would end at -7 and be wrongly left out.
        float x, y, angle, scale, centre;
        int clipLeft;     // of the 32 x 32 canvas, the clip from here to its right edge
        float offsetX;    // the drawing moved by this much
        int seenX, seenY; // the one pixel of the frame on the target
    } cases[] = {
        // Turned a quarter of a turn halfway, a corner pokes 0.8 pixels past the left edge.
        {"turned corner", -10.5f, 16.5f, 45, 1, 8, 0, 0, 0, 16},
        {"turned corner at the right", 42.5f, 16.5f, 45, 1, 8, 0, 0, 31, 16},
        {"turned corner at the top", 16.5f, -10.5f, 45, 1, 8, 0, 0, 16, 0},
        {"turned corner at the bottom", 16.5f, 42.5f, 45, 1, 8, 0, 0, 16, 31},
        {"scaled twice", -15, 16, 0, 2, 8, 0, 0, 0, 16},
        {"pivot on its left edge", -15, 16, 0, 1, 0, 0, 0, 0, 16},
        {"past a clip", -7, 16, 0, 1, 8, 0, 0, 0, 16},
        {"into a clip", 1, 16, 0, 1, 8, 8, 0, 8, 16},
        {"moved drawing", -19, 16, 0, 1, 8, 0, 12, 0, 16},
    };
    for (const Case& c : cases) {
        sprite.setX(c.x);
        sprite.setY(c.y);
        setPose(sprite, c.angle, c.scale, c.scale, c.centre, 8);
        ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(32, 32, c.offsetX, 0);
        // The clip belongs to the target bitmap, so it can only be set once the canvas is the
        // target.
        al_set_clipping_rectangle(c.clipLeft, 0, 32 - c.clipLeft, 32);
        sprite.draw();
        const ImageFixture::Pixels pixels = ImageFixture::endCanvas(canvas, allegroDisplay());
        // Index 0 is the colour of the sheet's only frame; a draw that was left out would give -1
        // here.
        EXPECT_EQ(pixels.index(c.seenX, c.seenY), 0) << c.name;
    }
}

TEST(SpriteDraw, DisabledSpriteDoesNothingButStillAnswersHitTests) {
    QV_Sprite sprite(gridSheet("disabled", 1, 4, 4, 4), display(), 10, 10, nullptr,
                     QV_Sprite::HitMode::HIT_BOX);
    // A loop and a speed are set while the sprite is enabled, so that a run would change both the
    // frame and x if disabling did not stop it.
    sprite.startAnimation(0, 3, 0);
    sprite.setSpeedX(2);
    sprite.setEnable(false);
    sprite.run();
    EXPECT_EQ(sprite.getCurrentFrame(), 0);
    EXPECT_FLOAT_EQ(sprite.getX(), 10);
    const ImageFixture::Pixels pixels = drawn(32, 32, [&] {
        sprite.draw();
        sprite.debug();
    });
    // Every pixel of the canvas is still untouched, so neither the frame nor the red outline was
    // drawn.
    EXPECT_EQ(std::count(pixels.rgba.begin(), pixels.rgba.end(), 0u), 32 * 32);
    EXPECT_TRUE(sprite.hitTest(10, 10));
}

TEST(SpriteDraw, DebugOutlinesTheHitBoxInRed) {
    QV_Sprite sprite(gridSheet("debug", 1, 1, 8, 6), display(), 10, 10, nullptr, QV_Sprite::HitMode::HIT_BOX);
    const ImageFixture::Pixels pixels = drawn(32, 32, [&] { sprite.debug(); });
    // From (6, 7) to (14, 13), one pixel wide: the outline covers x 5 to 13, y 7 to 13.
    const uint32_t red = 0xff0000ffu;
    EXPECT_EQ(pixels.at(10, 7), red);
    EXPECT_EQ(pixels.at(10, 13), red);
    EXPECT_EQ(pixels.at(5, 10), red);
    EXPECT_EQ(pixels.at(13, 10), red);
    // The box is only outlined, not filled.
    EXPECT_EQ(pixels.at(10, 10), 0u);
}

TEST(SpriteHit, BoxEdgesAreInsideAndModeZeroNeverHits) {
    struct Case {
        const char* name;
        float px, py;
        bool hit;
    } cases[] = {
        // An 11 x 9 box on (50, 40): left 45, top 36, right 56, bottom 45.
        {"centre", 50, 40, true},          {"left edge", 45, 40, true},        {"right edge", 56, 40, true},
        {"top edge", 50, 36, true},        {"bottom edge", 50, 45, true},      {"corner", 56, 45, true},
        {"left of it", 44.99f, 40, false}, {"right of it", 56.01f, 40, false}, {"above", 50, 35.99f, false},
        {"below", 50, 45.01f, false},
    };
    const std::string path = gridSheet("box", 1, 1, 11, 9);
    // The halves of the box are whole pixels: 11 / 2 gives 5, so the left edge is 50 - 5 = 45 and
    // the right one 45 + 11 = 56. With an odd size the point (x, y) is therefore not quite in the
    // middle.
    QV_Sprite box(path, display(), 50, 40, nullptr, QV_Sprite::HitMode::HIT_BOX);
    QV_Sprite none(path, display(), 50, 40, nullptr, QV_Sprite::HitMode::HIT_NONE);
    for (const Case& c : cases) {
        EXPECT_EQ(box.hitTest(c.px, c.py), c.hit) << c.name;
        EXPECT_FALSE(none.hitTest(c.px, c.py)) << c.name;
    }
}

TEST(SpriteHit, FirstFrameModeReadsFrameZeroUnturnedWhateverIsShown) {
    QV_Sprite sprite(shapeSheet(), display(), 100, 50, nullptr, QV_Sprite::HitMode::HIT_FIRST_FRAME);
    // Frame 1 is opaque all over, so a test that read the shown frame would hit everywhere. The
    // turn and the scale would likewise change the result if they counted.
    sprite.setCurrentFrame(1);
    sprite.setAngle(90);
    sprite.setScaleX(3);
    sprite.draw();
    const float left = 100 - SHAPE_W / 2;
    const float top = 50 - SHAPE_H / 2;
    // Both loops go one pixel too far on purpose, to check just outside the frame. The bounds come
    // first in the expected value, as shapeOpaque knows nothing of them and would call column 24
    // opaque in the bottom rows.
    for (int j = 0; j <= SHAPE_H; ++j) {
        for (int i = 0; i <= SHAPE_W; ++i) {
            const bool expected = i < SHAPE_W && j < SHAPE_H && shapeOpaque(i, j);
            EXPECT_EQ(sprite.hitTest(left + i + 0.5f, top + j + 0.5f), expected) << i << "," << j;
        }
    }
    // The right edge still counts as inside the box, but it reads column 24 of a frame that ends
    // at 23. On the sheet that column belongs to frame 1, which is opaque, so reading on into the
    // neighbour would give a hit.
    EXPECT_FALSE(sprite.hitTest(left + SHAPE_W, top + 13)) << "the right edge reads past the frame";
    EXPECT_TRUE(sprite.hitTest(left, top + 13));
}

namespace {
// The mask as it would be drawn into a square of twice the larger frame side: the current
// frame in black, its pivot on the centre of the hit box.
ImageFixture::Pixels referenceMask(QV_Sprite& sprite) {
    // Twice the larger side is 48 pixels, just enough for the 24 x 16 frame at the largest scale
    // used, 2.
    const int size = 2 * std::max(sprite.getWidth(), sprite.getHeight());
    ALLEGRO_BITMAP* mask = ImageFixture::beginCanvas(size, size, 0, 0);
    // Only the alpha of the result matters. The hit box takes its size from the last draw, so the
    // sprite must be drawn in its new pose before this is called, or the pivot lands in the wrong
    // place.
    al_draw_tinted_scaled_rotated_bitmap(sprite.getFrame(sprite.getCurrentFrame()), al_map_rgba(0, 0, 0, 255),
                                         sprite.getCenterX(), sprite.getCenterY(),
                                         static_cast<float>(sprite.getHitWidth() / 2),
                                         static_cast<float>(sprite.getHitHeight() / 2), sprite.getScaleX(),
                                         sprite.getScaleY(), QV_Util::radians(sprite.getAngle()), 0);
    return ImageFixture::endCanvas(mask, allegroDisplay());
}
} // namespace

TEST(SpriteHit, RotatedModeMatchesTheDrawnMaskOfTheCurrentPose) {
    struct Case {
        const char* name;
        float angle, scaleX, scaleY, centerX, centerY;
        int allowedMismatches; // pixel centres exactly between two texels
    } cases[] = {
        {"unturned", 0, 1, 1, 12, 8, 0},
        {"quarter turn", 90, 1, 1, 12, 8, 0},
        {"half turn", 180, 1, 1, 12, 8, 0},
        {"three quarters", 270, 1, 1, 12, 8, 0},
        {"doubled", 0, 2, 2, 12, 8, 0},
        {"halved", 90, 0.5f, 0.5f, 12, 8, 4}, // pixel centres fall on texel edges: ties
        {"stretched", 180, 1.5f, 0.75f, 12, 8, 0},
        {"pivot off centre", 90, 1, 1, 3, 2, 0},
        {"thirty degrees", 30, 1, 1, 12, 8, 0},
        {"odd angle and scale", 137, 1.3f, 0.8f, 12, 8, 0},
    };
    // One sprite goes through all the poses, so each case starts with the mask and the hit box of
    // the one before it and has to get them renewed.
    QV_Sprite sprite(shapeSheet(), display(), 100, 80, nullptr, QV_Sprite::HitMode::HIT_ROTATED);
    for (const Case& c : cases) {
        setPose(sprite, c.angle, c.scaleX, c.scaleY, c.centerX, c.centerY);
        sprite.hitTest(-1000, -1000); // out of the box: no refresh asked
        sprite.hitTest(100, 80);      // may miss inside the box and ask for a fresh mask
        sprite.draw();
        const ImageFixture::Pixels mask = referenceMask(sprite);
        // The half is rounded down to whole pixels as in referenceMask, so that pixel (i, j) of
        // the mask and the point tested for it are the same place.
        const float left = 100.0f - static_cast<float>(sprite.getHitWidth() / 2);
        const float top = 80.0f - static_cast<float>(sprite.getHitHeight() / 2);
        int mismatches = 0;
        int hits = 0;
        for (int j = 0; j < sprite.getHitHeight(); ++j) {
            for (int i = 0; i < sprite.getHitWidth(); ++i) {
                const bool expected = mask.alpha(i, j) != 0;
                const bool got = sprite.hitTest(left + i + 0.3f, top + j + 0.3f);
                mismatches += expected != got ? 1 : 0;
                hits += got ? 1 : 0;
            }
        }
        EXPECT_LE(mismatches, c.allowedMismatches) << c.name;
        // Two empty masks would agree everywhere; a minimum of hits makes sure that there was
        // something to compare.
        EXPECT_GT(hits, 20) << c.name;
    }
}

TEST(SpriteHit, RotatedMaskIsRefreshedOnlyByADrawAfterAMiss) {
    QV_Sprite sprite(shapeSheet(), display(), 100, 80, nullptr, QV_Sprite::HitMode::HIT_ROTATED);
    sprite.setCenterX(12);
    sprite.setCenterY(8);
    // The box is 24 x 16 from (88, 72); the left bar is x 88 to 93.
    EXPECT_FALSE(sprite.hitTest(89, 76)) << "no mask before the first draw";
    // The miss above asked for a mask, and this draw makes it.
    sprite.draw();
    EXPECT_TRUE(sprite.hitTest(89, 76));
    EXPECT_TRUE(sprite.hitTest(89, 84)) << "the bottom bar";

    // Half a turn without a miss: hits still come from the old mask, misses ask for a new one.
    sprite.setAngle(180);
    sprite.draw();
    EXPECT_TRUE(sprite.hitTest(89, 76)) << "the old mask, drawn before the turn";
    // The point is pixel (12, 6) of the box, clear in the unturned shape. This miss is what asks
    // for the new mask; the draw after the turn alone did not replace the old one.
    EXPECT_FALSE(sprite.hitTest(100, 78)) << "empty in the old mask as well";
    EXPECT_TRUE(sprite.hitTest(89, 76)) << "until the next draw";
    sprite.draw();
    // Half a turn brings frame pixel (22, 11) to this place, which is clear, and takes the left
    // bar to x 106 to 111. This miss also asks for the refresh that the last part of the test
    // needs.
    EXPECT_FALSE(sprite.hitTest(89, 76)) << "turned, the left bar is now on the right";
    EXPECT_TRUE(sprite.hitTest(110, 76));
    EXPECT_TRUE(sprite.hitTest(100, 73)) << "and the bottom bar on top";

    // The frame shown when the mask is refreshed is the one tested.
    sprite.setAngle(0);
    sprite.setCurrentFrame(1);
    sprite.draw();
    // The same point missed in frame 0, so the hit can only come from frame 1.
    EXPECT_TRUE(sprite.hitTest(100, 78));
}

TEST(SpriteHit, DebugShowsTheMaskWhereThePixelTestReadsIt) {
    QV_Sprite sprite(shapeSheet(), display(), 40, 30, nullptr, QV_Sprite::HitMode::HIT_ROTATED);
    sprite.setCenterX(12);
    sprite.setCenterY(8);
    sprite.setAngle(90);
    sprite.draw();
    sprite.setAngle(0); // not yet drawn: the mask keeps the quarter turn
    // Only debug is called here, not draw, so the mask is not renewed in between and the picture
    // and the hit tests below use the same one.
    const ImageFixture::Pixels pixels = drawn(80, 60, [&] { sprite.debug(); });
    // The box of the quarter-turned frame: 16 x 24 from (32, 18); inside its red outline.
    for (int y = 20; y < 41; ++y) {
        for (int x = 33; x < 47; ++x) {
            EXPECT_EQ(pixels.alpha(x, y) != 0, sprite.hitTest(x + 0.5f, y + 0.5f)) << x << "," << y;
        }
    }
}

TEST(SpriteHit, RotatedBoxFollowsTheTurnedScaledFrame) {
    struct Case {
        const char* name;
        float angle, scale;
        int width, height;
    } cases[] = {
        {"unturned", 0, 1, 24, 16},    {"quarter turn", 90, 1, 16, 24},   {"doubled", 0, 2, 48, 32},
        {"45 degrees", 45, 1, 28, 28}, {"unscaled to zero", 30, 0, 0, 0},
    };
    QV_Sprite sprite(shapeSheet(), display(), 100, 80, nullptr, QV_Sprite::HitMode::HIT_ROTATED);
    for (const Case& c : cases) {
        sprite.setAngle(c.angle);
        sprite.setScaleX(c.scale);
        sprite.setScaleY(c.scale);
        // The box follows each draw, without a miss being needed as for the mask. At 45 degrees
        // both sides are (24 + 16) x 0.7071 = 28.28, cut to 28.
        sprite.draw();
        EXPECT_EQ(sprite.getHitWidth(), c.width) << c.name;
        EXPECT_EQ(sprite.getHitHeight(), c.height) << c.name;
    }
    // This relies on the last case, which leaves the sprite at scale 0 with a box of no size
    // around this very point.
    EXPECT_FALSE(sprite.hitTest(100, 80)) << "a frame scaled to nothing is never hit inside";
}

TEST(SpriteHit, RotatedTestCostsWellUnderAMicrosecond) {
    QV_Sprite sprite(shapeSheet(), display(), 100, 80, nullptr, QV_Sprite::HitMode::HIT_ROTATED);
    sprite.setCenterX(12);
    sprite.setCenterY(8);
    sprite.setAngle(33);
    // The mask is made here, before the clock starts; without one the loop would time tests that
    // have nothing to look up.
    sprite.draw();
    constexpr int TESTS = 1000000;
    int hits = 0;
    const auto start = std::chrono::steady_clock::now();
    // The points run over a grid of 25 x 20, so the 500 places are each tested 2000 times and both
    // hits and misses are timed. Counting the hits and using the count afterwards keeps the calls
    // from being optimized away.
    for (int i = 0; i < TESTS; ++i) {
        hits += sprite.hitTest(88.0f + static_cast<float>(i % 25), 70.0f + static_cast<float>((i / 25) % 20))
                    ? 1
                    : 0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double nanoseconds = seconds * 1e9 / TESTS;
    RecordProperty("nanoseconds_per_test", static_cast<int>(nanoseconds));
    std::printf("HIT_ROTATED hit test: %.1f ns each (%d hits)\n", nanoseconds, hits);
    EXPECT_GT(hits, 0);
    EXPECT_LT(nanoseconds, 1000.0);
}

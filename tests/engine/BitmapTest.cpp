// Plain images: the one-turn angle correction, what a disabled, faded or shared image draws,
// that a shared image outlives whichever holder goes first, the missing-file stop, and that a
// loaded picture is held once.
#include "EngineApp.h"
#include "ImageFixture.h"
#include "QV_Bitmap.h"
#include "QV_Display.h"
#include "TestWorkspace.h"
#include "TimeLimit.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <malloc.h>

#include <memory>

namespace {
// An 8 x 8 picture in colour index 3.
std::string pictureFile() {
    const std::string path = TestWorkspace::freshDir("bitmap") + "picture.png";
    ImageFixture::writeImage(path, 8, 8, [](int, int) { return ImageFixture::indexColor(3); });
    return path;
}

ALLEGRO_DISPLAY* allegroDisplay() {
    return EngineApp::get().getDisplay()->getDisplay();
}
} // namespace

TEST(BitmapAngle, CheckValuesMovesAnAngleAtMostOneTurn) {
    struct Case {
        const char* name;
        float before;
        float after;
    } cases[] = {
        {"zero stays", 0, 0},
        {"a full turn stays", 360, 360},
        {"minus 90", -90, 270},
        {"minus 30", -30, 330},
        {"450", 450, 90},
        {"720 only once", 720, 360},
        {"minus 400 only once", -400, -40},
    };
    QV_Bitmap bitmap(pictureFile(), EngineApp::get().getDisplay(), nullptr);
    for (const Case& c : cases) {
        bitmap.setAngle(c.before);
        bitmap.draw();
        EXPECT_FLOAT_EQ(bitmap.getAngle(), c.after) << c.name;
    }
}

TEST(BitmapDraw, DisabledDrawsNothingAndKeepsItsAngle) {
    QV_Bitmap bitmap(pictureFile(), EngineApp::get().getDisplay(), nullptr);
    bitmap.setAngle(-30);
    bitmap.setEnable(false);
    ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(16, 16, 0, 0);
    bitmap.draw();
    const ImageFixture::Pixels pixels = ImageFixture::endCanvas(canvas, allegroDisplay());
    EXPECT_EQ(pixels.index(2, 2), -1);
    EXPECT_FLOAT_EQ(bitmap.getAngle(), -30);
}

TEST(BitmapDraw, PivotLandsOnThePositionAndAlphaZeroIsTransparent) {
    QV_Bitmap bitmap(pictureFile(), EngineApp::get().getDisplay(), nullptr);
    bitmap.setCenterX(4);
    bitmap.setCenterY(4);
    bitmap.setX(10);
    bitmap.setY(10);
    bitmap.setScaleX(2);
    ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(32, 32, 0, 0);
    bitmap.draw();
    bitmap.setX(24);
    bitmap.setAlpha(0);
    bitmap.draw();
    const ImageFixture::Pixels pixels = ImageFixture::endCanvas(canvas, allegroDisplay());
    // Scaled about the pivot: x from 10 - 8 to 10 + 8, y from 6 to 14.
    EXPECT_EQ(pixels.index(2, 6), 3);
    EXPECT_EQ(pixels.index(17, 13), 3);
    EXPECT_EQ(pixels.index(18, 10), -1);
    EXPECT_EQ(pixels.index(10, 14), -1);
    EXPECT_EQ(pixels.at(24, 10), 0u) << "alpha 0 leaves the target untouched";
}

TEST(BitmapTemplate, CopiesShareTheImageButNotTheirTransform) {
    QV_Display* display = EngineApp::get().getDisplay();
    auto source = std::make_unique<QV_Bitmap>(pictureFile(), display, nullptr);
    // The path of a copy is never opened.
    QV_Bitmap copy("no/such/file.png", display, source.get());
    EXPECT_EQ(copy.getBitmap(), source->getBitmap());
    copy.setX(20);
    copy.setAlpha(128);
    EXPECT_FLOAT_EQ(source->getX(), 0);
    EXPECT_EQ(source->getAlpha(), 255);

    // The image lives on in the copy after the template is gone.
    source.reset();
    copy.setAlpha(255);
    ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(32, 32, 0, 0);
    copy.draw();
    const ImageFixture::Pixels pixels = ImageFixture::endCanvas(canvas, allegroDisplay());
    EXPECT_EQ(pixels.index(20, 0), 3);
    EXPECT_EQ(pixels.index(27, 7), 3);
}

// What is wrong is said: nothing there, no file to read, or a file that is not a whole image
// (which was once reported as not found).
TEST(BitmapLoad, ImageThatCannotBeLoadedStopsSayingWhy) {
    QV_Display* display = EngineApp::get().getDisplay();
    // Relative to the workspace: a death test's child works in a workspace of its own.
    const std::string folder = "fixtures/bitmap-unloadable/";
    TestWorkspace::freshDir("bitmap-unloadable");
    ImageFixture::writeImage(folder + "whole.png", 64, 64,
                             [](int x, int y) { return ImageFixture::indexColor(x ^ y); });
    const std::string whole = TestWorkspace::readFile(folder + "whole.png");
    std::string changed = whole;
    changed[whole.size() / 2] ^= 0x5a; // inside the pixel data, whose checksum then fails
    enum class At { NOTHING, FOLDER, BYTES };
    const struct {
        const char* name;
        const char* file;
        At at;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"missing", "absent.png", At::NOTHING, "", "not found!"},
        {"a folder", "folder.png", At::FOLDER, "", "cannot be read \\(not a regular file\\)!"},
        {"cut in half", "cut.png", At::BYTES, whole.substr(0, whole.size() / 2), "has bad data!"},
        {"a byte changed", "changed.png", At::BYTES, changed, "has bad data!"},
        {"text in its place", "text.png", At::BYTES, "not a picture\n", "has bad data!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + c.file;
        if (c.at == At::BYTES) {
            TestWorkspace::writeFile(path, c.bytes);
        } else if (c.at == At::FOLDER) {
            std::filesystem::create_directory(path);
        }
        EXPECT_FATAL_ERROR(QV_Bitmap bitmap(path, display, nullptr),
                           "Error: File '" + path + "' " + c.problem);
    }
}

// A picture far larger than the game needs would load and make play crawl; one past the
// renderer's largest texture would stay in memory and crawl even more. Both are refused.
TEST(BitmapLoad, PictureLargerThanTheLimitStops) {
    QV_Display* display = EngineApp::get().getDisplay();
    const int largestTexture = al_get_display_option(allegroDisplay(), ALLEGRO_MAX_BITMAP_SIZE);
    const struct Case {
        const char* name;
        int width;
        int height;
        bool loads;
    } cases[] = {
        {"as wide as the limit", QV_Bitmap::MAX_SIDE, 1, true},
        {"as high as the limit", 1, QV_Bitmap::MAX_SIDE, true},
        {"one pixel wider", QV_Bitmap::MAX_SIDE + 1, 1, false},
        {"one pixel higher", 1, QV_Bitmap::MAX_SIDE + 1, false},
        {"past the largest texture", std::max(largestTexture, QV_Bitmap::MAX_SIDE) + 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Relative to the workspace: a death test's child works in a workspace of its own.
        TestWorkspace::freshDir("bitmap-large");
        const std::string path = "fixtures/bitmap-large/picture.png";
        ImageFixture::writeImage(path, c.width, c.height, [](int, int) { return al_map_rgb(9, 9, 9); });
        if (c.loads) {
            QV_Bitmap bitmap(path, display, nullptr);
            EXPECT_EQ(al_get_bitmap_width(bitmap.getBitmap()), c.width);
        } else {
            EXPECT_FATAL_ERROR(QV_Bitmap bitmap(path, display, nullptr),
                               "Error: File '" + path + "' has bad data!");
        }
    }
}

TEST(BitmapOpacity, OnlyAnImageWithEveryPixelAtFullAlphaIsOpaque) {
    struct Case {
        const char* name;
        unsigned char cornerAlpha; // pixel (7, 7); every other pixel is opaque
        bool opaque;
    } cases[] = {
        {"all opaque", 255, true},
        {"one pixel transparent", 0, false},
        {"one pixel at 254", 254, false},
    };
    const std::string dir = TestWorkspace::freshDir("bitmap-opacity");
    for (const Case& c : cases) {
        const std::string path = dir + std::to_string(c.cornerAlpha) + ".png";
        ImageFixture::writeImage(path, 8, 8, [&c](int x, int y) {
            return x == 7 && y == 7 ? al_map_rgba(0, 0, 0, c.cornerAlpha) : ImageFixture::indexColor(3);
        });
        QV_Bitmap bitmap(path, EngineApp::get().getDisplay(), nullptr);
        EXPECT_EQ(bitmap.isOpaque(), c.opaque) << c.name;
        QV_Bitmap copy("", EngineApp::get().getDisplay(), &bitmap);
        EXPECT_EQ(copy.isOpaque(), c.opaque) << c.name << ", in a copy";
    }
}

// An opaque picture is drawn without blending, outside the batch: the draws held before it
// must still be blended, under it, and those after it blended again, over it.
TEST(BitmapOpacity, OpaquePictureInsideHeldDrawingKeepsTheOrderAndTheBlending) {
    QV_Display* display = EngineApp::get().getDisplay();
    const std::string dir = TestWorkspace::freshDir("bitmap-held-opaque");
    ImageFixture::writeImage(dir + "base.png", 8, 8, [](int, int) { return ImageFixture::indexColor(4); });
    // The top half transparent, the bottom half colour 1.
    ImageFixture::writeImage(dir + "under.png", 8, 8, [](int, int y) {
        return y < 4 ? al_map_rgba(0, 0, 0, 0) : ImageFixture::indexColor(1);
    });
    ImageFixture::writeImage(dir + "opaque.png", 4, 4, [](int, int) { return ImageFixture::indexColor(2); });
    // The left half transparent, the right half colour 3.
    ImageFixture::writeImage(dir + "over.png", 8, 8, [](int x, int) {
        return x < 4 ? al_map_rgba(0, 0, 0, 0) : ImageFixture::indexColor(3);
    });
    QV_Bitmap base(dir + "base.png", display, nullptr);
    QV_Bitmap under(dir + "under.png", display, nullptr);
    QV_Bitmap opaque(dir + "opaque.png", display, nullptr);
    QV_Bitmap over(dir + "over.png", display, nullptr);
    ASSERT_TRUE(opaque.isOpaque());
    ASSERT_FALSE(under.isOpaque());
    opaque.setY(4);

    ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(8, 8, 0, 0);
    base.draw();
    al_hold_bitmap_drawing(true);
    under.draw();
    opaque.draw();
    over.draw();
    al_hold_bitmap_drawing(false);
    const ImageFixture::Pixels pixels = ImageFixture::endCanvas(canvas, allegroDisplay());
    EXPECT_EQ(pixels.index(1, 1), 4) << "a draw held before the opaque one is still blended";
    EXPECT_EQ(pixels.index(6, 5), 3);
    EXPECT_EQ(pixels.index(1, 5), 2) << "the opaque picture lands over what was held before it, and a draw "
                                        "after it is blended again";
    EXPECT_EQ(pixels.index(1, 7), 2);
}

// Allegro keeps a copy of every texture's pixels in memory unless told not to: with it, each
// picture of the data pack was held twice. Heap in use while a 4 MB picture loads grows by one
// copy of it, not two (under the sanitizers the heap is not counted and this test says nothing).
TEST(BitmapMemory, ALoadedPictureIsHeldOnceAsATexture) {
    constexpr int SIDE = 1024;
    constexpr size_t PICTURE_BYTES = static_cast<size_t>(SIDE) * SIDE * 4;
    const std::string path = TestWorkspace::freshDir("bitmap-memory") + "large.png";
    ImageFixture::writeImage(path, SIDE, SIDE, [](int x, int) { return ImageFixture::indexColor(x % 200); });
    auto heapInUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    // The renderer's first upload of a picture this large sets up a buffer of its own, kept.
    const QV_Bitmap first(path, EngineApp::get().getDisplay(), nullptr);
    const size_t before = heapInUse();
    QV_Bitmap bitmap(path, EngineApp::get().getDisplay(), nullptr);
    const size_t grown = heapInUse() - before;
    EXPECT_LT(grown, PICTURE_BYTES * 3 / 2);
    EXPECT_FALSE(al_get_bitmap_flags(bitmap.getBitmap()) & ALLEGRO_MEMORY_BITMAP) << "not a texture";
}

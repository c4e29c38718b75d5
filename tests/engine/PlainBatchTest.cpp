// The plain batch: white-tinted draws inside it show the same pixels as outside it, draws queued
// before it and made after it keep their tint, a batch asked not to change anything does not, and
// the fixed pipeline is back once a batch is gone.
#include "EngineApp.h"
#include "ImageFixture.h"
#include "QV_Display.h"
#include "QV_PlainBatch.h"
#include "TestWorkspace.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
ALLEGRO_DISPLAY* allegroDisplay() {
    return EngineApp::get().getDisplay()->getDisplay();
}

// 8 x 8: opaque colour 5 on the left, half-transparent green in the middle, clear on the right.
std::shared_ptr<ALLEGRO_BITMAP> picture() {
    const std::string path = TestWorkspace::freshDir("plain-batch") + "picture.png";
    ImageFixture::writeImage(path, 8, 8, [](int x, int) {
        if (x < 3) {
            return ImageFixture::indexColor(5);
        }
        return x < 6 ? al_map_rgba(30, 200, 60, 128) : al_map_rgba(0, 0, 0, 0);
    });
    return std::shared_ptr<ALLEGRO_BITMAP>(al_load_bitmap(path.c_str()), al_destroy_bitmap);
}

// What `draw` leaves on a 32 x 8 canvas of colour 9.
ImageFixture::Pixels drawnOverColour(const std::function<void()>& draw) {
    ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(32, 8, 0, 0);
    al_clear_to_color(ImageFixture::indexColor(9));
    draw();
    return ImageFixture::endCanvas(canvas, allegroDisplay());
}

const ALLEGRO_COLOR WHITE = {1, 1, 1, 1};
const ALLEGRO_COLOR RED = {1, 0, 0, 1};
} // namespace

TEST(PlainBatch, WhiteDrawsInsideShowTheSamePixelsBlendedOrNot) {
    const std::shared_ptr<ALLEGRO_BITMAP> image = picture();
    ASSERT_NE(image, nullptr);
    for (const bool blended : {true, false}) {
        // The blender a held batch is drawn with is the one set when it is drawn.
        if (!blended) {
            al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        }
        auto draws = [&] {
            al_draw_tinted_bitmap(image.get(), WHITE, 0, 0, 0);
            al_draw_tinted_bitmap_region(image.get(), WHITE, 1, 0, 6, 8, 13, 0, 0);
        };
        const ImageFixture::Pixels plainly = drawnOverColour(draws);
        const ImageFixture::Pixels inBatch = drawnOverColour([&] {
            al_hold_bitmap_drawing(true);
            {
                const QV_PlainBatch batch(true);
                draws();
            }
            al_hold_bitmap_drawing(false);
        });
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
        EXPECT_EQ(inBatch.rgba, plainly.rgba) << (blended ? "blended" : "unblended");
        EXPECT_EQ(inBatch.index(1, 1), 5);
        EXPECT_EQ(inBatch.index(7, 1), blended ? 9 : -1) << "clear pixels leave what was under them, blended";
    }
}

TEST(PlainBatch, TintedDrawsQueuedBeforeOrMadeAfterKeepTheirTint) {
    const std::shared_ptr<ALLEGRO_BITMAP> image = picture();
    ASSERT_NE(image, nullptr);
    // What a red draw of the picture at x = 0 looks like, drawn on its own.
    const ImageFixture::Pixels reference =
        drawnOverColour([&] { al_draw_tinted_bitmap(image.get(), RED, 0, 0, 0); });
    ASSERT_NE(reference.at(1, 1),
              drawnOverColour([&] { al_draw_tinted_bitmap(image.get(), WHITE, 0, 0, 0); }).at(1, 1));
    struct Case {
        const char* name;
        bool on;
    } cases[] = {{"a batch that replaces", true}, {"a batch asked to change nothing", false}};
    for (const Case& c : cases) {
        const ImageFixture::Pixels pixels = drawnOverColour([&] {
            al_hold_bitmap_drawing(true);
            al_draw_tinted_bitmap(image.get(), RED, 0, 0, 0); // queued before the batch
            {
                const QV_PlainBatch batch(c.on);
                al_draw_tinted_bitmap(image.get(), c.on ? WHITE : RED, 8, 0, 0);
            }
            al_draw_tinted_bitmap(image.get(), RED, 16, 0, 0); // after it, still held
            al_hold_bitmap_drawing(false);
            al_draw_tinted_bitmap(image.get(), RED, 24, 0, 0); // held no more
        });
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; y += 7) {
                EXPECT_EQ(pixels.at(x, y), reference.at(x, y)) << c.name << ": queued before, at " << x;
                EXPECT_EQ(pixels.at(16 + x, y), reference.at(x, y)) << c.name << ": after, at " << x;
                EXPECT_EQ(pixels.at(24 + x, y), reference.at(x, y)) << c.name << ": unheld after, at " << x;
            }
        }
        EXPECT_EQ(pixels.index(9, 1), c.on ? 5 : -1) << c.name;
    }
    EXPECT_TRUE(!al_is_bitmap_drawing_held());
}

TEST(PlainBatch, ReadsTheTextureThroughItsProgramAndPutsTheFixedPipelineBack) {
    EngineApp::get(); // the display, whose OpenGL context the program belongs to
    auto programOn = [] { return glIsEnabled(GL_FRAGMENT_PROGRAM_ARB) == GL_TRUE; };
    ASSERT_FALSE(programOn());
    {
        const QV_PlainBatch batch(true);
        EXPECT_TRUE(programOn()) << "the program the fast path needs";
        {
            const QV_PlainBatch nested(false);
            EXPECT_TRUE(programOn());
        }
    }
    EXPECT_FALSE(programOn());
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
}

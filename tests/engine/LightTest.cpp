// Light flashes: the 51-run timeline of one flash, starts ignored while busy, a disabled
// light standing still, and drawing only while a flash runs.
#include "EngineApp.h"
#include "ImageFixture.h"
#include "QV_Display.h"
#include "QV_Light.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

namespace {
QV_Display* display() {
    return EngineApp::get().getDisplay();
}

// The 16-pixel cells give the light the centre of 8 that the timeline test expects.
std::string lightSheet() {
    return ImageFixture::writeSheet("light", 1, 2, 16, 16);
}

// Any non-zero pixel counts, whatever its colour or place, so the light has to stand within the 64
// x 64 canvas for the answer to mean something.
bool drawsAnything(QV_Light& light) {
    ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(64, 64, 0, 0);
    light.draw();
    const ImageFixture::Pixels pixels = ImageFixture::endCanvas(canvas, display()->getDisplay());
    for (uint32_t pixel : pixels.rgba) {
        if (pixel != 0) {
            return true;
        }
    }
    return false;
}
} // namespace

// The rows follow 0.5 - 0.1 x run for the scale, held at 0, and 255 - 5 x run for the alpha: run 4
// gives 0.1 and 235, run 50 leaves alpha 5, run 51 reaches 0 and ends the flash.
TEST(LightFlash, ShrinksInSixRunsAndFadesOutOnTheFiftyFirst) {
    struct Step {
        int run;
        float scale;
        int alpha;
        bool flashing;
    } steps[] = {
        {1, 0.4f, 250, true}, {2, 0.3f, 245, true}, {4, 0.1f, 235, true}, {6, 0, 225, true},
        {50, 0, 5, true},     {51, 0, 0, false},    {60, 0, 0, false},
    };
    QV_Light light(lightSheet(), display(), nullptr);
    EXPECT_EQ(light.getAction(), QV_Light::Action::NONE);
    EXPECT_FLOAT_EQ(light.getCenterX(), 8);
    light.startFlash();
    EXPECT_FLOAT_EQ(light.getScaleX(), 0.5f);
    EXPECT_EQ(light.getAction(), QV_Light::Action::LIGHT_FLASH);
    int run = 0;
    for (const Step& step : steps) {
        // The count carries over from row to row on one light, so the rows must stay in ascending
        // order of run.
        while (run < step.run) {
            light.run();
            ++run;
        }
        // Repeated float steps of 0.1 need not land exactly on the decimal, hence the tolerance.
        EXPECT_NEAR(light.getScaleX(), step.scale, 1e-6) << "run " << run;
        EXPECT_EQ(light.getAlpha(), step.alpha) << "run " << run;
        EXPECT_EQ(light.getAction() == QV_Light::Action::LIGHT_FLASH, step.flashing) << "run " << run;
    }
}

TEST(LightFlash, StartIsIgnoredWhileAFlashRuns) {
    QV_Light light(lightSheet(), display(), nullptr);
    light.startFlash();
    light.startFlash();
    light.run();
    EXPECT_FLOAT_EQ(light.getScaleX(), 0.4f);
    for (int i = 0; i < 20; ++i) {
        light.run();
    }
    light.startFlash(); // long after the picture has shrunk away, the flash is still busy
    EXPECT_EQ(light.getScaleX(), 0.0f);
    // One run and then 20 make 21, so alpha is 150; a restart would have put it back to 255.
    EXPECT_EQ(light.getAlpha(), 255 - 21 * 5);
    // These 30 bring the total to 51, the end of the flash, and the next start counts again.
    for (int i = 0; i < 30; ++i) {
        light.run();
    }
    EXPECT_EQ(light.getAction(), QV_Light::Action::NONE);
    light.startFlash();
    EXPECT_FLOAT_EQ(light.getScaleX(), 0.5f);
    EXPECT_EQ(light.getAlpha(), 255);
}

TEST(LightFlash, DisabledLightDoesNotAdvanceAndResetEndsTheFlash) {
    QV_Light light(lightSheet(), display(), nullptr);
    light.startFlash();
    light.setEnable(false);
    light.run();
    // A single enabled run would have left 0.4 and 250.
    EXPECT_FLOAT_EQ(light.getScaleX(), 0.5f);
    EXPECT_EQ(light.getAlpha(), 255);
    light.reset();
    EXPECT_EQ(light.getAction(), QV_Light::Action::NONE);
    EXPECT_TRUE(light.getEnable());
}

TEST(LightDraw, DrawsOnlyWhileFlashingAndNeverMoves) {
    QV_Light light(lightSheet(), display(), nullptr);
    // The middle of the canvas, so that a flash is sure to touch it.
    light.setX(32);
    light.setY(32);
    light.setSpeedX(4); // a light is fixed: ignored
    EXPECT_FALSE(drawsAnything(light));
    light.startFlash();
    EXPECT_TRUE(drawsAnything(light));
    // A whole flash; a speed of 4 added each run would have carried x to 236.
    for (int i = 0; i < 51; ++i) {
        light.run();
    }
    EXPECT_FLOAT_EQ(light.getX(), 32);
    EXPECT_FALSE(drawsAnything(light));
}

// Where the blocks of the 1024 x 768 layout stand on the logical screens of the other sizes, and
// the play panel as it is drawn there.
#include "ImageFixture.h"
#include "ScreenSteps.h"
#include "TestGame.h"

#include "QV_Display.h"
#include "game/Osd.h"
#include "game/ScreenBlocks.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {
constexpr float MIDDLE = ScreenBlocks::MIDDLE;
constexpr float TRAILING = ScreenBlocks::TRAILING;
constexpr ScreenBlocks::Block PANEL = {0, 672, 1024, 96, MIDDLE, TRAILING};
constexpr ScreenBlocks::Block MENU = {716, 430, 308, 338, MIDDLE, MIDDLE};

TEST(ScreenBlocksPlacement, KeepsEveryBlockWholeHeldToItsAnchor) {
    const struct {
        const char* name;
        ScreenBlocks::Block block;
        int screenWidth;
        int screenHeight;
        int x;
        int y;
        float scale;
    } cases[] = {
        {"the panel at 1024 x 768 where it is laid out", PANEL, 1024, 768, 0, 672, 1.0f},
        {"the panel scaled to 640's width, on the bottom", PANEL, 640, 480, 0, 420, 0.625f},
        {"the panel scaled to 800's width, on the bottom", PANEL, 800, 600, 0, 525, 0.78125f},
        {"the panel on the bottom of 1152 x 864, in the middle", PANEL, 1152, 864, 64, 768, 1.0f},
        {"the menu moved into 640 x 480's bottom right corner", MENU, 640, 480, 332, 142, 1.0f},
        {"the menu moved into 800 x 600's bottom right corner", MENU, 800, 600, 492, 262, 1.0f},
        {"the menu in the middle of 1152 x 864", MENU, 1152, 864, 780, 478, 1.0f},
        {"the whole layout scaled to 640 x 480", ScreenBlocks::WHOLE, 640, 480, 0, 0, 0.625f},
        {"the whole layout in the middle of 1152 x 864", ScreenBlocks::WHOLE, 1152, 864, 64, 48, 1.0f},
        // 760 wide: scaled by 640 / 760, about its middle, which stays 34 pixels above the
        // screen's as it is 34 above the layout's.
        {"a text wider than the screen",
         {132, 300, 760, 100, MIDDLE, MIDDLE},
         640,
         480,
         0,
         164,
         640.0f / 760},
        {"a text near the top, moved down to stay whole",
         {312, 10, 400, 200, MIDDLE, MIDDLE},
         640,
         480,
         120,
         0,
         1.0f},
        {"a block taller than the screen, scaled by its height",
         {0, 0, 300, 700, MIDDLE, MIDDLE},
         640,
         480,
         0,
         0,
         480.0f / 700},
    };
    for (const auto& c : cases) {
        const ScreenBlocks::Placement at = ScreenBlocks::place(c.block, c.screenWidth, c.screenHeight);
        EXPECT_EQ(at.x, c.x) << c.name;
        EXPECT_EQ(at.y, c.y) << c.name;
        EXPECT_FLOAT_EQ(at.scale, c.scale) << c.name;
        EXPECT_LE(at.x + c.block.width * at.scale, c.screenWidth + 0.5f) << c.name;
        EXPECT_LE(at.y + c.block.height * at.scale, c.screenHeight + 0.5f) << c.name;
    }
}

// The mean colour of a region of what was drawn, channel by channel (0..255).
std::array<int, 3> meanColour(const ImageFixture::Pixels& pixels, int x, int y, int width, int height) {
    long sums[3] = {0, 0, 0};
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            const uint32_t rgba = pixels.at(column, row);
            for (int channel = 0; channel < 3; ++channel) {
                sums[channel] += (rgba >> (24 - 8 * channel)) & 0xFF;
            }
        }
    }
    const long count = static_cast<long>(width) * height;
    return {static_cast<int>(sums[0] / count), static_cast<int>(sums[1] / count),
            static_cast<int>(sums[2] / count)};
}

class ScreenSizes : public testing::Test {
  protected:
    void SetUp() override {
        game.state = STATE_START;
        game.step();
        for (int screen = 0; screen < 3 && game.state != STATE_PLAY; ++screen) {
            screens::press(game, ALLEGRO_KEY_ENTER);
        }
        ASSERT_EQ(game.state, STATE_PLAY);
    }
    void TearDown() override { setSize(ScreenLayout::WIDTH, ScreenLayout::HEIGHT); }

    void setSize(int width, int height) {
        ASSERT_TRUE(game.getDisplay()->setMode(width, height, false));
        game.screenBlocks->fit();
    }
    // The play frame as drawn, state unchanged, into a picture of the logical screen's size: a
    // window larger than the test's X screen keeps only what falls on the screen.
    ImageFixture::Pixels drawnPlay() {
        return screens::drawnOnScreen(game, [this] { game.drawPlay(); });
    }

    TestGame& game = TestGame::get();
};

// Scaled down, the panel keeps its look: each quarter of its width has the colour it has at
// 1024 x 768 within a few levels, however the smoothing mixes its pixels. Cut off or drawn
// elsewhere, a quarter shows other parts of it or the world.
TEST_F(ScreenSizes, PlayPanelStandsWholeAlongTheBottom) {
    const ImageFixture::Pixels laidOut = drawnPlay();
    const struct {
        int width;
        int height;
        int top;         // the panel's top row
        int left;        // its left edge
        int panelWidth;  // pixels it covers across
        bool hidesWorld; // the world is clipped off below the panel's top
    } cases[] = {
        {640, 480, 420, 0, 640, true},
        {800, 600, 525, 0, 800, true},
        {1152, 864, 768, 64, 1024, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        setSize(c.width, c.height);
        EXPECT_EQ(game.panelHidesWorldBelow(), c.hidesWorld);
        const ImageFixture::Pixels drawn = drawnPlay();
        ASSERT_EQ(drawn.width, c.width);
        const int panelHeight = c.height - c.top;
        for (int quarter = 0; quarter < 4; ++quarter) {
            const std::array<int, 3> expected = meanColour(laidOut, quarter * 256, 672, 256, 96);
            const std::array<int, 3> seen =
                meanColour(drawn, c.left + quarter * c.panelWidth / 4, c.top, c.panelWidth / 4, panelHeight);
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_LE(std::abs(seen[channel] - expected[channel]), 3)
                    << "quarter " << quarter << ", channel " << channel;
            }
        }
    }
}

// A block leaves the screen as it found it: the target, its transformation and held drawing, in
// each way of drawing it (moved at 1152 x 864, through the canvas at 640 x 480).
TEST_F(ScreenSizes, BlocksGiveBackTheTargetAndItsTransformation) {
    for (const int width : {1152, 640}) {
        SCOPED_TRACE(width);
        setSize(width, width * 3 / 4);
        ALLEGRO_BITMAP* target = al_get_target_bitmap();
        ALLEGRO_TRANSFORM moved;
        al_identity_transform(&moved);
        al_translate_transform(&moved, 5, 7);
        al_use_transform(&moved);
        al_hold_bitmap_drawing(true);
        game.screenBlocks->begin(ScreenBlocks::WHOLE);
        game.screenBlocks->end();
        EXPECT_TRUE(al_is_bitmap_drawing_held());
        al_hold_bitmap_drawing(false);
        EXPECT_EQ(al_get_target_bitmap(), target);
        float x = 0;
        float y = 0;
        al_transform_coordinates(al_get_current_transform(), &x, &y);
        EXPECT_FLOAT_EQ(x, 5);
        EXPECT_FLOAT_EQ(y, 7);
        al_identity_transform(&moved);
        al_use_transform(&moved);
    }
}
} // namespace

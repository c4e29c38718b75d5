// Every resolution shows the whole game: the screens are drawn on the logical screen of the
// layout, 1024 x 768, whatever the window's size, and the window shows it whole, scaled.
#include "ImageFixture.h"
#include "ScreenSteps.h"
#include "TestGame.h"

#include "QV_Display.h"
#include "QV_Util.h"
#include "pack/PanelLayout.h"
#include "pack/ScreenLayout.h"
#include "player/Player.h"
#include "world/Stage.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {
// The mean colour of a region of a picture, channel by channel (0..255).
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

// A region of the layout, in its pixels.
struct Region {
    const char* name;
    int x, y, width, height;
};

// What the window shows of a play frame, state unchanged: the frame drawn on the logical
// screen, then put in the window.
ImageFixture::Pixels windowOfPlay(TestGame& game) {
    QV_Display* display = game.getDisplay();
    QV_Util::clearColor(0, 0, 0);
    game.drawPlay();
    display->compose();
    const ImageFixture::Pixels shown = ImageFixture::read(al_get_backbuffer(display->getDisplay()));
    display->flip();
    return shown;
}
} // namespace

// At each resolution (the test's X screen holds windows up to 1024 x 768) the logical screen stays
// the layout's and the window has the resolution's size; the base and each quarter of the panel
// show where they stand in the layout, scaled, with the colours they have at 1024 x 768 within a
// few levels however the smoothing mixes their pixels. Cut off, or left where a smaller screen
// would have them, a region shows the world or other parts of the panel.
TEST(ScreenSizes, EveryResolutionShowsTheWholeLayoutScaled) {
    TestGame& game = TestGame::get();
    game.state = GameState::STATE_START;
    game.step();
    for (int screen = 0; screen < 3 && game.state != GameState::STATE_PLAY; ++screen) {
        screens::press(game, ALLEGRO_KEY_ENTER);
    }
    ASSERT_EQ(game.state, GameState::STATE_PLAY);
    QV_Display* display = game.getDisplay();
    const ImageFixture::Pixels laidOut = windowOfPlay(game);
    ASSERT_EQ(laidOut.width, 1024);
    Stage* stage = game.stages[game.currentStage];
    const int baseX = static_cast<int>(game.player->getX() - stage->getScrollX());
    const int baseY = static_cast<int>(game.player->getY() - stage->getScrollY());
    constexpr int TOP = ScreenLayout::PANEL_TOP;
    constexpr int QUARTER = PanelLayout::WIDTH / 4;
    constexpr int HIGH = PanelLayout::HEIGHT;
    const Region regions[] = {
        {"the base", baseX - 48, baseY - 32, 96, 64},
        {"the panel's first quarter", 0, TOP, QUARTER, HIGH},
        {"the panel's second quarter", QUARTER, TOP, QUARTER, HIGH},
        {"the panel's third quarter", 2 * QUARTER, TOP, QUARTER, HIGH},
        {"the panel's last quarter", 3 * QUARTER, TOP, QUARTER, HIGH},
    };
    for (const int resolution : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "resolution " << resolution);
        game.setScreenResolution(resolution);
        ASSERT_TRUE(game.applyDisplayMode());
        const int width = QV_Game::RESOLUTION_WIDTHS[resolution];
        const int height = QV_Game::RESOLUTION_HEIGHTS[resolution];
        EXPECT_EQ(display->getWidth(), 1024);
        EXPECT_EQ(display->getHeight(), 768);
        EXPECT_EQ(display->getWindowWidth(), width);
        EXPECT_EQ(display->getWindowHeight(), height);
        const ImageFixture::Pixels shown = windowOfPlay(game);
        ASSERT_EQ(shown.width, width);
        const double scale = width / 1024.0;
        for (const Region& region : regions) {
            const std::array<int, 3> expected =
                meanColour(laidOut, region.x, region.y, region.width, region.height);
            const std::array<int, 3> seen = meanColour(
                shown, static_cast<int>(region.x * scale + 0.5), static_cast<int>(region.y * scale + 0.5),
                static_cast<int>(region.width * scale), static_cast<int>(region.height * scale));
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_LE(std::abs(seen[channel] - expected[channel]), 4)
                    << region.name << ", channel " << channel;
            }
        }
    }
    game.setScreenResolution(2);
    game.applyDisplayMode();
    game.state = GameState::STATE_NONE;
}

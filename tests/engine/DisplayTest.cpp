// The display's fade: 129 veils with tints 0 to 128, each flipped.
#include "EngineApp.h"
#include "QV_Display.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

TEST(DisplayFade, FlipsOncePerVeilAndSinksThePictureIntoTheColour) {
    QV_Display* display = EngineApp::get().getDisplay();
    al_set_target_backbuffer(display->getDisplay());
    al_clear_to_color(al_map_rgb(255, 255, 255));
    const long before = display->getFlipCount();
    // Components are taken modulo 256: 256 is black.
    display->fade(256, 0, 512, 0.0f);
    EXPECT_EQ(display->getFlipCount() - before, 129);
    // Each veil keeps 1 - (64 / 255) * (i / 255) of the picture: after tints 0..128 a white
    // screen ends black, but for the rounding of an 8-bit back buffer.
    unsigned char r = 255, g = 255, b = 255;
    al_unmap_rgb(al_get_pixel(al_get_backbuffer(display->getDisplay()), 10, 10), &r, &g, &b);
    EXPECT_LE(r, 8);
    EXPECT_LE(g, 8);
    EXPECT_LE(b, 8);
}

TEST(DisplaySize, ReportsTheRequestedSize) {
    QV_Display* display = EngineApp::get().getDisplay();
    EXPECT_EQ(display->getWidth(), 1024);
    EXPECT_EQ(display->getHeight(), 768);
    EXPECT_EQ(display->getMaxFPS(), 60);
}

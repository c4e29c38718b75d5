/*
 * Builds the combat tests' sprite sheet from generated files and turns a drawing into a list of
 * lit pixels. Both need the running engine's display: the sheet is loaded with it, and a canvas is
 * closed by handing its target back to it.
 */
#include "CombatFixture.h"

#include "EngineApp.h"
#include "ImageFixture.h"
#include "TestWorkspace.h"

#include "QV_Display.h"
#include "QV_Sprite.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <cstdint>

QV_Display* CombatFixture::display() {
    return EngineApp::get().getDisplay();
}

QV_Sprite* CombatFixture::sheet() {
    // The static initializer writes and loads the files on the first call only. The sprite is not
    // deleted, so pointers to it stay valid across tests.
    static QV_Sprite* sprite = [] {
        const std::string dir = TestWorkspace::freshDir("combat-sheet");
        ImageFixture::writeImage(dir + "sheet.png", SIZE * FRAMES, SIZE, [](int x, int y) {
            // For example, x = 12, y = 4 falls in frame 1 at its column 4, which is the dot.
            const int frame = x / SIZE;
            const bool dot = x % SIZE == SIZE / 2 && y == SIZE / 2;
            const bool opaque = frame == FULL || (frame == DOT && dot);
            return opaque ? al_map_rgba(255, 255, 255, 255) : al_map_rgba(0, 0, 0, 0);
        });
        TestWorkspace::writeFile(dir + "sheet.dat", "1 rows " + std::to_string(FRAMES) + " columns " +
                                                        std::to_string(SIZE) + " width " +
                                                        std::to_string(SIZE) + " height\n");
        return new QV_Sprite(dir + "sheet.png", display(), 0, 0, nullptr, QV_Sprite::HitMode::HIT_BOX);
    }();
    return sprite;
}

std::vector<CombatFixture::Pixel> CombatFixture::litPixels(const std::function<void()>& draw) {
    ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(CANVAS_WIDTH, CANVAS_HEIGHT, 0, 0);
    draw();
    const ImageFixture::Pixels pixels = ImageFixture::endCanvas(canvas, display()->getDisplay());
    std::vector<Pixel> lit;
    for (int y = 0; y < CANVAS_HEIGHT; ++y) {
        for (int x = 0; x < CANVAS_WIDTH; ++x) {
            if (pixels.alpha(x, y) != 0) {
                lit.push_back({x, y});
            }
        }
    }
    return lit;
}

/*
 * Maps drawing done in layout pixels onto a screen of another size. The placement arithmetic
 * depends only on the block and the screen size, and begin() keeps its result for end() to use.
 * Between the two calls, drawing goes straight through, through a changed transformation, or onto
 * the canvas that fit() keeps. A scaled block uses the canvas only if fit() has made one, and
 * otherwise falls back to the transformation.
 */
#include "game/ScreenBlocks.h"

#include "QV_Display.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Where the block's leading edge lands along one axis of `screen` pixels, the layout's being
// `layout` pixels long.
int placeAlong(int start, int length, float anchor, int layout, int screen, float scale) {
    // With a 1280 pixel screen, a block at 412, 200 wide and anchored at 0.5, has its anchor at
    // 412 + 100 + 128 = 640, so its leading edge lands at 540.
    const float anchorOnScreen = static_cast<float>(start) + anchor * static_cast<float>(length) +
                                 anchor * static_cast<float>(screen - layout);
    const float scaled = static_cast<float>(length) * scale;
    // The inner max keeps the upper bound from falling below zero, since std::clamp needs its
    // bounds in order.
    const float leading = std::clamp(anchorOnScreen - anchor * scaled, 0.0f,
                                     std::max(0.0f, static_cast<float>(screen) - scaled));
    return static_cast<int>(std::floor(leading + 0.5f));
}
} // namespace

const ScreenBlocks::Block ScreenBlocks::WHOLE = {0,      0,     ScreenLayout::WIDTH, ScreenLayout::HEIGHT,
                                                 MIDDLE, MIDDLE};

ScreenBlocks::Placement ScreenBlocks::place(const Block& block, int screenWidth, int screenHeight) {
    // One scale serves both axes, so proportions hold, and the 1.0f means a block is never
    // enlarged. The whole layout on 800 x 600 gets 0.78125.
    const float scale = std::min({1.0f, static_cast<float>(screenWidth) / static_cast<float>(block.width),
                                  static_cast<float>(screenHeight) / static_cast<float>(block.height)});
    return {placeAlong(block.x, block.width, block.anchorX, ScreenLayout::WIDTH, screenWidth, scale),
            placeAlong(block.y, block.height, block.anchorY, ScreenLayout::HEIGHT, screenHeight, scale),
            scale};
}

ScreenBlocks::ScreenBlocks(QV_Display* displayP)
    : display(displayP), canvas(nullptr), current(), placement(), saved(), screen(nullptr), mode(MODE_NONE) {}

void ScreenBlocks::fit() {
    const bool needed =
        display->getWidth() < ScreenLayout::WIDTH || display->getHeight() < ScreenLayout::HEIGHT;
    if (!needed && canvas != nullptr) {
        al_destroy_bitmap(canvas);
        canvas = nullptr;
    }
    if (needed && canvas == nullptr) {
        ALLEGRO_BITMAP* target = al_get_target_bitmap();
        const int flags = al_get_new_bitmap_flags();
        // The contents need not be preserved, because begin() clears the block's area and has it
        // drawn anew each time.
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE | ALLEGRO_MIN_LINEAR |
                                ALLEGRO_MAG_LINEAR);
        canvas = al_create_bitmap(ScreenLayout::WIDTH, ScreenLayout::HEIGHT);
        al_set_new_bitmap_flags(flags);
        if (canvas == nullptr) {
            std::fprintf(stderr,
                         "Screens larger than the window are scaled without smoothing: no picture of "
                         "%d x %d could be made\n",
                         ScreenLayout::WIDTH, ScreenLayout::HEIGHT);
        }
        al_set_target_bitmap(target);
    }
}

ScreenBlocks::Placement ScreenBlocks::placementOf(const Block& block) {
    return place(block, display->getWidth(), display->getHeight());
}

void ScreenBlocks::begin(const Block& block) {
    current = block;
    placement = placementOf(block);
    // Comparing the float exactly works because std::min returns the 1.0f itself when the block
    // fits.
    if (placement.scale == 1.0f && placement.x == block.x && placement.y == block.y) {
        mode = MODE_NONE; // where it is laid out: drawn as it is
        return;
    }
    const QV_Util::DrawingFlush flush;
    screen = al_get_target_bitmap();
    // Copied before the target changes, as the current transformation is that of the target
    // bitmap.
    al_copy_transform(&saved, al_get_current_transform());
    ALLEGRO_TRANSFORM transform;
    al_identity_transform(&transform);
    if (placement.scale < 1.0f && canvas != nullptr) {
        // Drawn unscaled on the canvas first; end() scales it down smoothly.
        mode = MODE_CANVAS;
        al_set_target_bitmap(canvas);
        al_use_transform(&transform);
        // Cleared a pixel beyond the block too: the smooth scaling reads the pixels around its edges.
        al_set_clipping_rectangle(block.x - 1, block.y - 1, block.width + 2, block.height + 2);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        // Narrowed after the clearing, so the one pixel border stays transparent and blends into
        // the block's edges.
        al_set_clipping_rectangle(block.x, block.y, block.width, block.height);
        return;
    }
    mode = MODE_TRANSFORM;
    // The order matters: the block's corner goes to the origin, is scaled there, then moves to its
    // placement. The screen's own transformation is composed last, so it still applies.
    al_translate_transform(&transform, static_cast<float>(-block.x), static_cast<float>(-block.y));
    al_scale_transform(&transform, placement.scale, placement.scale);
    al_translate_transform(&transform, static_cast<float>(placement.x), static_cast<float>(placement.y));
    al_compose_transform(&transform, &saved);
    al_use_transform(&transform);
}

void ScreenBlocks::end() {
    if (mode == MODE_NONE) {
        return;
    }
    const QV_Util::DrawingFlush flush;
    al_set_target_bitmap(screen);
    if (mode == MODE_CANVAS) {
        const float width = static_cast<float>(current.width);
        const float height = static_cast<float>(current.height);
        al_draw_scaled_bitmap(canvas, static_cast<float>(current.x), static_cast<float>(current.y), width,
                              height, static_cast<float>(placement.x), static_cast<float>(placement.y),
                              width * placement.scale, height * placement.scale, 0);
    } else {
        // Only this mode changed the screen's transformation; the canvas mode set one on the
        // canvas alone.
        al_use_transform(&saved);
    }
    mode = MODE_NONE;
}

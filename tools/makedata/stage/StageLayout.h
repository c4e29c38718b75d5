// StageLayout: the fixed geometry every stage is painted to: the layer and tile sizes, the
// pad under the player's base (which stands at BasePlace) and the panel that covers the
// bottom of the screen. The game's camera swings the view over layer 1, so layer 1 decides
// the size of the world.
#pragma once

#include "pack/ScreenLayout.h"
#include "pack/StageFiles.h"

class StageLayout {
  public:
    static constexpr int TILE = 48; // pixels, square tiles for all three layers
    static constexpr int SCREEN_WIDTH = ScreenLayout::WIDTH;
    static constexpr int SCREEN_HEIGHT = ScreenLayout::HEIGHT;

    // Layer 1 and the front layer: the world. With the camera at half (width - screen) the
    // base stands in the middle of the screen.
    static constexpr int WORLD_COLUMNS = 38;
    static constexpr int WORLD_ROWS = 16;
    static constexpr int WORLD_WIDTH = WORLD_COLUMNS * TILE; // 1824
    static constexpr int WORLD_HEIGHT = WORLD_ROWS * TILE;   // 768
    // Layer 0 scrolls at 1 / StageFiles::FAR_PARALLAX of the camera's speed, so it needs
    // (world - screen) / FAR_PARALLAX + screen pixels.
    static constexpr int FAR_COLUMNS = 30;
    static constexpr int FAR_WIDTH = FAR_COLUMNS * TILE; // 1440

    // The flat pad under the base, and the width over which it blends into the terrain.
    static constexpr int BASE_PAD_HALF_WIDTH = 120;
    static constexpr int BASE_PAD_BLEND = 80;
    // The on-screen display covers the screen from this row down.
    static constexpr int PANEL_TOP = ScreenLayout::PANEL_TOP;
    // The craft fly above this row; nothing tall may stand in the middle of the world above it.
    static constexpr int AIRSPACE_BOTTOM = 600;

    // The camera's position with the first cannon pointing straight up.
    static constexpr int MIDDLE_SCROLL = (WORLD_WIDTH - SCREEN_WIDTH) / 2;
};

static_assert(StageLayout::FAR_WIDTH >=
                  (StageLayout::WORLD_WIDTH - StageLayout::SCREEN_WIDTH) / StageFiles::FAR_PARALLAX +
                      StageLayout::SCREEN_WIDTH,
              "layer 0 must cover the screen at the camera's right end");
static_assert(StageLayout::PANEL_TOP % StageLayout::TILE == 0, "the panel edge falls on a tile edge");

// PanelLayout: the places of the instrument panel's picture (osd.png, drawn at the bottom of
// the play screen) that the game writes and fills: the text columns, the bars, the cannons'
// icons and the radar box (pixels from the panel's top left, y down).
#pragma once

#include "pack/ScreenLayout.h"

class PanelLayout {
  public:
    static constexpr int WIDTH = ScreenLayout::WIDTH;
    static constexpr int HEIGHT = ScreenLayout::HEIGHT - ScreenLayout::PANEL_TOP;

    // The texts' columns. Rows start TEXT_TOP down and step by the panel font's line height and
    // ROW_GAP; the cannons' rotation and sight figures sit READOUT_RAISE pixels higher.
    static constexpr int COL_SCORE = 3;
    static constexpr int COL_SHIELD = 168; // shield and cargo figures
    static constexpr int COL_COINS = 228;  // coins and hull figures
    static constexpr int COL_RATE = 292;   // recharge and decay rates
    static constexpr int COL_CANNON1 = 363;
    static constexpr int COL_ROTATION1 = 429;
    static constexpr int COL_TARGETTING1 = 497;
    static constexpr int COL_LAUNCHER = 518;
    static constexpr int COL_CANNON2 = 547;
    static constexpr int COL_ROTATION2 = 613;
    static constexpr int COL_TARGETTING2 = 681;
    static constexpr int COL_SCANNERS = 984;
    static constexpr int TEXT_TOP = 5;
    static constexpr int ROW_GAP = 3;
    static constexpr int READOUT_RAISE = 2;

    // Each cannon's weapon icon, one pixel right of its name's column.
    static constexpr int ICON_X1 = COL_CANNON1 + 1;
    static constexpr int ICON_X2 = COL_CANNON2 + 1;
    static constexpr int ICON_TOP = 25;

    // The bars, filled from the left, each in a painted well of its own size.
    static constexpr int BAR_LEFT = 25;
    static constexpr int BAR_HEIGHT = 19;
    static constexpr int HULL_BAR_TOP = 27;
    static constexpr int HULL_BAR_WIDTH = 200;
    static constexpr int SHIELD_BAR_TOP = 50;
    static constexpr int SHIELD_BAR_WIDTH = 140;
    static constexpr int CARGO_BAR_TOP = 73;
    static constexpr int CARGO_BAR_WIDTH = 140;
    static constexpr int MISSILE_BAR_LEFT = 384;
    static constexpr int MISSILE_BAR_TOP = 74;
    static constexpr int MISSILE_BAR_WIDTH = 110;

    // The radar box: its painted screen shows through where the game draws no craft.
    static constexpr int RADAR_LEFT = 730;
    static constexpr int RADAR_TOP = 5;
    static constexpr int RADAR_WIDTH = 228;
    static constexpr int RADAR_HEIGHT = 89;
};

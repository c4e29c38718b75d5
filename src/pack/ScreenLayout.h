// ScreenLayout: the screen that the pack's full-screen pictures are painted for, the panel
// along its bottom and the loading bar's slot in the loading picture (pixels, y down).
#pragma once

class ScreenLayout {
  public:
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 768;
    // The panel (osd.png) covers the screen from this row down; the stages' lower layers end here.
    static constexpr int PANEL_TOP = 672;
    // loader.png holds a slot in which the game fills its loading bar, this box at most, and a
    // line below it for the text, centred on the screen with its top at LOADING_TEXT_Y.
    static constexpr int LOADING_BAR_X = 272;
    static constexpr int LOADING_BAR_Y = 646;
    static constexpr int LOADING_BAR_WIDTH = 480;
    static constexpr int LOADING_BAR_HEIGHT = 14;
    static constexpr int LOADING_TEXT_Y = 670;
};

// ScreenBlocks: the screens are laid out for 1024 x 768; this shows a block of that layout
// whole on a logical screen of another size. The block keeps its distance from the edges it is
// anchored to, and a block larger than the screen is scaled down to fit, smoothly, through a
// picture of the layout's size that this class owns. At 1024 x 768 every block stands where
// it is laid out.
#pragma once

#include "pack/ScreenLayout.h"

#include <allegro5/allegro.h>

class QV_Display;

class ScreenBlocks {
  public:
    // Where along each axis a block holds on: 0 to the left or top edge, 1 to the right or
    // bottom edge, a half to the middle.
    static constexpr float MIDDLE = 0.5f;
    static constexpr float TRAILING = 1.0f;

    // A rectangle of the layout, in its pixels, and its anchor.
    struct Block {
        int x;
        int y;
        int width;
        int height;
        float anchorX;
        float anchorY;
    };
    // Where a block shows on the screen: its top left corner in screen pixels, and the size of
    // a layout pixel there (1, or less for a block larger than the screen).
    struct Placement {
        int x;
        int y;
        float scale;
    };

    // The whole layout, held in the middle: the screens painted for it as one picture.
    static const Block WHOLE;

    // The block's anchor point keeps its distance from the edges, measured as a share of the
    // difference between the screen and the layout (a middle anchor stays in the middle); the
    // block is scaled about it when it is larger than the screen, and last moved inside the
    // screen wherever it would still cross an edge.
    static Placement place(const Block& block, int screenWidth, int screenHeight);

    explicit ScreenBlocks(QV_Display* display);
    // The picture for scaled blocks, made when the logical screen is smaller than the layout
    // and let go when it is not; called once the display is open and after every change of
    // its size, never during play.
    void fit();
    Placement placementOf(const Block& block);
    // Drawing between begin() and end() is in layout pixels; end() shows the block at its
    // placement. What is drawn outside the block shows beside it while it is not scaled, and is
    // cut off when it is. Blocks do not nest; a fade belongs after end().
    void begin(const Block& block);
    void end();

  private:
    // How the block between begin() and end() is drawn: where it is laid out, moved (and, where
    // no canvas could be made, scaled) by a transformation, or through the canvas.
    enum Mode { MODE_NONE, MODE_TRANSFORM, MODE_CANVAS };

    QV_Display* display;
    ALLEGRO_BITMAP* canvas; // the scaled blocks' picture; null while none can be needed
    Block current;
    Placement placement;
    ALLEGRO_TRANSFORM saved; // the screen's transformation before begin()
    ALLEGRO_BITMAP* screen;  // the target begin() found, drawn on again by end()
    Mode mode;
};

// FontCells: the cell of each of the pack's bitmap fonts (pixels). Every glyph sits in a cell
// of its font's size, so the fonts are monospaced and a line is a cell high; the menu's, the
// shop's and the panel's pictures are painted for these lines.
#pragma once

class FontCells {
  public:
    struct Cell {
        int width;
        int height;
    };
    static constexpr Cell ENGINE = {9, 16}; // font.tga, the engine's own: the debug read-out
    static constexpr Cell MENU = {12, 24};
    static constexpr Cell TINY = {9, 15};
    static constexpr Cell PANEL = {9, 20};
};

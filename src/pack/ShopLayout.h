// ShopLayout: the places of the shop's picture (shop.png) that the game writes into: the
// catalogue's cells, the inventory's entries, the exit and the message line (screen pixels,
// y down). The picture paints a plate, a well or a band under each; the panel covers the rest.
#pragma once

#include "pack/Catalogue.h"
#include "pack/FontCells.h"

class ShopLayout {
  public:
    // The message line runs along the screen's top, above the first row's plates.
    static constexpr int MESSAGE_X = 2;
    static constexpr int MESSAGE_Y = 1;
    static constexpr int PLATE_TOP = 20; // every plate starts this far into its cell

    // The catalogue: one cell per weapon, then one per item, COLUMNS to a row from the top left.
    static constexpr int COLUMNS = 4;
    static constexpr int CELLS = Catalogue::WEAPONS + Catalogue::ITEMS;
    static constexpr int CELL_WIDTH = 256;
    static constexpr int CELL_HEIGHT = 122;
    // Within a cell: the name (panel font), the icon with FIGURE_LINES lines beside it, the rest
    // of CELL_LINES below it (tiny font), then the price line, which the cursor marks.
    static constexpr int NAME_X = 3;
    static constexpr int NAME_Y = 22;
    static constexpr int ICON_X = 4;
    static constexpr int ICON_Y = 41;
    static constexpr int FIGURES_X = 47;
    static constexpr int TEXT_X = 3;
    static constexpr int FIGURE_LINES = 3;
    static constexpr int CELL_LINES = 5;
    static constexpr int PRICE_Y = 116;
    static constexpr int CURSOR_X = 4;
    static_assert(ICON_Y + CELL_LINES * FontCells::TINY.height == PRICE_Y,
                  "a cell's price line follows its last tiny line");

    // The inventory: a plate under the grid from its second column, one entry of ENTRY_WIDTH
    // pixels per stored weapon: its name, its icon and three choices below.
    static constexpr int INVENTORY_X = 256;
    static constexpr int INVENTORY_Y = 504;
    static constexpr int INVENTORY_TITLE_X = 257;
    static constexpr int INVENTORY_TITLE_Y = 507;
    static constexpr int ENTRIES = 4;
    static constexpr int ENTRY_WIDTH = 190;
    static constexpr int ENTRY_TEXT_X = 259; // the first entry's; the next ones ENTRY_WIDTH further
    static constexpr int ENTRY_NAME_Y = 527;
    static constexpr int ENTRY_ICON_X = 260;
    static constexpr int ENTRY_ICON_Y = 545;
    static constexpr int ENTRY_CHOICES_Y = 590;
    static constexpr int ENTRY_CURSOR_X = 260;

    // The exit, on a plate of its own left of the inventory.
    static constexpr int EXIT_X = 3;
    static constexpr int EXIT_Y = 639;
    static constexpr int EXIT_CURSOR_X = 4;

    static constexpr int cellX(int cell) { return cell % COLUMNS * CELL_WIDTH; }
    static constexpr int cellY(int cell) { return cell / COLUMNS * CELL_HEIGHT; }
};

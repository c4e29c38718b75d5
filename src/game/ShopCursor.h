// ShopCursor: the places the shop's cursor can hold and how the four arrow keys move it between
// them, as one table of moves (zone, key, condition, target), and the place its sprite shows in
// the frame. Owns nothing and knows nothing of the game: the shop hands it the frame's keys and
// the number of weapons stored, and draws the place it reports.
#pragma once

#include "pack/Catalogue.h"
#include "pack/ShopLayout.h"

class ShopCursor {
  public:
    // The places, in one numbering: the catalogue's cells (weapons 0..6, items 7..16), three
    // choices per stored weapon from FIRST_CHOICE on, then the exit.
    static constexpr int FIRST_ITEM_CELL = Catalogue::WEAPONS;
    static constexpr int LAST_CELL = FIRST_ITEM_CELL + Catalogue::ITEMS - 1;
    static constexpr int FIRST_CHOICE = LAST_CELL + 1;
    static constexpr int CHOICES_PER_ENTRY = 3;
    static constexpr int CHOICE_SELL = 2; // choices 0 and 1 mount the weapon on cannon 0 or 1
    // The cells lie in a grid of four columns; its last row holds the last cell alone, and the
    // cells with none below them (13..15) lie above the inventory.
    static constexpr int COLUMNS = ShopLayout::COLUMNS;
    static_assert(LAST_CELL % COLUMNS == 0, "the moves take the last cell alone on its row");
    static constexpr int LAST_ROW_FIRST_CELL = LAST_CELL - COLUMNS + 1;

    // The zones, tested in this order in every frame.
    enum Zone { GRID, INVENTORY, EXIT, ZONES };
    enum Key { UP, DOWN, LEFT, RIGHT, KEYS };

    // One row of the table: in `zone`, when `key` went down and `applies` holds for the cursor
    // as it stands, the cursor goes to `to`. A move that `clears` takes every key of the frame
    // with it, the confirm included, so no later row of the frame sees one.
    struct Move {
        Zone zone;
        Key key;
        bool (*applies)(int cursor, int stored);
        int (*to)(int cursor, int stored);
        bool clears;
    };
    static const Move MOVES[];

    // Where the sprite stands: a cell, an inventory choice (counted from the first entry's
    // first choice) or the exit (index 0).
    struct Shown {
        Zone zone;
        int index;
    };
    // What one frame's keys did: the new cursor, whether the keys were taken, the sprite's place.
    struct Step {
        int cursor;
        bool cleared;
        Shown shown;
    };

    // The exit's place with `stored` weapons (0..4) in the inventory.
    static int exitPlace(int stored);
    static Zone zoneOf(int cursor, int stored);
    // One frame: each zone in turn, when the cursor stands in it as the zones before left it,
    // tries its rows in the table's order. A cell shows where the grid's rows left the cursor;
    // an inventory choice shows where the cursor stood as its zone began (the move shows in
    // the next frame); the exit shows itself.
    static Step step(int cursor, int stored, const bool (&down)[KEYS]);

  private:
    static bool runRows(Zone zone, int& cursor, int stored, bool (&keys)[KEYS]);
};

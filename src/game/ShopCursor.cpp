#include "game/ShopCursor.h"

namespace {

using SC = ShopCursor;

// The choice of the inventory that the cursor stands on, counted from the first entry's first.
int choiceOf(int cursor) {
    return cursor - SC::FIRST_CHOICE;
}
int lastChoice(int stored) {
    return SC::CHOICES_PER_ENTRY * stored - 1;
}

} // namespace

// Within a zone the rows are tried in this order; the conditions of a zone's rows for one key
// exclude each other, so one key moves the cursor at most once in a zone.
const ShopCursor::Move ShopCursor::MOVES[] = {
    // The grid: down from the last cell always leads to the exit, even past a full inventory;
    // down from the three cells above the inventory enters it only when it holds something.
    {GRID, DOWN, [](int c, int) { return c == LAST_CELL; }, [](int, int n) { return exitPlace(n); }, true},
    {GRID, RIGHT, [](int c, int n) { return c == LAST_CELL && n > 0; }, [](int, int) { return FIRST_CHOICE; },
     true},
    {GRID, DOWN, [](int c, int n) { return c >= LAST_ROW_FIRST_CELL && c < LAST_CELL && n > 0; },
     [](int, int) { return FIRST_CHOICE; }, true},
    {GRID, UP, [](int c, int) { return c >= COLUMNS; }, [](int c, int) { return c - COLUMNS; }, false},
    {GRID, DOWN, [](int c, int) { return c < LAST_ROW_FIRST_CELL; }, [](int c, int) { return c + COLUMNS; },
     false},
    {GRID, LEFT, [](int c, int) { return c > 0 && c % COLUMNS != 0; }, [](int c, int) { return c - 1; },
     false},
    {GRID, RIGHT, [](int c, int) { return c < LAST_CELL && c % COLUMNS != COLUMNS - 1; },
     [](int c, int) { return c + 1; }, false},

    // The inventory: left from the first entry leads to the exit; up from an entry's first
    // choice to the cell above it (entries 0 and 1 to cell 13, entry 2 to 14, entry 3 to 15).
    {INVENTORY, LEFT, [](int c, int) { return choiceOf(c) < CHOICES_PER_ENTRY; },
     [](int, int n) { return exitPlace(n); }, true},
    {INVENTORY, UP, [](int c, int) { return choiceOf(c) % CHOICES_PER_ENTRY == 0; },
     [](int c, int) { return LAST_ROW_FIRST_CELL + choiceOf(c) / (CHOICES_PER_ENTRY + 1); }, true},
    {INVENTORY, UP, [](int c, int) { return choiceOf(c) > 0 && choiceOf(c) % CHOICES_PER_ENTRY != 0; },
     [](int c, int) { return c - 1; }, false},
    {INVENTORY, DOWN, [](int c, int) { return choiceOf(c) % CHOICES_PER_ENTRY != CHOICE_SELL; },
     [](int c, int) { return c + 1; }, false},
    {INVENTORY, LEFT, [](int c, int) { return choiceOf(c) >= CHOICES_PER_ENTRY; },
     [](int c, int) { return c - CHOICES_PER_ENTRY; }, false},
    {INVENTORY, RIGHT, [](int c, int n) { return choiceOf(c) <= lastChoice(n) - CHOICES_PER_ENTRY; },
     [](int c, int) { return c + CHOICES_PER_ENTRY; }, false},

    // The exit: left and down do nothing.
    {EXIT, UP, [](int, int) { return true; }, [](int, int) { return LAST_CELL; }, false},
    {EXIT, RIGHT, [](int, int n) { return n > 0; }, [](int, int) { return FIRST_CHOICE; }, false},
};

int ShopCursor::exitPlace(int stored) {
    return FIRST_CHOICE + CHOICES_PER_ENTRY * stored;
}

// A place past the exit counts as the exit, as the shop's confirm takes it.
ShopCursor::Zone ShopCursor::zoneOf(int cursor, int stored) {
    if (cursor <= LAST_CELL) {
        return GRID;
    }
    return cursor < exitPlace(stored) ? INVENTORY : EXIT;
}

// The rows of `zone`, tried in the table's order on the cursor as the rows before left it.
// True when a move took the keys.
bool ShopCursor::runRows(Zone zone, int& cursor, int stored, bool (&keys)[KEYS]) {
    bool cleared = false;
    for (const Move& move : MOVES) {
        if (move.zone == zone && keys[move.key] && move.applies(cursor, stored)) {
            cursor = move.to(cursor, stored);
            if (move.clears) {
                keys[UP] = keys[DOWN] = keys[LEFT] = keys[RIGHT] = false;
                cleared = true;
            }
        }
    }
    return cleared;
}

ShopCursor::Step ShopCursor::step(int cursor, int stored, const bool (&down)[KEYS]) {
    bool keys[KEYS] = {down[UP], down[DOWN], down[LEFT], down[RIGHT]};
    Step result{cursor, false, {EXIT, 0}};
    for (int zone = GRID; zone < ZONES; ++zone) {
        if (zoneOf(result.cursor, stored) != zone) {
            continue;
        }
        const int start = result.cursor;
        result.cleared = runRows(static_cast<Zone>(zone), result.cursor, stored, keys) || result.cleared;
        const int index = zone == GRID ? result.cursor : zone == INVENTORY ? choiceOf(start) : 0;
        result.shown = {static_cast<Zone>(zone), index};
    }
    return result;
}

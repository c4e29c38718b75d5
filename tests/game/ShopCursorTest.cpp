// The shop's cursor on its own, without a game: where each arrow key leads from each zone,
// which moves take the frame's keys with them, where the sprite stands in the frame, and that
// no key ever leads off the places.
#include "game/ShopCursor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SC = ShopCursor;

SC::Step press(int cursor, int stored, int key) {
    bool down[SC::KEYS] = {};
    if (key >= 0) {
        down[key] = true;
    }
    return SC::step(cursor, stored, down);
}

constexpr int NONE = -1; // no key in the frame

} // namespace

TEST(ShopCursorMoves, LeadClearAndShowThePlace) {
    const struct {
        const char* name;
        int stored;
        int from;
        int key;
        int to;
        bool cleared;
        SC::Zone shownZone;
        int shownIndex;
    } cases[] = {
        {"no key: a cell shows itself", 0, 5, NONE, 5, false, SC::GRID, 5},
        {"no key: a choice shows itself", 2, 22, NONE, 22, false, SC::INVENTORY, 5},
        {"no key: the exit shows itself", 2, 23, NONE, 23, false, SC::EXIT, 0},
        {"within the grid the new cell shows at once", 0, 9, SC::UP, 5, false, SC::GRID, 5},
        {"right along a row", 0, 5, SC::RIGHT, 6, false, SC::GRID, 6},
        {"down from 12 to the lone cell 16", 0, 12, SC::DOWN, 16, false, SC::GRID, 16},
        {"down from 16 to the exit, which shows", 4, 16, SC::DOWN, 29, true, SC::EXIT, 0},
        {"right from 16 into the inventory", 1, 16, SC::RIGHT, 17, true, SC::INVENTORY, 0},
        {"down from 14 into the inventory", 2, 14, SC::DOWN, 17, true, SC::INVENTORY, 0},
        {"down from 14 without inventory stays", 0, 14, SC::DOWN, 14, false, SC::GRID, 14},
        {"within the inventory the old choice shows", 2, 21, SC::DOWN, 22, false, SC::INVENTORY, 4},
        {"left to the entry before", 3, 25, SC::LEFT, 22, false, SC::INVENTORY, 8},
        {"right to the entry after", 3, 19, SC::RIGHT, 22, false, SC::INVENTORY, 2},
        {"up to the grid: the choice still shows", 3, 23, SC::UP, 14, true, SC::INVENTORY, 6},
        {"up from entry 3 to cell 15", 4, 26, SC::UP, 15, true, SC::INVENTORY, 9},
        {"left from the first entry to the exit, which shows", 2, 18, SC::LEFT, 23, true, SC::EXIT, 0},
        {"up from the exit: the exit still shows", 2, 23, SC::UP, 16, false, SC::EXIT, 0},
        {"right from the exit into the inventory", 2, 23, SC::RIGHT, 17, false, SC::EXIT, 0},
        {"right from the exit without inventory stays", 0, 17, SC::RIGHT, 17, false, SC::EXIT, 0},
        {"a place past the exit counts as the exit", 0, 20, SC::UP, 16, false, SC::EXIT, 0},
    };
    for (const auto& c : cases) {
        const SC::Step step = press(c.from, c.stored, c.key);
        EXPECT_EQ(step.cursor, c.to) << c.name;
        EXPECT_EQ(step.cleared, c.cleared) << c.name;
        EXPECT_EQ(step.shown.zone, c.shownZone) << c.name;
        EXPECT_EQ(step.shown.index, c.shownIndex) << c.name;
    }
}

// Every place of every inventory size under every key: the cursor stays on a place of the
// shop, a move out of the grid or the inventory takes the frame's keys (so the confirm of that
// frame acts on nothing), and a move within a zone leaves them. The exit, tested last in the
// frame, takes none: nothing is tested after it.
TEST(ShopCursorMoves, EveryKeyFromEveryPlaceStaysOnThePlaces) {
    for (int stored = 0; stored <= 4; ++stored) {
        const int exit = SC::exitPlace(stored);
        for (int from = 0; from <= exit; ++from) {
            for (int key = 0; key < SC::KEYS; ++key) {
                const SC::Step step = press(from, stored, key);
                const SC::Zone before = SC::zoneOf(from, stored);
                const SC::Zone after = SC::zoneOf(step.cursor, stored);
                const std::string name = "from " + std::to_string(from) + " with " + std::to_string(stored) +
                                         " stored, key " + std::to_string(key);
                ASSERT_GE(step.cursor, 0) << name;
                ASSERT_LE(step.cursor, exit) << name;
                EXPECT_EQ(step.cleared, before != SC::EXIT && after != before) << name;
                const bool mayShow = step.shown.zone == after || step.shown.zone == before;
                EXPECT_TRUE(mayShow) << name << ": the sprite shows a zone the cursor never stood in";
            }
        }
    }
}

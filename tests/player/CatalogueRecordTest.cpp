// The catalogue records on their own: item prices, purchases, the text slot shown per
// purchase state and the percentage read-out; weapon resale prices and text lines.
#include "player/Item.h"
#include "player/Weapon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An item with every slot holding its own number, so a read-out names the slot it came from.
Item numberedItem(int maxClicks) {
    // The limit is set by the caller because it decides at which number of purchases the item
    // counts as fully upgraded, and so which slots are shown.
    Item item("TEST", 1000, 0);
    item.setMaxClicks(maxClicks);
    for (int slot = 0; slot < Item::DESCRIPTION_SLOTS; ++slot) {
        item.setDescription(slot, "slot" + std::to_string(slot));
    }
    return item;
}

} // namespace

// Half the base price is truncated first and then multiplied by the purchases: 1001 gives 500, so
// two purchases cost 1001 + 2 x 500 = 2001, not 2002. For a base of 1 the half is 0 and the price
// stands still.
TEST(ItemPrice, RisesByHalfTheBasePricePerPurchase) {
    struct Case {
        const char* name;
        int baseCost;
        int clicks;
        int expected;
    };
    const Case cases[] = {
        {"not-bought", 500, 0, 500},       {"bought-once", 500, 1, 750},
        {"ten-purchases", 500, 10, 3000},  {"odd-base-half-truncated", 1001, 2, 2001},
        {"base-one-never-rises", 1, 5, 1},
    };
    for (const Case& c : cases) {
        Item item("TEST", c.baseCost, 0);
        item.setClicks(c.clicks);
        EXPECT_EQ(item.getCost(), c.expected) << c.name;
    }
}

TEST(ItemPurchases, StopOneAboveTheUpgradesAllowed) {
    // The first purchase buys the item and the rest are upgrades, so a limit of 0 still allows one
    // click and a limit of 10 allows 11. Both sides of the default of 10 are tried, to show that
    // the set limit counts.
    for (int maxClicks : {0, 2, 9, 10, 11}) {
        Item item("TEST", 100, 0);
        item.setMaxClicks(maxClicks);
        for (int i = 0; i < maxClicks + 1; ++i) {
            item.click();
            EXPECT_EQ(item.getClicks(), i + 1) << "maxClicks " << maxClicks;
        }
        // Two clicks past the limit must change nothing.
        item.click();
        item.click();
        EXPECT_EQ(item.getClicks(), maxClicks + 1) << "maxClicks " << maxClicks;
    }
}

TEST(ItemPurchases, ResetForgetsPurchasesAndSettings) {
    Item item = numberedItem(2);
    item.setClicks(3);
    item.setPercentage(50);
    item.setEnablePercentage(false);
    item.reset();
    EXPECT_EQ(item.getClicks(), 0);
    EXPECT_EQ(item.getMaxClicks(), 10);
    EXPECT_EQ(item.getCost(), 1000);
    for (int slot = 0; slot < Item::DESCRIPTION_SLOTS; ++slot) {
        EXPECT_EQ(item.getDescription(slot), "") << "slot " << slot;
    }
    // The read-out is empty with no purchases, so one is set to make it visible. "10%" then proves
    // both settings were restored: 50 would read "50%", and a switched-off read-out would be
    // empty.
    item.setClicks(1);
    EXPECT_EQ(item.getPercentageString(), "10%");
}

TEST(ItemDescription, ShowsTheGroupOfThePurchaseState) {
    struct Case {
        const char* name;
        int clicks;
        const char* lines[5]; // lines 0, 1, 2, 9, 10
    };
    const Case cases[] = {
        {"not-bought", 0, {"slot0", "slot1", "slot2", "slot9", "slot10"}},
        {"bought-once", 1, {"slot3", "slot4", "slot5", "slot9", "slot10"}},
        {"last-upgrade-left", 4, {"slot3", "slot4", "slot5", "slot9", "slot10"}},
        {"fully-upgraded", 5, {"slot6", "slot7", "slot8", "slot9", "slot10"}},
    };
    const int asked[5] = {0, 1, 2, 9, 10};
    for (const Case& c : cases) {
        Item item = numberedItem(4);
        item.setClicks(c.clicks);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(item.getDescription(asked[k]), c.lines[k]) << c.name << " line " << asked[k];
        }
    }
}

TEST(ItemDescription, IndexesNamingNoSlotReadEmpty) {
    Item item = numberedItem(4);
    EXPECT_EQ(item.getDescription(-1), "");
    EXPECT_EQ(item.getDescription(11), "");
    item.setClicks(5);
    // The shift applies to this index too: 5 + 6 = 11, one past the last slot, so the range must
    // be checked after shifting.
    EXPECT_EQ(item.getDescription(5), ""); // would be slot 11
    item.setDescription(11, "outside");
    item.setDescription(-1, "outside");
    // Back to the unshifted state, to see that the two writes outside the range left the last slot
    // alone.
    item.setClicks(0);
    EXPECT_EQ(item.getDescription(10), "slot10");
}

// The figure is purchases times percentage: 3 x 10 gives "30%" and 10 x 50 gives "500%", with no
// cap at 100. No limit is set, so the default of 10 holds: 10 purchases still leave one upgrade,
// while 11 are the full number and show nothing.
TEST(ItemPercentage, ShownOnlyWhileBoughtAndUpgradable) {
    struct Case {
        const char* name;
        int clicks;
        int percentage;
        bool enabled;
        const char* expected;
    };
    const Case cases[] = {
        {"not-bought", 0, 10, true, ""},      {"three-at-ten", 3, 10, true, "30%"},
        {"first-at-eight", 1, 8, true, "8%"}, {"last-upgrade", 10, 50, true, "500%"},
        {"fully-upgraded", 11, 10, true, ""}, {"switched-off", 3, 10, false, ""},
    };
    for (const Case& c : cases) {
        Item item("TEST", 100, 0);
        item.setClicks(c.clicks);
        item.setPercentage(c.percentage);
        item.setEnablePercentage(c.enabled);
        EXPECT_EQ(item.getPercentageString(), c.expected) << c.name;
    }
}

// Integer division by 5 drops the remainder: 499 gives 99, and a cost of 4 gives 0.
TEST(WeaponRecord, SellsForAFifthDroppingTheRemainder) {
    struct Case {
        int cost;
        int sell;
    };
    for (const Case& c : {Case{500, 100}, Case{499, 99}, Case{4, 0}, Case{15000, 3000}}) {
        Weapon weapon("TEST", c.cost, 100, 0, 1, 1.0f, 0);
        EXPECT_EQ(weapon.getSell(), c.sell) << "cost " << c.cost;
    }
}

TEST(WeaponRecord, ResetEmptiesBothTextLines) {
    Weapon weapon("TEST", 500, 100, 0, 1, 1.0f, 0);
    weapon.setDescription(0, "FIRST");
    weapon.setDescription(1, "SECOND");
    // There are only two lines, 0 and 1. Writing a third is ignored, and reading it gives an empty
    // text.
    weapon.setDescription(2, "NOWHERE");
    EXPECT_EQ(weapon.getDescription(1), "SECOND");
    EXPECT_EQ(weapon.getDescription(2), "");
    weapon.reset();
    EXPECT_EQ(weapon.getDescription(0), "");
    EXPECT_EQ(weapon.getDescription(1), "");
}

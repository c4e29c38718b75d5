// The missiles' target chooser on plain armed objects: the favourite first while it flies, else
// the nearest candidate that flies, measured from the missile; ties go to the candidate added
// first.
#include "CombatFixture.h"

#include "combat/MissileTargetChooser.h"
#include "combat/Object.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// The state of one craft in a case: where it is, and whether it flies, is disabled or is a
// falling wreck (enabled, hull 0).
enum Condition { FLIES, DISABLED, WRECK };
struct Place {
    float x;
    float y;
    Condition condition;
};

std::unique_ptr<Object> craftAt(const Place& place) {
    QV_Sprite* sheet = CombatFixture::sheet();
    auto craft = std::make_unique<Object>("", CombatFixture::display(), sheet, sheet, sheet, sheet, sheet, 1,
                                          3, QV_Sprite::HitMode::HIT_ROTATED);
    craft->setEnable(place.condition != DISABLED);
    craft->setHealth(place.condition == WRECK ? 0 : 10);
    craft->setX(place.x);
    craft->setY(place.y);
    return craft;
}
} // namespace

TEST(MissileTargetChooser, Choice) {
    // Craft 0 is the favourite when a case has one; the others are candidates, added in order.
    // The missile is at (500, 300).
    constexpr int NONE = -1;
    struct Case {
        const char* name;
        bool favourite;
        std::vector<Place> craft;
        int expected;
    };
    const std::vector<Case> cases = {
        {"the favourite while it flies, though farther", true, {{3000, 0, FLIES}, {510, 300, FLIES}}, 0},
        {"the favourite disabled: the nearest candidate",
         true,
         {{500, 300, DISABLED}, {900, 300, FLIES}, {600, 300, FLIES}},
         2},
        {"the favourite a wreck: the nearest candidate", true, {{500, 300, WRECK}, {700, 300, FLIES}}, 1},
        {"no favourite: the nearest candidate", false, {{900, 300, FLIES}, {520, 310, FLIES}}, 1},
        {"nearer wrecks and disabled craft are passed over",
         false,
         {{505, 300, WRECK}, {500, 305, DISABLED}, {2000, 2000, FLIES}},
         2},
        {"measured from the missile, not from the world's corner",
         false,
         {{0, 0, FLIES}, {560, 330, FLIES}},
         1},
        {"the same distance: the candidate added first", false, {{530, 340, FLIES}, {470, 260, FLIES}}, 0},
        {"the same distance, places swapped: still the first",
         false,
         {{470, 260, FLIES}, {530, 340, FLIES}},
         0},
        {"nothing flies: none", true, {{500, 300, WRECK}, {500, 300, DISABLED}}, NONE},
        {"nothing listed: none", false, {}, NONE},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<Object>> craft;
        MissileTargetChooser chooser;
        for (size_t i = 0; i < c.craft.size(); ++i) {
            craft.push_back(craftAt(c.craft[i]));
            if (i == 0 && c.favourite) {
                chooser.setFavouriteP(craft[0].get());
            } else {
                chooser.addCandidate(craft[i].get());
            }
        }
        Object* expected = c.expected == NONE ? nullptr : craft[c.expected].get();
        EXPECT_EQ(chooser.choose(500, 300), expected) << c.name;
    }
}

// Shields frame by frame: the hit flash turned towards the impact, the collapse, the recharge.
#include "CombatFixture.h"

#include "combat/Bullet.h"
#include "combat/Shield.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// A bullet that is never fired, only placed and given damage, which is what a shield's hit needs.
// It owns the bullet, so it must stay alive across each hit that borrows the pointer; one strike
// may be used for several hits.
struct Strike {
    std::unique_ptr<Bullet> bullet;
    Strike(float x, float y, int damage)
        : bullet(std::make_unique<Bullet>("", CombatFixture::display(), CombatFixture::sheet())) {
        bullet->setX(x);
        bullet->setY(y);
        bullet->setDamage(damage);
    }
};

// Activated as an owner does it: health set, enabled, at (200, 200).
std::unique_ptr<Shield> activeShield(int health) {
    auto shield = std::make_unique<Shield>("", CombatFixture::display(), CombatFixture::sheet(),
                                           QV_Sprite::HitMode::HIT_FIRST_FRAME);
    // No maximum or recharge is set here, so the tests about recharging have to add both
    // themselves.
    shield->setHealth(health);
    shield->setEnable(true);
    shield->setX(200);
    shield->setY(200);
    return shield;
}

void runTimes(Shield& shield, int runs) {
    for (int i = 0; i < runs; ++i) {
        shield.run();
    }
}
} // namespace

TEST(ShieldFlash, TurnsTowardsTheImpact) {
    const struct {
        const char* name;
        float x;
        float y;
        // Degrees from the shield's centre at (200, 200) to the bullet. Screen y grows downward,
        // so below is +90. The angle runs from -90 above to +180 on the left, so 270 or -180 would
        // fail although they point the same way.
        float angle;
    } cases[] = {
        {"right", 210, 200, 0},
        {"below", 200, 210, 90},
        {"above", 200, 190, -90},
        {"left", 190, 200, 180},
    };
    for (const auto& c : cases) {
        auto shield = activeShield(50);
        Strike strike(c.x, c.y, 1);
        shield->hit(strike.bullet.get());
        EXPECT_FLOAT_EQ(shield->getAngle(), c.angle) << c.name;
        EXPECT_EQ(shield->getHealth(), 49) << c.name;
    }
}

TEST(ShieldFlash, FadesOverTwentyFiveFramesAndAStrikeRestartsIt) {
    auto shield = activeShield(50);
    Strike strike(210, 200, 1);
    shield->hit(strike.bullet.get());
    EXPECT_EQ(shield->getAction(), Shield::Action::SHIELD_HIT);
    // The hit only records the state; this run sets the opacity to 250 and takes off the first 10.
    shield->run();
    EXPECT_EQ(shield->getAction(), Shield::Action::FADE_OUT);
    EXPECT_EQ(shield->getAlpha(), 240) << "starts at 250 and fades in the same run";
    EXPECT_EQ(shield->getCurrentFrame(), 3);
    runTimes(*shield, 10);
    EXPECT_EQ(shield->getAlpha(), 140);
    shield->hit(strike.bullet.get());
    shield->run();
    EXPECT_EQ(shield->getAlpha(), 240) << "restarted";
    // One run after the restart left 240, and 23 more bring it to 10, still fading. The next run
    // reaches 0 and ends the flash, 1 + 23 + 1 = 25 runs after the strike.
    runTimes(*shield, 23);
    EXPECT_EQ(shield->getAction(), Shield::Action::FADE_OUT);
    shield->run();
    EXPECT_EQ(shield->getAction(), Shield::Action::NONE) << "25 runs after the strike";
    EXPECT_EQ(shield->getAlpha(), 0);
    // The flash ends a run before the idle frame returns, so the frame has to be read after one
    // more run.
    shield->run();
    EXPECT_EQ(shield->getCurrentFrame(), 1);
    EXPECT_TRUE(shield->getEnable());
}

TEST(ShieldCollapse, AStrikeToZeroOrBelowCollapsesOverSixtyThreeFrames) {
    const struct {
        const char* name;
        int damage;
    } cases[] = {
        {"exactly to 0", 5},
        {"below 0", 9},
    };
    for (const auto& c : cases) {
        auto shield = activeShield(5);
        // With a maximum and recharging switched on beforehand, the check at the end has a
        // recharge that could have gone on.
        shield->setMaxHealth(5);
        shield->setRechargeEnable(true);
        Strike strike(210, 200, c.damage);
        shield->hit(strike.bullet.get());
        EXPECT_EQ(shield->getHealth(), 0) << c.name;
        EXPECT_EQ(shield->getAction(), Shield::Action::SHIELD_COLLAPSE) << c.name;
        // Unlike the flash, the collapse sets its opacity within the hit, before any run. It then
        // loses 4 a run: 252 - 62 x 4 = 4, and run 63 reaches 0.
        EXPECT_EQ(shield->getAlpha(), 252) << c.name;
        runTimes(*shield, 62);
        EXPECT_TRUE(shield->getEnable()) << c.name;
        // The shield still counts as enabled and not down while it collapses; both change together
        // on the last run.
        EXPECT_FALSE(shield->getDown()) << c.name;
        EXPECT_EQ(shield->getAlpha(), 4) << c.name;
        EXPECT_LT(shield->getScaleX(), 0) << c.name << ": the tail is mirrored";
        shield->run();
        EXPECT_FALSE(shield->getEnable()) << c.name;
        EXPECT_TRUE(shield->getDown()) << c.name;
        EXPECT_EQ(shield->getAction(), Shield::Action::NONE) << c.name;
        // The scale has passed below zero by now, so the last run must put it back to 1, or a
        // shield enabled again would be drawn mirrored.
        EXPECT_EQ(shield->getScaleX(), 1.0f) << c.name;
        EXPECT_EQ(shield->getScaleY(), 1.0f) << c.name;
        // Disabled shields do not recharge at all, so it is enabled again before the wait. The
        // 7200 runs are two steps of the default 3600.
        shield->setEnable(true);
        runTimes(*shield, 7200);
        EXPECT_EQ(shield->getHealth(), 0) << c.name << ": the collapse switched the recharge off";
    }
}

TEST(ShieldCollapse, OnlyAResetClearsDown) {
    auto shield = activeShield(1);
    Strike strike(210, 200, 1);
    shield->hit(strike.bullet.get());
    runTimes(*shield, 63);
    ASSERT_TRUE(shield->getDown());
    // Giving the shield health and enabling it leaves the down mark standing. The reset clears the
    // mark but also the health and the enabled state, so an owner reviving a shield has to reset
    // it first and set those two afterwards.
    shield->setHealth(10);
    shield->setEnable(true);
    runTimes(*shield, 5);
    EXPECT_TRUE(shield->getDown());
    shield->reset();
    EXPECT_FALSE(shield->getDown());
    EXPECT_FALSE(shield->getEnable());
    EXPECT_EQ(shield->getHealth(), 0);
}

TEST(ShieldRecharge, TenPointsTakeTenMinutesAtOnePointAMinute) {
    auto shield = activeShield(190);
    shield->setMaxHealth(200);
    shield->setRechargeEnable(true);
    ASSERT_EQ(shield->getRechargeStep(), 3600) << "one point a minute at 60 frames a second";
    // One run short of ten full steps: 35,999 runs complete only nine, so the health is 199 and
    // the next run adds the tenth point.
    runTimes(*shield, 10 * 3600 - 1);
    EXPECT_EQ(shield->getHealth(), 199);
    shield->run();
    EXPECT_EQ(shield->getHealth(), 200);
    runTimes(*shield, 3600);
    EXPECT_EQ(shield->getHealth(), 200) << "never above the maximum";
}

// The wait in progress acts as the smaller of what is left and the new step. Shortened after 30 of
// 3600 runs, the 3570 left become 10, so the points come at 40 and 50. Lengthened after 30 of 100
// runs, the 70 left stand, so the first point comes at 100 and only the second waits the full
// 1000, until 1100.
TEST(ShieldRecharge, AShorterStepTakesEffectAtOnceALongerOneAfterTheNextPoint) {
    const struct {
        const char* name;
        int step; // from activation
        int runsBeforeChange;
        int changedStep;
        int firstPoint; // runs from activation
        int secondPoint;
    } cases[] = {
        {"shortened from a minute to 10 frames", 3600, 30, 10, 40, 50},
        {"lengthened from 100 to 1000 frames", 100, 30, 1000, 100, 1100},
    };
    for (const auto& c : cases) {
        auto shield = activeShield(10);
        shield->setMaxHealth(100);
        shield->setRechargeEnable(true);
        shield->setRechargeStep(c.step);
        int first = 0;
        int second = 0;
        for (int run = 1; second == 0 && run <= 5000; ++run) {
            // The change is made ahead of this run, so exactly runsBeforeChange runs have used the
            // old step.
            if (run == c.runsBeforeChange + 1) {
                shield->setRechargeStep(c.changedStep);
            }
            shield->run();
            // The health stays at 11 for many runs, so only the first of them is recorded. A point
            // that never arrives leaves a 0, which matches no expected run.
            if (first == 0 && shield->getHealth() == 11) {
                first = run;
            }
            if (shield->getHealth() == 12) {
                second = run;
            }
        }
        EXPECT_EQ(first, c.firstPoint) << c.name;
        EXPECT_EQ(second, c.secondPoint) << c.name;
    }
}

TEST(ShieldRecharge, AnEmptyOrDisabledShieldNeverRecharges) {
    auto empty = activeShield(0);
    empty->setMaxHealth(10);
    empty->setRechargeEnable(true);
    empty->setRechargeStep(2);
    // Twenty runs at a step of 2 are time enough for ten points, so a health of 0 means that an
    // empty shield gains none even while enabled.
    runTimes(*empty, 20);
    EXPECT_EQ(empty->getHealth(), 0);

    auto disabled = activeShield(5);
    disabled->setMaxHealth(10);
    disabled->setRechargeEnable(true);
    disabled->setRechargeStep(2);
    // Disabled only after the recharge is set up, so this alone holds the health at 5, which is
    // kept and not cleared.
    disabled->setEnable(false);
    runTimes(*disabled, 20);
    EXPECT_EQ(disabled->getHealth(), 5);
}

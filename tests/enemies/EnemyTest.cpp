// The four enemy kinds: their start values, where they enter, the attack and break-away
// cycle and its steering, random fire, the base's bullets and missiles against shield and
// hull, kills, the falling wreck and the drawing of the scanner bars.
#include "../player/CraftFixture.h"
#include "../player/TestPlayer.h"
#include "ImageFixture.h"
#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/Missile.h"
#include "combat/MissileLauncher.h"
#include "combat/Shield.h"
#include "pack/Catalogue.h"

#include "QV_Display.h"
#include "QV_Util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Each kind's numbers as the game's design gives them, and the first craft of its pool.
struct Kind {
    const char* name;
    // Points into the fixture's pool, which owns the craft; copies of a Kind share one craft and
    // whatever state a test left in it.
    Enemy* craft;
    // The hull at 100 percent toughness; setToughness scales it at the next reset or restart.
    int health;
    // What activateShield(true) gives. After a reset or restart alone the shield is off and its
    // health reads 0.
    int shieldHealth;
    // Paid for each bullet that strikes in the killing frame, so one kill can pay it twice.
    int killScore;
    // True: the cannon points at the base itself, not at the attack point above it. False: it
    // follows the craft's own heading.
    bool aimsAtBase;
    float attackHeight; // the attack point lies this far above the base
    float breakAway;    // attack run -> break-away within this distance
    float reattack;     // break-away -> attack run within this distance
    bool hitByMissiles;
    bool hullSound;
    // Frames count from 1, so this is also the length of the animation cycle: with 3 the craft
    // shows 1, 2, 3, 1 and so on.
    int lastFrame;
    int bulletDamage;
    int reloadTime;
    int bulletLife;
    // The length of the bullet's speed vector, whatever way the cannon points.
    float power;
};

// Builds the table anew on each call, but the craft behind it are the same ones every time. A test
// that changes a craft therefore has to restart it, start a new wave or undo the change before
// relying on these numbers.
std::vector<Kind> kinds() {
    CraftFixture& f = CraftFixture::get();
    return {
        {"hunter", f.hunters[0], 8, 4, 100, false, 0, 250, 200, false, true, 2, 1, 100, 140, 5.5f},
        {"bandit", f.bandits[0], 20, 8, 200, true, 400, 300, 100, true, false, 3, 1, 25, 160, 9.0f},
        {"cruiser", f.cruisers[0], 60, 25, 200, true, 400, 300, 100, true, false, 3, 6, 100, 160, 8.0f},
        {"armadillo", f.armadillos[0], 25, 10, 200, false, 0, 300, 100, true, false, 3, 2, 60, 160, 8.0f},
    };
}

} // namespace

// The tests share one fixture and its craft, so each starts from a new wave. The helpers put a
// craft and a bullet at chosen places, after which a single run() decides steering, fire and
// collisions.
class EnemyCraft : public testing::Test {
  protected:
    void SetUp() override { fixture.newWave(11); }

    // Enabled and standing still at (x, y), on its attack run after one frame.
    void launchAt(Enemy* craft, float x, float y) {
        // The order matters: restart() picks a random entry point and leaves the action at NONE,
        // the first run() turns that into ATTACK_RUN and sets the target to the attack point, and
        // only then is the craft placed, which discards the movement of that frame.
        craft->restart(true);
        craft->run();
        placeAt(craft, x, y);
    }
    // Sets position and speed only. Action, target and acceleration stay as the last run() left
    // them, so a test can move a craft in the middle of its cycle.
    static void placeAt(Enemy* craft, float x, float y) {
        craft->setX(x);
        craft->setY(y);
        craft->setSpeedX(0);
        craft->setSpeedY(0);
    }
    // One of the base's bullets standing still at (x, y).
    Bullet* baseBulletAt(int cannon, int index, float x, float y, int damage) {
        // Shoots a chosen slot of the pool directly, past the cannon's own shoot(), so that a test
        // decides which cannon and slot the bullet comes from. The bullet still belongs to the
        // cannon.
        Bullet* bullet = fixture.player->getCannon(cannon)->getBulletsP()[index];
        bullet->shoot(x, y, 0, 0, 140, 0, 0, 0, 0, 0, 0);
        bullet->setDamage(damage);
        return bullet;
    }

    CraftFixture& fixture = CraftFixture::get();
};

using EnemyReset = EnemyCraft;
using EnemyRestart = EnemyCraft;
using EnemySteering = EnemyCraft;
using EnemyFire = EnemyCraft;
using EnemyCollisions = EnemyCraft;
using EnemyWreck = EnemyCraft;
using EnemyDraw = EnemyCraft;

TEST_F(EnemyReset, KindStartValuesDisabled) {
    for (const Kind& k : kinds()) {
        Enemy* craft = k.craft;
        // Enable, shield and damage the craft first, so that the checks below show reset() undoing
        // each of these and do not just find values that were there before.
        craft->restart(true);
        craft->activateShield(true);
        craft->setHealth(1);
        craft->reset();
        EXPECT_FALSE(craft->getEnable()) << k.name;
        EXPECT_EQ(craft->getHealth(), k.health) << k.name;
        EXPECT_EQ(craft->getAction(), Enemy::Action::NONE) << k.name;
        EXPECT_FLOAT_EQ(craft->getSpeedX(), -0.05f) << k.name;
        EXPECT_FLOAT_EQ(craft->getSpeedY(), -0.02f) << k.name;
        EXPECT_FLOAT_EQ(craft->getAccelerationX(), 0.0015f) << k.name;
        EXPECT_FLOAT_EQ(craft->getAccelerationY(), -0.00002f) << k.name;
        EXPECT_FLOAT_EQ(craft->getTargetX(), 0) << k.name;
        EXPECT_FLOAT_EQ(craft->getTargetY(), 0) << k.name;
        EXPECT_EQ(craft->getShieldHealth(), 0) << k.name;
        EXPECT_FALSE(craft->getShield()->getEnable()) << k.name;

        Cannon* cannon = craft->getCannon(0);
        EXPECT_EQ(craft->getTotalCannons(), 1) << k.name;
        EXPECT_EQ(cannon->getWeapon(), Catalogue::UNLISTED_WEAPON) << k.name;
        EXPECT_EQ(cannon->getReloadTime(), k.reloadTime) << k.name;
        EXPECT_FALSE(cannon->getEnableTargetting()) << k.name;
        // The bullet's damage, life and power are checked on a bullet really shot. After the reset
        // the first shot lands in slot 0.
        cannon->shoot();
        Bullet* bullet = cannon->getBulletsP()[0];
        EXPECT_EQ(bullet->getDamage(), k.bulletDamage) << k.name;
        EXPECT_EQ(bullet->getLife(), k.bulletLife) << k.name;
        // Only the length of the speed is compared, since the cannon's angle is not what this test
        // fixes.
        EXPECT_NEAR(std::hypot(bullet->getSpeedX(), bullet->getSpeedY()), k.power, 0.01f) << k.name;
    }
}

// The difficulty's toughness, taken at reset: each kind's hull and reload in percent, the
// division truncating.
TEST_F(EnemyReset, ToughnessScalesTheKindsHullAndReload) {
    // Truncation shows where the product is no multiple of 100: the armadillo's hull at 75 percent
    // is 25 * 75 / 100 = 18, not 18.75, and the bandit's reload at 150 percent is 25 * 150 / 100 =
    // 37.
    const struct {
        int hullPercent;
        int reloadPercent;
    } levels[] = {{75, 150}, {100, 100}, {150, 70}};
    for (const auto& level : levels) {
        for (const Kind& k : kinds()) {
            k.craft->setToughness(level.hullPercent, level.reloadPercent);
            k.craft->restart(true);
            // Multiplying before dividing matters in whole numbers: 75 / 100 first would give 0
            // for every kind.
            EXPECT_EQ(k.craft->getHealth(), k.health * level.hullPercent / 100)
                << k.name << level.hullPercent;
            EXPECT_EQ(k.craft->getCannon(0)->getReloadTime(), k.reloadTime * level.reloadPercent / 100)
                << k.name << level.hullPercent;
        }
    }
    // The craft are shared with the other tests, which expect the plain numbers. The reset is
    // needed as well, because toughness takes effect only there.
    for (const Kind& k : kinds()) {
        k.craft->setToughness(100, 100);
        k.craft->reset();
    }
}

TEST_F(EnemyReset, ShieldOnlyWhenTheStageGivesOne) {
    for (const Kind& k : kinds()) {
        k.craft->restart(true);
        k.craft->activateShield(false);
        EXPECT_FALSE(k.craft->getShield()->getEnable()) << k.name;
        EXPECT_EQ(k.craft->getShieldHealth(), 0) << k.name;
        k.craft->activateShield(true);
        EXPECT_TRUE(k.craft->getShield()->getEnable()) << k.name;
        EXPECT_EQ(k.craft->getShieldHealth(), k.shieldHealth) << k.name;
    }
}

TEST_F(EnemyRestart, WithoutFlagTheCraftSitsOutTheWave) {
    for (const Kind& k : kinds()) {
        Enemy* craft = k.craft;
        // Restarted without the flag, the craft must stay disabled, and run() must then leave its
        // position and action alone.
        craft->restart(false);
        const float x = craft->getX();
        const float y = craft->getY();
        for (int i = 0; i < 20; ++i) {
            craft->run();
        }
        EXPECT_FALSE(craft->getEnable()) << k.name;
        EXPECT_FLOAT_EQ(craft->getX(), x) << k.name;
        EXPECT_FLOAT_EQ(craft->getY(), y) << k.name;
        EXPECT_EQ(craft->getAction(), Enemy::Action::NONE) << k.name;
        // Move the craft onto the small canvas. At its resting place outside it, an empty pixel
        // would prove nothing about draw().
        craft->setX(50);
        craft->setY(50);
        ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(100, 100, 0, 0);
        craft->draw();
        const ImageFixture::Pixels drawn = ImageFixture::endCanvas(canvas, fixture.display->getDisplay());
        EXPECT_EQ(drawn.alpha(50, 50), 0) << k.name;
    }
}

TEST_F(EnemyRestart, EntersFarLeftOrRightAndAnimates) {
    for (const Kind& k : kinds()) {
        bool left = false;
        bool right = false;
        // The entry point is random, so one restart can show only one side. If the sides are
        // equally likely, 200 restarts miss one of them with a chance far too small to matter.
        for (int i = 0; i < 200; ++i) {
            k.craft->restart(true);
            const float x = k.craft->getX();
            const float y = k.craft->getY();
            const bool isLeft = x >= -1300 && x <= -300;
            const bool isRight = x >= 2900 && x <= 3900;
            EXPECT_TRUE(isLeft || isRight) << k.name << " x " << x;
            EXPECT_TRUE(y >= 0 && y <= 200) << k.name << " y " << y;
            // Entry points are whole pixels.
            EXPECT_EQ(x, std::floor(x)) << k.name;
            left = left || isLeft;
            right = right || isRight;
        }
        EXPECT_TRUE(left && right) << k.name;
        EXPECT_TRUE(k.craft->getEnable()) << k.name;
        EXPECT_EQ(k.craft->getAction(), Enemy::Action::NONE) << k.name;
        EXPECT_EQ(k.craft->getCurrentFrame(), 1) << k.name;
        // Two full cycles, so that the wrap is seen twice. For a last frame of 3 the runs give 2,
        // 3, 1, 2, 3, 1; for 2 they give 2, 1, 2, 1.
        for (int run = 0; run < 2 * k.lastFrame; ++run) {
            k.craft->run();
            EXPECT_EQ(k.craft->getCurrentFrame(), 1 + (run + 1) % k.lastFrame) << k.name << " run " << run;
        }
    }
}

TEST_F(EnemySteering, AttackAndBreakAwayAlternateByTheKindsDistances) {
    for (const Kind& k : kinds()) {
        Enemy* craft = k.craft;
        craft->restart(true);
        // Far from both the reset target (0, 0) and the attack point, so no distance rule can step
        // in during the first run.
        placeAt(craft, 5000, 5000);
        ASSERT_EQ(craft->getAction(), Enemy::Action::NONE) << k.name;
        craft->run();
        EXPECT_EQ(craft->getAction(), Enemy::Action::ATTACK_RUN) << k.name << ": a fresh craft attacks";
        EXPECT_FLOAT_EQ(craft->getTargetX(), CraftFixture::BASE_X) << k.name;
        EXPECT_FLOAT_EQ(craft->getTargetY(), CraftFixture::BASE_Y - k.attackHeight) << k.name;

        // One pixel beyond the limit, measured from the attack point: 251 for the hunter, 301 for
        // the others. The target is read back from the craft because the first run has just set
        // it.
        placeAt(craft, craft->getTargetX() + k.breakAway + 1, craft->getTargetY());
        craft->run();
        EXPECT_EQ(craft->getAction(), Enemy::Action::ATTACK_RUN)
            << k.name << ": just outside the break-away distance";

        // This is inside the re-attack distance too, 199 for the hunter. The craft must still end
        // the frame breaking away and not flip straight back to the attack.
        placeAt(craft, craft->getTargetX() + k.reattack - 1, craft->getTargetY());
        craft->run();
        EXPECT_EQ(craft->getAction(), Enemy::Action::BREAK_AWAY)
            << k.name << ": an attack run close in breaks away";
        // Begin a fresh cycle, so that the next step tests the break-away limit from an attack run
        // again.
        craft->restart(true);
        placeAt(craft, 5000, 5000);
        craft->run();

        placeAt(craft, craft->getTargetX() + k.breakAway - 1, craft->getTargetY());
        craft->run();
        EXPECT_EQ(craft->getAction(), Enemy::Action::BREAK_AWAY) << k.name;
        EXPECT_FLOAT_EQ(craft->getTargetY(), 0) << k.name << ": breaks away to the top of the world";
        // The break-away point varies from run to run, so only its range is checked: at most 2000
        // to either side of the base.
        EXPECT_LE(std::fabs(craft->getTargetX() - CraftFixture::BASE_X), 2000) << k.name;

        // The target is now the break-away point, and the distances below are measured from there,
        // no longer from the base.
        placeAt(craft, craft->getTargetX() + k.reattack + 1, craft->getTargetY());
        craft->run();
        EXPECT_EQ(craft->getAction(), Enemy::Action::BREAK_AWAY)
            << k.name << ": just outside the re-attack distance";

        placeAt(craft, craft->getTargetX() + k.reattack - 1, craft->getTargetY());
        craft->run();
        EXPECT_EQ(craft->getAction(), Enemy::Action::ATTACK_RUN)
            << k.name << ": attacks again in the same frame";
        // The target is back at the attack point after the same run() that changed the action, so
        // there is no frame in which the craft attacks with the old target.
        EXPECT_FLOAT_EQ(craft->getTargetY(), CraftFixture::BASE_Y - k.attackHeight) << k.name;
    }
}

TEST_F(EnemySteering, HunterDivesTowardsTheBase) {
    Enemy* hunter = fixture.hunters[0];
    launchAt(hunter, 0, 100);
    // launchAt() has stopped the craft; these are the speeds a reset gives it.
    hunter->setSpeedX(-0.05f);
    hunter->setSpeedY(-0.02f);
    hunter->run();
    // d about 1030, c about 0.888, s about -0.460: speeding up to the right, sinking.
    EXPECT_NEAR(hunter->getAccelerationX(), 0.0178f, 1e-4);
    // Vertical speed and acceleration count upwards, against the y coordinate, which grows
    // downwards. A negative value here therefore means sinking, as with a wreck's -0.3.
    EXPECT_NEAR(hunter->getAccelerationY(), -0.0138f, 1e-4);
}

TEST_F(EnemySteering, FirstRunHeadsForTheResetTarget) {
    Enemy* hunter = fixture.hunters[0];
    hunter->restart(true);
    placeAt(hunter, 500, 800); // (0, 0) lies up to the left, the base up to the right
    // The first run steers by the target left from the reset and only afterwards takes the attack
    // point as its target, so the pull is to the left for this one frame. The second run, from the
    // same place, pulls right.
    hunter->run();
    EXPECT_LT(hunter->getAccelerationX(), 0);
    EXPECT_GT(hunter->getAccelerationY(), 0);
    placeAt(hunter, 500, 800);
    hunter->run();
    EXPECT_GT(hunter->getAccelerationX(), 0);
}

TEST_F(EnemySteering, CannonAimsAtTheBaseOrAlongTheHeading) {
    for (const Kind& k : kinds()) {
        Enemy* craft = k.craft;
        launchAt(craft, 300, 100);
        // Equal speeds to the right and upwards give a heading of 45 degrees above the horizontal.
        // Angles grow clockwise on the screen, so the hunter's cannon reads about -45 at the end.
        craft->setSpeedX(1);
        craft->setSpeedY(1);
        craft->run();
        // Worked out from the position after the run, so the craft has to move first and aim its
        // cannon second; aiming before the move would leave the angle slightly behind.
        const float expected = k.aimsAtBase
                                   ? QV_Util::degrees(std::atan2(CraftFixture::BASE_Y - craft->getY(),
                                                                 CraftFixture::BASE_X - craft->getX()))
                                   : craft->getAngle();
        EXPECT_NEAR(craft->getCannon(0)->getAngle(), expected, 1e-3) << k.name;
        // Cannon and shield are carried along with the craft in run(), so they must be at its new
        // position once the frame is over.
        EXPECT_FLOAT_EQ(craft->getCannon(0)->getX(), craft->getX()) << k.name;
        EXPECT_FLOAT_EQ(craft->getShield()->getY(), craft->getY()) << k.name;
    }
    EXPECT_NEAR(fixture.hunters[0]->getCannon(0)->getAngle(), -45, 1); // up and to the right
}

TEST_F(EnemyFire, AtRandomOnAttackRunsOnly) {
    for (const Kind& k : kinds()) {
        Enemy* craft = k.craft;
        launchAt(craft, 3000, 574); // far from any attack point: stays on its attack run
        for (int i = 0; i < 400; ++i) {
            // Putting the craft back before every frame keeps it from reaching its attack point
            // during the 400 frames.
            placeAt(craft, 3000, 574);
            craft->run();
        }
        ASSERT_EQ(craft->getAction(), Enemy::Action::ATTACK_RUN) << k.name;
        const int onAttack = craft->getCannon(0)->getBulletsFired();
        // At one chance in 41, 400 frames bring about 10 shots on average. No shot at all has a
        // chance of roughly 1 in 20000, and the upper limit of 40 leaves wide room.
        EXPECT_GT(onAttack, 0) << k.name;
        EXPECT_LT(onAttack, 40) << k.name << ": one chance in 41 a frame";

        // At distance 0 from the attack point the craft breaks away. The count taken before this
        // frame must still hold at the end, so the frame of the change may not fire either.
        placeAt(craft, craft->getTargetX(), craft->getTargetY());
        craft->run();
        ASSERT_EQ(craft->getAction(), Enemy::Action::BREAK_AWAY) << k.name;
        for (int i = 0; i < 400; ++i) {
            // The break-away point lies at y = 0, more than 3000 above this place, so the
            // re-attack distance of 100 or 200 is out of reach.
            placeAt(craft, CraftFixture::BASE_X, CraftFixture::BASE_Y + 3000); // never near its top point
            craft->run();
        }
        EXPECT_EQ(craft->getAction(), Enemy::Action::BREAK_AWAY) << k.name;
        EXPECT_EQ(craft->getCannon(0)->getBulletsFired(), onAttack) << k.name;
    }
}

TEST_F(EnemyCollisions, ShieldFirstThenHull) {
    struct Case {
        const char* name;
        bool shield;
        // Upwards is negative: -28 lies within the shield but above the hull's mask, and -40 lies
        // outside both.
        float dy; // from the craft's centre
        bool shieldStruck;
        bool hullStruck;
    };
    const Case cases[] = {
        {"inside-both", true, 0, true, true},
        {"shield-rim", true, -28, true, false},
        {"no-shield", false, 0, false, true},
        {"outside", true, -40, false, false},
    };
    for (const Kind& k : kinds()) {
        for (const Case& c : cases) {
            // A new wave for each case, because the hit count below is compared with this case's
            // hits alone.
            fixture.newWave(11);
            launchAt(k.craft, 400, 300);
            if (c.shield) {
                k.craft->activateShield(true);
            }
            k.craft->draw(); // the rotated hit mask is taken when drawn
            Bullet* bullet = baseBulletAt(1, 0, 400, 300 + c.dy, 2);
            k.craft->run();
            // One bullet can strike both and counts twice. Inside both, a hunter's shield goes
            // from 4 to 2, its hull from 8 to 6, and the count rises by 2.
            const int hits = (c.shieldStruck ? 1 : 0) + (c.hullStruck ? 1 : 0);
            EXPECT_EQ(fixture.player->getBulletsHit(), hits) << k.name << " " << c.name;
            EXPECT_EQ(k.craft->getShieldHealth(), c.shield ? k.shieldHealth - (c.shieldStruck ? 2 : 0) : 0)
                << k.name << " " << c.name;
            EXPECT_EQ(k.craft->getHealth(), k.health - (c.hullStruck ? 2 : 0)) << k.name << " " << c.name;
            // A bullet is used up as soon as it has struck anything; one that misses flies on.
            EXPECT_EQ(bullet->getAction() == Bullet::Action::NONE, hits > 0) << k.name << " " << c.name;
        }
    }
}

TEST_F(EnemyCollisions, BothBulletsOfTheKillingFrameStrikeAndEachPaysTheKill) {
    for (const Kind& k : kinds()) {
        fixture.newWave(11);
        launchAt(k.craft, 400, 300);
        // One point of hull left and two bullets of damage 1: the first takes it to 0, the second
        // must still strike in the same frame, and the hull must stop at 0 and not go to -1.
        k.craft->setHealth(1);
        k.craft->draw();
        Bullet* first = baseBulletAt(0, 0, 400, 300, 1);
        Bullet* second = baseBulletAt(1, 0, 401, 301, 1);
        k.craft->run();
        EXPECT_EQ(k.craft->getHealth(), 0) << k.name;
        EXPECT_EQ(first->getAction(), Bullet::Action::NONE) << k.name;
        EXPECT_EQ(second->getAction(), Bullet::Action::NONE) << k.name;
        EXPECT_EQ(fixture.player->getBulletsHit(), 2) << k.name;
        // For a hunter this is 2 * 100 = 200, for the other kinds 400.
        EXPECT_EQ(fixture.score, 2 * k.killScore) << k.name;
        k.craft->run();
        EXPECT_EQ(fixture.score, 2 * k.killScore) << k.name << ": a wreck is not struck again";
    }
}

TEST_F(EnemyCollisions, BaseBulletsAnywhereInEitherPoolStrike) {
    struct Case {
        int cannon;
        int slot;
    };
    // Last, middle and second slots. The slots before them hold no bullet of this test, so a
    // search that stopped at the first idle slot would miss these bullets.
    const Case cases[] = {{0, 99}, {1, 99}, {1, 42}, {0, 1}};
    for (const Case& c : cases) {
        fixture.newWave(11);
        Enemy* craft = fixture.hunters[0];
        launchAt(craft, 400, 300);
        craft->draw();
        Bullet* bullet = baseBulletAt(c.cannon, c.slot, 400, 300, 2);
        craft->run();
        EXPECT_EQ(craft->getHealth(), 6) << "cannon " << c.cannon << ", slot " << c.slot;
        EXPECT_EQ(bullet->getAction(), Bullet::Action::NONE) << "cannon " << c.cannon << ", slot " << c.slot;
    }
}

TEST_F(EnemyCollisions, AtTheEdgesOfTheBoxesABulletStrikesWhereTheExactTestsTakeIt) {
    struct Place {
        const char* name;
        float shieldX, shieldY; // from the craft's centre
    };
    // Positions off the pixel grid, so that the boxes' edges fall between whole pixels.
    const Place places[] = {{"shield over the hull", 4.45f, -2.1f}, {"shield far off", -200.5f, 0}};
    for (const Kind& k : kinds()) {
        for (const Place& place : places) {
            fixture.newWave(11);
            launchAt(k.craft, 400.3f, 299.6f);
            k.craft->setAngle(0); // unturned, the hull's mask fills its box to the edges
            k.craft->activateShield(true);
            k.craft->draw(); // the hit box and mask are taken when drawn
            Shield* shield = k.craft->getShield();
            // Set by hand, since run() would put the shield back on the craft. Far off, its box
            // and the hull's do not overlap, so each has to be found without the other's help.
            shield->setX(k.craft->getX() + place.shieldX);
            shield->setY(k.craft->getY() + place.shieldY);
            std::vector<CraftFixture::Point> points = CraftFixture::hitBoxEdges(k.craft);
            const std::vector<CraftFixture::Point> rim = CraftFixture::hitBoxEdges(shield);
            points.insert(points.end(), rim.begin(), rim.end());
            int taken = 0;
            for (const CraftFixture::Point& p : points) {
                // Refilled for every point, so that each bullet is judged alone and nothing is
                // worn down to 0 along the way.
                shield->setHealth(100);
                k.craft->setHealth(100);
                // The exact tests are asked before the bullet exists, and collisions() must then
                // agree with them at every point, whatever quicker checks it makes first.
                const bool byShield = shield->hitTest(p.x, p.y);
                const bool byHull = k.craft->hitTest(p.x, p.y);
                Bullet* bullet = baseBulletAt(1, 0, p.x, p.y, 1);
                // Called directly and not through run(), which would move the craft and its shield
                // away from the points just measured.
                k.craft->collisions();
                const std::string where = std::string(k.name) + " " + place.name;
                EXPECT_EQ(shield->getHealth(), byShield ? 99 : 100) << where << " " << p.x << ", " << p.y;
                EXPECT_EQ(k.craft->getHealth(), byHull ? 99 : 100) << where << " " << p.x << ", " << p.y;
                EXPECT_EQ(bullet->getAction() == Bullet::Action::NONE, byShield || byHull)
                    << where << " " << p.x << ", " << p.y;
                bullet->hit();
                taken += byHull ? 1 : 0;
            }
            // Guards against an empty success: if no point touched the hull, the comparisons above
            // would hold without testing a hull hit.
            EXPECT_GT(taken, 0) << k.name << " " << place.name << ": the hull takes some";
        }
    }
}

TEST_F(EnemyCollisions, MissilesPassThroughHuntersOnly) {
    for (const Kind& k : kinds()) {
        fixture.newWave(11);
        launchAt(k.craft, 400, 300);
        k.craft->draw();
        float targetX = 400;
        float targetY = 300;
        // A slot other than the first, so the search has to look further into the launcher's pool.
        Missile* missile = fixture.player->getMissileLauncher()->getMissilesP()[3];
        missile->shoot(400, 300, 270, 0, 0, 0, 0, 0, 0, 0, 0, &targetX, &targetY);
        missile->setDamage(3);
        k.craft->run();
        EXPECT_EQ(missile->getAction() == Missile::Action::NONE, k.hitByMissiles) << k.name;
        // With 3 points of damage a bandit drops from 20 to 17, while the hunter keeps its 8.
        EXPECT_EQ(k.craft->getHealth(), k.health - (k.hitByMissiles ? 3 : 0)) << k.name;
        // A missile that strikes is counted together with the bullets.
        EXPECT_EQ(fixture.player->getBulletsHit(), k.hitByMissiles ? 1 : 0) << k.name;
    }
}

TEST_F(EnemyCollisions, HullHitsSoundOnlyOnHunters) {
    for (const Kind& k : kinds()) {
        fixture.newWave(11);
        launchAt(k.craft, 400, 300);
        k.craft->hit(baseBulletAt(0, 0, 400, 300, 1));
        EXPECT_EQ(CraftFixture::isPlaying(fixture.samples[Sound::METAL_HIT]), k.hullSound) << k.name;
        // The hull survives this hit, and a hit that does not kill pays nothing.
        EXPECT_EQ(fixture.score, 0) << k.name;
    }
}

// The sounds of a raider's events: the kill sounds its kind's size of explosion once, a
// shield struck sounds the shield hit, a shot on the attack run the raiders' shot.
TEST_F(EnemyCollisions, KillsShieldHitsAndShotsSound) {
    const Sound explosions[] = {Sound::EXPLOSION_SMALL, Sound::EXPLOSION_MEDIUM, Sound::EXPLOSION_LARGE};
    const struct {
        Enemy* craft;
        Sound explosion;
    } sizes[] = {{fixture.hunters[0], Sound::EXPLOSION_SMALL},
                 {fixture.bandits[0], Sound::EXPLOSION_MEDIUM},
                 {fixture.armadillos[0], Sound::EXPLOSION_MEDIUM},
                 {fixture.cruisers[0], Sound::EXPLOSION_LARGE}};
    for (const auto& k : sizes) {
        fixture.newWave(11);
        launchAt(k.craft, 400, 300);
        // Two points of hull and two bullets of damage 1 separate wound from kill: no explosion
        // may sound after the first hit, and exactly one after the second.
        k.craft->setHealth(2);
        k.craft->hit(baseBulletAt(0, 0, 400, 300, 1));
        for (Sound e : explosions) {
            EXPECT_FALSE(CraftFixture::isPlaying(fixture.samples[e]))
                << "entry " << SoundTable::index(e) << " before the kill";
        }
        k.craft->hit(baseBulletAt(0, 1, 400, 300, 1));
        for (Sound e : explosions) {
            EXPECT_EQ(CraftFixture::isPlaying(fixture.samples[e]), e == k.explosion)
                << "entry " << SoundTable::index(e);
        }

        // A fresh wave, because the explosion from the kill above must no longer be playing when
        // the last check of this loop looks for it.
        fixture.newWave(11);
        launchAt(k.craft, 400, 300);
        k.craft->activateShield(true);
        k.craft->draw();
        baseBulletAt(1, 0, 400, 300 - 28, 1); // on the shield's rim only
        k.craft->run();
        EXPECT_TRUE(CraftFixture::isPlaying(fixture.samples[Sound::SHIELD_HIT]));
        EXPECT_FALSE(CraftFixture::isPlaying(fixture.samples[k.explosion]));
    }

    fixture.newWave(11);
    Enemy* craft = fixture.bandits[0];
    launchAt(craft, 3000, 574);
    // Runs until the first random shot, checking before each frame that the sound has not come
    // early. The limit of 400 frames keeps the loop finite, and the assertion after it reports a
    // craft that did not fire.
    for (int i = 0; i < 400 && craft->getCannon(0)->getBulletsFired() == 0; ++i) {
        EXPECT_FALSE(CraftFixture::isPlaying(fixture.samples[Sound::ENEMY_FIRE]));
        placeAt(craft, 3000, 574);
        craft->run();
    }
    ASSERT_GT(craft->getCannon(0)->getBulletsFired(), 0);
    EXPECT_TRUE(CraftFixture::isPlaying(fixture.samples[Sound::ENEMY_FIRE]));
}

TEST_F(EnemyWreck, FallsAndStillFiresOnItsAttackRun) {
    for (const Kind& k : kinds()) {
        Enemy* craft = k.craft;
        launchAt(craft, 3000, 100);
        // Set directly, without a hit, so the craft becomes a wreck while its action is still the
        // attack run.
        craft->setHealth(0);
        for (int i = 0; i < 400; ++i) {
            placeAt(craft, 3000, 100);
            craft->run();
        }
        EXPECT_EQ(craft->getAction(), Enemy::Action::ATTACK_RUN) << k.name;
        // A fixed pull downwards replaces the steering towards the target.
        EXPECT_FLOAT_EQ(craft->getAccelerationY(), -0.3f) << k.name;
        EXPECT_GT(craft->getCannon(0)->getBulletsFired(), 0) << k.name;
        placeAt(craft, 3000, 100);
        for (int i = 0; i < 10; ++i) {
            craft->run();
        }
        // Adding 0.3 to the speed each frame, ten frames fall 16.5 if the speed changes before the
        // move and 13.5 if after it; both pass the limit of 12. A constant speed of 0.3 would fall
        // only 3.
        EXPECT_GT(craft->getY(), 100 + 0.3f * 40) << k.name << ": falls faster every frame";
    }
}

TEST_F(EnemyWreck, CountsAsGoneOnceBelow5000) {
    for (const Kind& k : kinds()) {
        fixture.newWave(11);
        // Any count above 1 would do: it shows that exactly one is taken off, and that later
        // frames take off no more.
        fixture.remainingEnemies = 3;
        launchAt(k.craft, 3000, 4800);
        k.craft->setHealth(0);
        int frames = 0;
        // The fall of 200 takes about 37 frames; the limit of 1000 only stops a wreck that would
        // not end.
        while (k.craft->getEnable() && frames < 1000) {
            k.craft->run();
            ++frames;
            // Passing 5000, being disabled and being counted must happen in one frame: as long as
            // the craft is enabled, it is not below 5000 and the count is unchanged.
            if (k.craft->getEnable()) {
                EXPECT_LE(k.craft->getY(), 5000) << k.name;
                EXPECT_EQ(fixture.remainingEnemies, 3) << k.name;
            }
        }
        EXPECT_GT(k.craft->getY(), 5000) << k.name;
        EXPECT_EQ(fixture.remainingEnemies, 2) << k.name;
        for (int i = 0; i < 10; ++i) {
            k.craft->run();
        }
        EXPECT_EQ(fixture.remainingEnemies, 2) << k.name;
    }
}

TEST_F(EnemyDraw, ScannerBarsOnlyOnceBought) {
    struct Case {
        bool health;
        bool shields;
    };
    for (const Kind& k : kinds()) {
        // All four combinations, so that each bar is shown to depend on its own scanner and not on
        // the other.
        for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
            fixture.newWave(11);
            fixture.player->setScanEnemiesHealth(c.health);
            fixture.player->setScanEnemiesShields(c.shields);
            launchAt(k.craft, 100, 100);
            // The shield is up in every case, so a missing shield bar can only come from the
            // scanner not being bought.
            k.craft->activateShield(true);
            ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(200, 200, 0, 0);
            k.craft->draw();
            const ImageFixture::Pixels drawn = ImageFixture::endCanvas(canvas, fixture.display->getDisplay());
            // Both bars start at the corner of the image box, 6 and 12 pixels above it.
            const int left = 100 - CraftFixture::ENEMY_SIZE / 2 + 1;
            const int top = 100 - CraftFixture::ENEMY_SIZE / 2;
            // Each pixel read lies one to the right of and one below its bar's corner: the bar
            // starting 6 above the box is read at 5 above, the one starting 12 above at 11. A
            // value of 0 means nothing was drawn there.
            EXPECT_EQ(drawn.at(left, top - 5), c.health ? 0x00c800ffu : 0u) << k.name;
            EXPECT_EQ(drawn.at(left, top - 11), c.shields ? 0x0032e6ffu : 0u) << k.name;
        }
    }
}

// Missiles and their launcher, frame by frame: the climb and the switch to homing, the
// steering towards a moving target, and the launcher's reload and wave restart.
#include "CombatFixture.h"

#include "combat/Missile.h"
#include "combat/MissileLauncher.h"
#include "pack/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {
constexpr int INSTALLED = Catalogue::UNLISTED_WEAPON; // the launcher once bought
constexpr float FRICTION = 0.003f;
// Negative because vertical speed counts upward as positive here, although screen y grows
// downward: a climbing missile has a positive speedY and a falling y.
constexpr float GRAVITY = -0.0098f;

std::unique_ptr<Missile> newMissile() {
    return std::make_unique<Missile>("", CombatFixture::display(), CombatFixture::sheet());
}

// Straight up (270 degrees) from (400, 400) at `speed`, the launcher's friction and gravity.
void fireUp(Missile& missile, float speed, float* targetX, float* targetY) {
    // The target is handed over as two pointers that the missile keeps reading on later runs, so
    // the caller's floats must outlive the flight. The 1000 stands in the flight time's place,
    // which does not limit a missile.
    missile.shoot(400, 400, 270, speed, 1000, FRICTION, FRICTION, 0, 0, 0, GRAVITY, targetX, targetY);
}

std::unique_ptr<MissileLauncher> installedLauncher(int totalMissiles) {
    auto launcher = std::make_unique<MissileLauncher>("", CombatFixture::display(), totalMissiles,
                                                      CombatFixture::sheet());
    // Without this the launcher refuses to fire, so each test that shoots depends on it.
    launcher->setWeapon(INSTALLED);
    launcher->setX(400);
    launcher->setY(400);
    return launcher;
}

int inFlight(MissileLauncher& launcher) {
    int n = 0;
    for (int i = 0; i < launcher.getTotalMissiles(); ++i) {
        // A slot whose action is NONE is free; any other action, climbing or homing, counts as in
        // flight.
        n += launcher.getMissilesP()[i]->getAction() != Missile::Action::NONE ? 1 : 0;
    }
    return n;
}

// Runs the launcher, trying to fire after each run, until a missile leaves; the number of runs.
int runsUntilItFires(MissileLauncher& launcher, float* tx, float* ty, int limit) {
    // The run comes before the attempt, so a result of 1 means that a single run was enough to
    // load the launcher. Success is read from the fired counter, which stays put both while
    // reloading and when no missile is free. After `limit` refused attempts the result is -1,
    // which matches no expected count.
    for (int run = 1; run <= limit; ++run) {
        launcher.run();
        const int before = launcher.getBulletsFired();
        launcher.shoot(tx, ty);
        if (launcher.getBulletsFired() != before) {
            return run;
        }
    }
    return -1;
}
} // namespace

TEST(MissileFlight, ClimbsCoastingThenPushedUpAndHomesOnceItRisesFasterThan2_1) {
    // The target lies 2400 pixels straight above the launch point, so the climb has no sideways
    // part to disturb the vertical figures.
    float tx = 400;
    float ty = -2000;
    auto missile = newMissile();
    fireUp(*missile, 1.6f, &tx, &ty);
    ASSERT_EQ(missile->getAction(), Missile::Action::MISSILE_LAUNCH);
    bool pushed = false;
    int coastingRuns = 0;
    // The loop ends on the run that switches to homing, and that run is still examined by the last
    // branch below. The cap of 400 only stops a missile that never switches; the final expectation
    // then fails.
    for (int run = 1; run <= 400 && missile->getAction() == Missile::Action::MISSILE_LAUNCH; ++run) {
        missile->run();
        const float speedY = missile->getSpeedY();
        // This is latched: once the push begins, the speed climbs back over 0.3, and testing the
        // speed alone would take the missile for coasting again.
        if (!pushed && speedY < 0.3f) {
            pushed = true;
        }
        if (!pushed) {
            ++coastingRuns;
            // Gravity slows the missile during this phase yet does not show up here, so the getter
            // reports only the missile's own thrust.
            ASSERT_EQ(missile->getAccelerationY(), 0) << "run " << run << ": still coasting";
        } else if (missile->getAction() == Missile::Action::MISSILE_LAUNCH) {
            ASSERT_FLOAT_EQ(missile->getAccelerationY(), 0.1f) << "run " << run;
            ASSERT_LE(speedY, 2.1f) << "run " << run << ": fast enough, but not homing";
        } else {
            EXPECT_GT(speedY, 2.1f) << "run " << run << ": homing too early";
        }
    }
    EXPECT_GT(coastingRuns, 50) << "gravity and friction slow it down first";
    EXPECT_TRUE(pushed);
    EXPECT_EQ(missile->getAction(), Missile::Action::MISSILE_HOMING);
}

TEST(MissileFlight, HomesFromTheFirstFrameWhenLaunchedFasterThan2_1) {
    float tx = 400;
    float ty = -2000;
    auto missile = newMissile();
    // 3.0 is already above the 2.1 threshold, so the first run skips both the coasting and the
    // push.
    fireUp(*missile, 3.0f, &tx, &ty);
    missile->run();
    EXPECT_EQ(missile->getAction(), Missile::Action::MISSILE_HOMING);
    EXPECT_NEAR(missile->getAccelerationY(), 0.1f, 1e-4f) << "below its share of 4 upward: pushed up";
}

TEST(MissileFlight, SteersEachAxisTowardsItsShareOfTheSpeedLimit) {
    // The expected thrust is 0.08 sideways and 0.1 vertically, each scaled by that axis's part of
    // the direction to the target. For (600, -800) the distance is 1000 and the parts are 0.6 and
    // 0.8, giving 0.048 and 0.08. The sign depends on the current speed against the axis's share
    // of the limit of 4: launched at 3, the missile is below its upward share of 3.2 and is pushed
    // up, while one launched at 5 towards a target straight above is braked.
    const struct {
        const char* name;
        float dx; // target minus missile, screen pixels (y down)
        float dy;
        // Each value must stay above 2.1, or the single run below would leave the missile climbing
        // instead of homing.
        float launchSpeed; // straight up
        float accelerationX;
        float accelerationY;
    } cases[] = {
        {"target to the right", 1000, 0, 3, 0.08f, 0},
        {"target to the left", -1000, 0, 3, -0.08f, 0},
        {"target above, slower than the limit", 0, -1000, 3, 0, 0.1f},
        {"target above, faster than the limit", 0, -1000, 5, 0, -0.1f},
        {"target below", 0, 1000, 3, 0, -0.1f},
        {"target up and right", 600, -800, 3, 0.08f * 0.6f, 0.1f * 0.8f},
        {"target down and left", -600, 800, 3, -0.08f * 0.6f, -0.1f * 0.8f},
    };
    for (const auto& c : cases) {
        float tx = 400 + c.dx;
        float ty = 400 + c.dy;
        auto missile = newMissile();
        fireUp(*missile, c.launchSpeed, &tx, &ty);
        missile->run();
        ASSERT_EQ(missile->getAction(), Missile::Action::MISSILE_HOMING) << c.name;
        // The tolerance absorbs the few pixels the missile moves in its first run, which turn the
        // direction to the target slightly.
        EXPECT_NEAR(missile->getAccelerationX(), c.accelerationX, 0.004f) << c.name;
        EXPECT_NEAR(missile->getAccelerationY(), c.accelerationY, 0.004f) << c.name;
    }
}

TEST(MissileFlight, FollowsItsTargetWhereverItGoes) {
    float tx = 1400;
    float ty = 400;
    auto missile = newMissile();
    fireUp(*missile, 3.0f, &tx, &ty);
    missile->run();
    EXPECT_GT(missile->getAccelerationX(), 0);
    // Only the caller's variable changes, from 1000 pixels right of the launch point to 1000 left.
    // The sign must flip on the very next run, which shows that the position is read anew and not
    // copied at launch.
    tx = -600;
    missile->run();
    EXPECT_LT(missile->getAccelerationX(), 0) << "the craft moved to the other side";
}

TEST(MissileFlight, WithoutATargetKeepsFlying) {
    auto missile = newMissile();
    // Null target pointers are a legal launch: the missile still switches to homing by its speed
    // and goes on climbing.
    fireUp(*missile, 3.0f, nullptr, nullptr);
    for (int i = 0; i < 10; ++i) {
        missile->run();
    }
    EXPECT_EQ(missile->getAction(), Missile::Action::MISSILE_HOMING);
    EXPECT_LT(missile->getY(), 400);
}

TEST(MissileFlight, HasNoFlightTimeAndStopsOnlyWhenHitOrReset) {
    float tx = 400;
    float ty = -5000;
    auto missile = newMissile();
    // The flight time is 5 where the other launches pass 1000, and the 100 runs below go far past
    // it. With the target 5400 pixels above, the missile cannot reach it in that time.
    missile->shoot(400, 400, 270, 3, 5, 0, 0, 0, 0, 0, 0, &tx, &ty);
    for (int i = 0; i < 100; ++i) {
        missile->run();
    }
    EXPECT_EQ(missile->getAction(), Missile::Action::MISSILE_HOMING);
    EXPECT_EQ(missile->getAlpha(), 200);
    missile->hit();
    EXPECT_EQ(missile->getAction(), Missile::Action::NONE);
}

TEST(MissileFlight, DebugMarksTheTargetOnScreenWhileFlying) {
    float tx = 300;
    float ty = 250;
    float scrollX = 100;
    float scrollY = 50;
    auto missile = newMissile();
    missile->setScrollXP(&scrollX);
    missile->setScrollYP(&scrollY);
    // This has to come before the launch: the marker is tied to a missile in flight, not to the
    // debug call itself.
    EXPECT_TRUE(CombatFixture::litPixels([&] { missile->debug(); }).empty()) << "idle";
    fireUp(*missile, 3.0f, &tx, &ty);
    const auto lit = CombatFixture::litPixels([&] { missile->debug(); });
    ASSERT_FALSE(lit.empty());
    // Starting values beyond either end of the screen, so the first lit pixel replaces both.
    int left = 10000;
    int right = -1;
    for (const auto& p : lit) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    // The target's world x of 300 less the scroll of 100 gives 200 on screen. Dividing by 2.0
    // keeps the half pixel that integer division would drop.
    EXPECT_NEAR((left + right) / 2.0, 200, 1.0);
    EXPECT_NEAR(right - left, 56, 2);
}

TEST(Launcher, ReloadsOneFrameLaterThanACannon) {
    float tx = 0;
    float ty = 0;
    const struct {
        const char* name;
        int reloadTime;
        // One more than the reload time: with 10, the attempts after runs 1 to 10 are refused and
        // the one after run 11 fires.
        int expectedRuns;
    } cases[] = {
        {"start reload time of 10", 10, 11},
        {"reload time 1", 1, 2},
    };
    for (const auto& c : cases) {
        auto launcher = installedLauncher(3);
        launcher->setReloadTime(c.reloadTime);
        // A new launcher is already loaded, so this shot needs no run before it and starts the
        // reload being measured.
        launcher->shoot(&tx, &ty);
        ASSERT_EQ(launcher->getBulletsFired(), 1) << c.name;
        EXPECT_EQ(runsUntilItFires(*launcher, &tx, &ty, 50), c.expectedRuns) << c.name;
    }
}

TEST(Launcher, AShortenedReloadWithTheCountSetToItLoadsOnTheNextRun) {
    float tx = 0;
    float ty = 0;
    auto launcher = installedLauncher(3);
    launcher->setReloadTime(1200);
    launcher->shoot(&tx, &ty);
    for (int i = 0; i < 100; ++i) {
        launcher->run();
    }
    launcher->setReloadTime(50);
    // The count rises from 0 towards the reload time, so setting it equal to the new time leaves
    // nothing to wait for. Only 100 of the 1200 frames have passed, so the old time could not have
    // loaded it.
    launcher->setReloadCount(50);
    EXPECT_EQ(runsUntilItFires(*launcher, &tx, &ty, 5), 1);
}

TEST(Launcher, RestartClearsTheMissilesAndIsLoadedOnTheFirstRun) {
    float tx = 0;
    float ty = 0;
    auto launcher = installedLauncher(3);
    launcher->setReloadTime(1200);
    // Any angle other than 270 will do; it makes the return to straight up visible after the
    // restart.
    launcher->setAngle(10);
    launcher->shoot(&tx, &ty);
    launcher->run();
    launcher->restart();
    EXPECT_EQ(inFlight(*launcher), 0);
    EXPECT_EQ(launcher->getBulletsFired(), 0);
    EXPECT_EQ(launcher->getAngle(), 270);
    // Barely one frame of the 1200 had passed, so firing at once means the restart ended the
    // reload. It also shows that the weapon stays installed.
    EXPECT_EQ(runsUntilItFires(*launcher, &tx, &ty, 5), 1);
}

TEST(Launcher, FiresOnlyWhenInstalledAndAFullPoolStillStartsAReload) {
    float tx = 0;
    float ty = 0;
    auto launcher = installedLauncher(2);
    launcher->setWeapon(Catalogue::NO_WEAPON);
    launcher->shoot(&tx, &ty);
    EXPECT_EQ(inFlight(*launcher), 0) << "not installed";

    launcher->setWeapon(INSTALLED);
    launcher->setReloadTime(1);
    // This shot leaves at once, as the two missiles in flight below confirm, so the refused
    // attempt above did not start a reload.
    launcher->shoot(&tx, &ty);
    EXPECT_EQ(runsUntilItFires(*launcher, &tx, &ty, 5), 2);
    ASSERT_EQ(inFlight(*launcher), 2);
    // Two runs are a full reload for a time of 1, so the next attempt is turned down for want of a
    // free missile and not because the launcher is still loading.
    launcher->run();
    launcher->run();
    launcher->shoot(&tx, &ty);
    EXPECT_EQ(launcher->getBulletsFired(), 2);
    EXPECT_EQ(launcher->getReloadCount(), 0) << "the empty shot started a reload";
}

TEST(Launcher, LaunchesWithAWholeDegreeSpreadOfUpToFourAndItsBulletLook) {
    float tx = 0;
    float ty = 0;
    auto launcher = installedLauncher(1);
    launcher->setAngle(270);
    launcher->setBulletFrame(CombatFixture::DOT);
    launcher->setBulletDamage(20);
    launcher->setReloadTime(1);
    Missile* missile = launcher->getMissilesP()[0];
    std::set<int> spreads;
    for (int shot = 0; shot < 100; ++shot) {
        // The pool holds a single missile, which has to be freed before each shot. The two runs
        // after it complete the reload.
        missile->hit();
        launcher->run();
        launcher->run();
        launcher->shoot(&tx, &ty);
        ASSERT_EQ(missile->getAction(), Missile::Action::MISSILE_LAUNCH);
        const float spread = missile->getAngle() - 270;
        ASSERT_EQ(spread, std::round(spread));
        spreads.insert(static_cast<int>(spread));
        EXPECT_EQ(missile->getCurrentFrame(), CombatFixture::DOT);
        EXPECT_EQ(missile->getDamage(), 20);
    }
    // Every one of the nine values has to turn up. If they are equally likely, 100 shots miss one
    // of them with a chance of about 9 x (8/9)^100, less than 1 in 10,000; far fewer shots would
    // make this fail now and then.
    EXPECT_EQ(spreads, (std::set<int>{-4, -3, -2, -1, 0, 1, 2, 3, 4}));
}

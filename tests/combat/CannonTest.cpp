// Cannons and their bullets, driven frame by frame: firing from the pool, the reload, the laser
// sight, and a bullet's flight, fade and vanishing.
#include "CombatFixture.h"
#include "EngineApp.h"
#include "SoundFixture.h"

#include "combat/Bullet.h"
#include "combat/Cannon.h"

#include "QV_Audio.h"
#include "QV_Motion.h"
#include "QV_Sample.h"
#include "QV_Util.h"

#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {
constexpr int ARMED = 0; // any catalogue weapon

// Gives the tests below their common start: a cannon loaded from the outset, with its pivot at
// (300, 200), where the launch and scroll tests expect to find it. The weapon has to be set, since
// a cannon without one doesn't fire.
std::unique_ptr<Cannon> armedCannon(int totalBullets) {
    auto cannon =
        std::make_unique<Cannon>("", CombatFixture::display(), totalBullets, CombatFixture::sheet());
    cannon->setWeapon(ARMED);
    cannon->setX(300);
    cannon->setY(200);
    return cannon;
}

// A loaded cannon of which only the laser sight shows, a one-pixel dot at each step.
std::unique_ptr<Cannon> sightOnlyCannon() {
    // With barrel, housing and bullet on a transparent frame, a lit pixel can only come from the
    // sight. A single bullet will do, because these tests fire at most once.
    auto cannon = armedCannon(1);
    cannon->setCurrentFrame(CombatFixture::EMPTY);
    cannon->setHullFrame(CombatFixture::EMPTY);
    cannon->setBulletFrame(CombatFixture::EMPTY);
    cannon->setAimFrame(CombatFixture::DOT);
    return cannon;
}

// Counts a fading bullet too: anything but NONE still occupies its place in the pool.
int flying(Cannon& cannon) {
    int n = 0;
    for (int i = 0; i < cannon.getTotalBullets(); ++i) {
        n += cannon.getBulletsP()[i]->getAction() != Bullet::Action::NONE ? 1 : 0;
    }
    return n;
}

// Runs the cannon, trying to fire after each run, until a shot leaves; the number of runs.
int runsUntilItFires(Cannon& cannon, int limit) {
    // The run comes before the attempt, so a cannon that has just fired with reload time 5 yields
    // 5. Only a launched bullet raises getBulletsFired(), so with a fully busy pool this ends at
    // the limit with -1.
    for (int run = 1; run <= limit; ++run) {
        cannon.run();
        const int before = cannon.getBulletsFired();
        cannon.shoot();
        if (cannon.getBulletsFired() != before) {
            return run;
        }
    }
    return -1;
}

// Counts over the whole audio object, whichever sample an instance plays, so a test must silence
// leftovers with stopAllSounds() before it relies on the number.
int playingInstances(QV_Audio* audio) {
    int n = 0;
    for (int i = 0; i < audio->getTotalSoundInstances(); ++i) {
        n += al_get_sample_instance_playing(audio->getSoundInstance(i)) ? 1 : 0;
    }
    return n;
}

void stopAllSounds(QV_Audio* audio) {
    for (int i = 0; i < audio->getTotalSoundInstances(); ++i) {
        al_stop_sample_instance(audio->getSoundInstance(i));
    }
}
} // namespace

// The aim of 300 degrees keeps the three spreads apart in both components: the sideways speed is
// about 2.5 and the upward one 4.33, and a degree changes them by roughly 0.08 and 0.04, far above
// the tolerance of 1e-5. At 0 degrees, -1 and +1 would give the same cosine.
TEST(CannonFiring, LaunchesAnIdleBulletFromThePivotAlongTheAimWithinOneDegreePerComponent) {
    constexpr float AIM = 300;
    constexpr float POWER = 5;
    auto cannon = armedCannon(1);
    cannon->setAngle(AIM);
    cannon->setPower(POWER);
    cannon->setLife(40);
    cannon->setBulletFrame(CombatFixture::DOT);
    cannon->setBulletDamage(7);
    cannon->setReloadTime(1);
    Bullet* bullet = cannon->getBulletsP()[0];
    // Which of the spreads -1, 0, +1 degree gives `speed`; 99 for none.
    auto spreadOf = [](float speed, float (*component)(float)) {
        for (int spread = -1; spread <= 1; ++spread) {
            if (std::fabs(speed - component(QV_Util::radians(AIM + static_cast<float>(spread)))) < 1e-5f) {
                return spread;
            }
        }
        // 99 ends up in the set of spreads, so one speed that fits none of the three fails the
        // comparison after the loop.
        return 99;
    };
    // Captures nothing, so that it converts to the plain function pointer spreadOf takes; POWER
    // can be used without a capture because it is constexpr.
    auto horizontal = [](float a) { return std::cos(a) * POWER; };
    auto upward = [](float a) { return -POWER * std::sin(a); }; // speedY is positive upward
    std::set<int> spreadsX;
    std::set<int> spreadsY;
    // The spread varies from shot to shot, so many shots are needed before both sets can be
    // expected to hold all three values.
    for (int shot = 0; shot < 60; ++shot) {
        // The pool has one bullet: hit() makes it idle again and the run completes the reload of
        // 1, so each pass can launch. The checks follow before another run, while the bullet is
        // still exactly on the pivot.
        bullet->hit();
        cannon->run();
        cannon->shoot();
        ASSERT_EQ(bullet->getAction(), Bullet::Action::BULLET_FLYING);
        EXPECT_EQ(bullet->getX(), 300);
        EXPECT_EQ(bullet->getY(), 200);
        EXPECT_EQ(bullet->getAngle(), AIM) << "the bullet shows the aim, without the spread";
        EXPECT_EQ(bullet->getAlpha(), 200);
        EXPECT_EQ(bullet->getLife(), 40);
        EXPECT_EQ(bullet->getCurrentFrame(), CombatFixture::DOT);
        EXPECT_EQ(bullet->getDamage(), 7);
        spreadsX.insert(spreadOf(bullet->getSpeedX(), horizontal));
        spreadsY.insert(spreadOf(bullet->getSpeedY(), upward));
    }
    EXPECT_EQ(spreadsX, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(spreadsY, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(cannon->getBulletsFired(), 60);
}

// One shot leaves while the cannon is armed, then the weapon is taken away. The 30 runs outlast
// the starting reload time of 10 and two bullets stay idle, so only the missing weapon can hold
// back a second shot.
TEST(CannonFiring, AnUnarmedCannonNeverFiresButItsBulletsFlyOn) {
    auto cannon = armedCannon(3);
    cannon->setAngle(0);
    cannon->setPower(4);
    cannon->shoot();
    ASSERT_EQ(flying(*cannon), 1);
    cannon->setWeapon(Cannon::NO_WEAPON);
    Bullet* bullet = cannon->getBulletsP()[0];
    for (int i = 0; i < 30; ++i) {
        const float before = bullet->getX();
        cannon->run();
        cannon->shoot();
        // At angle 0 even a spread of one degree leaves nearly the full speed of 4 to the right,
        // so x must grow on every run.
        EXPECT_GT(bullet->getX(), before);
    }
    EXPECT_EQ(flying(*cannon), 1);
    EXPECT_EQ(cannon->getBulletsFired(), 1);
}

// Two bullets serve four shots: the third and fourth find nothing to launch, yet each adds a
// sound, while getBulletsFired() stays at 2.
TEST(CannonFiring, ABusyPoolStillStartsTheReloadAndSoundsOnEveryShot) {
    QV_Audio* audio = EngineApp::get().getAudio();
    stopAllSounds(audio);
    // The tone must outlast all the shots, as an instance that has ended is no longer counted. The
    // sample is declared before the cannon that is given its address, so it is destroyed after it.
    QV_Sample sound(SoundFixture::toneFile("cannon", 2.0f), audio, nullptr);
    auto cannon = armedCannon(2);
    cannon->setSampleShoot(&sound);
    cannon->setReloadTime(1);
    // A long life keeps both bullets busy to the end of the test; one that went idle would be
    // launched again and spoil the count of 2.
    cannon->setLife(1000);
    for (int shot = 1; shot <= 4; ++shot) {
        cannon->shoot();
        cannon->run();
        EXPECT_EQ(playingInstances(audio), shot) << "shot " << shot;
    }
    EXPECT_EQ(cannon->getBulletsFired(), 2);
    EXPECT_EQ(flying(*cannon), 2);

    // The last run of the loop left the cannon loaded, so the next shot is accepted and its reload
    // counts from 0 towards 5.
    cannon->setReloadTime(5);
    cannon->shoot();
    EXPECT_EQ(cannon->getReloadCount(), 0) << "the shot with nothing to launch started a reload";
    EXPECT_EQ(playingInstances(audio), 5);
    // Frees one bullet, without which runsUntilItFires() could not notice the shot.
    cannon->getBulletsP()[0]->hit();
    EXPECT_EQ(runsUntilItFires(*cannon, 20), 5);
    stopAllSounds(audio);
}

// Angles grow clockwise on screen and 270 points up, so a left turn subtracts: 270 - 2 = 268, then
// two right turns give 268 + 4 = 272.
TEST(CannonFiring, RotateLeftTurnsCounterClockwiseOnScreen) {
    auto cannon = armedCannon(1);
    cannon->restart();
    ASSERT_EQ(cannon->getAngle(), 270);
    cannon->setRotationSpeed(2);
    cannon->rotateLeft();
    EXPECT_EQ(cannon->getAngle(), 268) << "from pointing up towards pointing left";
    cannon->rotateRight();
    cannon->rotateRight();
    EXPECT_EQ(cannon->getAngle(), 272);
}

// A changed reload time is compared with the count on the next run, not at the moment it is set:
// after 5 runs, lowering it to 3 or 5 gives 5 + 1 = 6, and raising it to 20 leaves 15 more runs.
TEST(CannonReload, LoadsAgainAfterReloadTimeRunsCountingChangesMadeWhileReloading) {
    const struct {
        const char* name;
        int reloadTime;
        int runsBeforeChange; // 0: no change
        int changedReloadTime;
        int expectedRuns;
    } cases[] = {
        {"start reload time of 10", 10, 0, 0, 10},
        {"reload time 1 fires every frame", 1, 0, 0, 1},
        {"lowered below the count: ready on the next run", 10, 5, 3, 6},
        {"lowered to the count: ready on the next run", 10, 5, 5, 6},
        {"raised while reloading: counts on to the new time", 10, 5, 20, 20},
    };
    for (const auto& c : cases) {
        auto cannon = armedCannon(10);
        // Rows with 10 leave the setter out, so they also check the value a new cannon starts
        // with.
        if (c.reloadTime != 10) {
            cannon->setReloadTime(c.reloadTime);
        }
        cannon->shoot();
        int runs = 0;
        if (c.runsBeforeChange > 0) {
            for (; runs < c.runsBeforeChange; ++runs) {
                cannon->run();
                // Trying to fire in every waiting frame shows that an attempt during the reload
                // neither launches a bullet nor starts the count afresh.
                cannon->shoot();
            }
            ASSERT_EQ(cannon->getBulletsFired(), 1) << c.name;
            cannon->setReloadTime(c.changedReloadTime);
        }
        // If no shot comes within 50 runs, the -1 makes the sum -1 or 4, which no row expects.
        EXPECT_EQ(runs + runsUntilItFires(*cannon, 50), c.expectedRuns) << c.name;
    }
}

// Three runs of the reload have passed when restart() is called, so 10 - 3 = 7 remain. The angle
// is first moved to 10 so that its return to 270 can be seen.
TEST(CannonReload, RestartClearsTheBulletsButKeepsAReloadGoing) {
    auto cannon = armedCannon(5);
    cannon->setAngle(10);
    cannon->shoot();
    for (int i = 0; i < 3; ++i) {
        cannon->run();
    }
    cannon->restart();
    EXPECT_EQ(cannon->getAngle(), 270);
    EXPECT_EQ(cannon->getBulletsFired(), 0);
    EXPECT_EQ(flying(*cannon), 0);
    EXPECT_EQ(cannon->getReloadCount(), 3);
    EXPECT_EQ(runsUntilItFires(*cannon, 20), 7) << "the reload of 10 goes on where it was";
}

// The reload time of 50 is still running when reset() is called. Firing again without a single run
// in between proves that the count was dropped along with it; the weapon has to be set anew first.
TEST(CannonReload, ResetUnarmsAndLoadsButKeepsDamageAndSound) {
    auto cannon = armedCannon(2);
    cannon->setBulletDamage(9);
    cannon->setReloadTime(50);
    cannon->shoot();
    cannon->reset();
    EXPECT_EQ(cannon->getWeapon(), Cannon::NO_WEAPON);
    EXPECT_EQ(flying(*cannon), 0);
    EXPECT_EQ(cannon->getReloadTime(), 10);
    cannon->setWeapon(ARMED);
    cannon->shoot();
    EXPECT_EQ(cannon->getBulletsFired(), 1) << "loaded at once after a reset";
    EXPECT_EQ(cannon->getBulletsP()[0]->getDamage(), 9);
}

// With a life of 6, runs 1 to 5 leave the bullet at alpha 200 and run 6 already takes the first
// fade step of 10, to 190. Eighteen more bring it to 10, and the nineteenth makes it idle, 25 runs
// after launch.
TEST(BulletLife, FliesForItsLifeThenFadesToIdleNineteenRunsLater) {
    constexpr int LIFE = 6;
    auto cannon = armedCannon(1);
    cannon->setLife(LIFE);
    cannon->shoot();
    Bullet* bullet = cannon->getBulletsP()[0];
    for (int run = 1; run < LIFE; ++run) {
        cannon->run();
        ASSERT_EQ(bullet->getAction(), Bullet::Action::BULLET_FLYING) << "run " << run;
        ASSERT_EQ(bullet->getAlpha(), 200) << "run " << run;
    }
    cannon->run();
    EXPECT_EQ(bullet->getAction(), Bullet::Action::FADE_OUT) << "the L-th run starts the fade";
    EXPECT_EQ(bullet->getAlpha(), 190);
    for (int run = 1; run < 19; ++run) {
        cannon->run();
    }
    EXPECT_EQ(bullet->getAction(), Bullet::Action::FADE_OUT);
    EXPECT_EQ(bullet->getAlpha(), 10);
    cannon->run();
    EXPECT_EQ(bullet->getAction(), Bullet::Action::NONE);
}

TEST(BulletLife, EveryBusyBulletFliesOnEveryRunWhereverItSitsInThePoolAndIdleOnesStayPut) {
    // Shots through the cannon and launches straight from the pool, of varied flight times,
    // and hits leave busy bullets scattered over the pool with idle ones between them.
    auto cannon = armedCannon(12);
    cannon->setReloadTime(1);
    unsigned int pick = 4321; // a fixed sequence, so that every run of the test sees the same
    // Yields 0 to n - 1. It uses the upper bits, because the low bits of such a generator repeat
    // after short cycles; the unsigned multiplication may wrap around without harm.
    auto next = [&pick](unsigned int n) {
        pick = pick * 1103515245u + 12345u;
        return static_cast<int>((pick >> 16) % n);
    };
    struct Shot {
        Bullet::Action action;
        float x, y, speedX;
    };
    int launches = 0;
    for (int run = 0; run < 400; ++run) {
        cannon->setLife(1 + next(30));
        if (next(4) == 0) {
            cannon->shoot();
        }
        Bullet* bullet = cannon->getBulletsP()[next(12)];
        if (next(4) == 0) {
            // Counted before the call, because a busy bullet ignores the launch and must not be
            // taken for one.
            launches += bullet->getAction() == Bullet::Action::NONE ? 1 : 0;
            bullet->shoot(10, 20, static_cast<float>(next(360)), 3, 1 + next(30), 0, 0, 0, 0, 0, 0);
        } else if (next(6) == 0) {
            bullet->hit();
        }
        // The state is copied after this round's shots and hits but before the run, so the
        // comparison sees the effect of the run alone.
        std::vector<Shot> before;
        for (int i = 0; i < cannon->getTotalBullets(); ++i) {
            Bullet* b = cannon->getBulletsP()[i];
            before.push_back({b->getAction(), b->getX(), b->getY(), b->getSpeedX()});
        }
        cannon->run();
        for (int i = 0; i < cannon->getTotalBullets(); ++i) {
            const Shot& was = before[static_cast<size_t>(i)];
            Bullet* b = cannon->getBulletsP()[i];
            // The action before the run decides: a bullet whose fade ends in this run still moves
            // one last step, by the speed it had before.
            const float x = was.action != Bullet::Action::NONE ? was.x + was.speedX : was.x;
            EXPECT_FLOAT_EQ(b->getX(), x) << "run " << run << ", bullet " << i;
            if (was.action == Bullet::Action::NONE) {
                EXPECT_FLOAT_EQ(b->getY(), was.y) << "run " << run << ", bullet " << i;
            }
        }
    }
    // Guards against a sequence that leaves the pool mostly idle, in which case the checks above
    // would pass without showing much.
    EXPECT_GT(launches, 10);
    EXPECT_GT(cannon->getBulletsFired(), 40);
}

// Barrel and housing are transparent and the bullet is a full square, so a lit pixel means a
// visible bullet. A life of 1 makes the first run start the fade.
TEST(BulletLife, IsDrawnWhileFlyingAndFadingButNotOnceHitOrIdle) {
    auto cannon = armedCannon(1);
    cannon->setCurrentFrame(CombatFixture::EMPTY);
    cannon->setHullFrame(CombatFixture::EMPTY);
    cannon->setBulletFrame(CombatFixture::FULL);
    cannon->setLife(1);
    Bullet* bullet = cannon->getBulletsP()[0];
    auto drawn = [&] { return !CombatFixture::litPixels([&] { cannon->draw(); }).empty(); };
    EXPECT_FALSE(drawn());
    cannon->shoot();
    EXPECT_TRUE(drawn());
    cannon->run();
    ASSERT_EQ(bullet->getAction(), Bullet::Action::FADE_OUT);
    EXPECT_TRUE(drawn()) << "a fading bullet still shows";
    bullet->hit();
    EXPECT_EQ(bullet->getAction(), Bullet::Action::NONE) << "a hit bullet vanishes without a fade";
    EXPECT_FALSE(drawn());
}

// The second launch differs in both position and life, so either value would betray that it had
// taken effect.
TEST(BulletLife, ABulletInFlightIgnoresAnotherLaunch) {
    auto cannon = armedCannon(1);
    Bullet* bullet = cannon->getBulletsP()[0];
    bullet->shoot(10, 20, 0, 3, 50, 0, 0, 0, 0, 0, 0);
    bullet->shoot(99, 99, 90, 3, 7, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(bullet->getX(), 10);
    EXPECT_EQ(bullet->getLife(), 50);
}

// The sight must show the path the bullets really fly: it steps the shared motion, and the
// sprite's own free motion must give exactly the same path.
TEST(LaserSight, TheSharedMotionStepIsTheSpritesFreeMotion) {
    QV_Sprite sprite("", CombatFixture::display(), 40, 300, CombatFixture::sheet(),
                     QV_Sprite::HitMode::HIT_BOX);
    sprite.setSpeedX(3.7f);
    sprite.setSpeedY(2.3f);
    sprite.setGravityX(0.001f);
    sprite.setGravityY(-0.0098f);
    sprite.setFrictionX(0.003f);
    sprite.setFrictionY(0.004f);
    sprite.setAccelerationX(0.02f);
    sprite.setAccelerationY(-0.01f);
    float x = 40;
    float y = 300;
    float vx = 3.7f;
    float vy = 2.3f;
    // The comparison is exact, not approximate: both sides must do the same float operations in
    // the same order, or rounding would drive them apart over 300 steps. Every force is nonzero,
    // so each term takes part.
    for (int i = 0; i < 300; ++i) {
        sprite.run();
        QV_Motion::step(x, y, vx, vy, 0.001f, -0.0098f, 0.003f, 0.004f, 0.02f, -0.01f);
        ASSERT_EQ(sprite.getX(), x) << "step " << i;
        ASSERT_EQ(sprite.getY(), y) << "step " << i;
        ASSERT_EQ(sprite.getSpeedX(), vx) << "step " << i;
        ASSERT_EQ(sprite.getSpeedY(), vy) << "step " << i;
    }
}

// The range starts at 32 and grows by 16 a call, so 10 calls give 32 + 160 = 192 and a spacing of
// 192 / 32 = 6.
TEST(LaserSight, ThirtyTwoDotsSpacedOutAsTheRangeGrows) {
    constexpr int POWER = 3;
    const struct {
        const char* name;
        int increments; // incTargettingRange calls: 16 frames each
        int range;
        int spacing;
    } cases[] = {
        {"range 32: a dot every step", 0, 32, 1},
        {"range 64: every second step", 2, 64, 2},
        {"range 192: every sixth step", 10, 192, 6},
    };
    for (const auto& c : cases) {
        auto cannon = sightOnlyCannon();
        cannon->setEnableTargetting(true);
        cannon->setAngle(0);
        cannon->setPower(POWER);
        // Starting near the left edge keeps the longest sight on the canvas: its last dot lies at
        // 20 + 3 * (31 * 6 + 1) = 581, below the width of 640.
        cannon->setX(20);
        cannon->setY(100);
        for (int i = 0; i < c.increments; ++i) {
            cannon->incTargettingRange();
        }
        EXPECT_FLOAT_EQ(cannon->getTargettingRangeScale(), static_cast<float>(c.range) / 32) << c.name;
        const auto lit = CombatFixture::litPixels([&] { cannon->draw(); });
        ASSERT_EQ(lit.size(), 32u) << c.name;
        std::vector<int> columns;
        for (const auto& p : lit) {
            columns.push_back(p.x);
        }
        std::sort(columns.begin(), columns.end());
        for (int k = 0; k < 32; ++k) {
            // Dot k shows step k x spacing, one frame's flight ahead of the pivot.
            EXPECT_EQ(columns[static_cast<size_t>(k)], 20 + POWER * (k * c.spacing + 1))
                << c.name << ", dot " << k;
        }
    }
}

// The weapon is set after the shot, so each row changes one condition against the loaded one. The
// bullet of the reloading row uses the transparent frame and can't be mistaken for the sight.
TEST(LaserSight, ShowsOnlyWhenSwitchedOnArmedAndLoaded) {
    const struct {
        const char* name;
        bool targetting;
        int weapon;
        bool reloading;
        bool shown;
    } cases[] = {
        {"loaded", true, ARMED, false, true},
        {"reloading", true, ARMED, true, false},
        {"switched off", false, ARMED, false, false},
        {"unarmed", true, Cannon::NO_WEAPON, false, false},
    };
    for (const auto& c : cases) {
        auto cannon = sightOnlyCannon();
        if (c.reloading) {
            cannon->shoot();
        }
        cannon->setEnableTargetting(c.targetting);
        cannon->setWeapon(c.weapon);
        const bool shown = !CombatFixture::litPixels([&] { cannon->draw(); }).empty();
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

// Nothing fires after the first shot, so the sight stays hidden for runs 1 to 3 and must be back
// in the drawing right after run 4, not a frame later.
TEST(LaserSight, ReturnsInTheFrameTheCannonIsLoaded) {
    auto cannon = sightOnlyCannon();
    cannon->setEnableTargetting(true);
    cannon->setReloadTime(4);
    cannon->shoot();
    for (int run = 1; run <= 4; ++run) {
        cannon->run();
        const bool shown = !CombatFixture::litPixels([&] { cannon->draw(); }).empty();
        EXPECT_EQ(shown, run == 4) << "run " << run;
    }
}

TEST(LaserSight, DrawsAtTheWorldPositionMinusTheScroll) {
    auto cannon = sightOnlyCannon();
    cannon->setEnableTargetting(true);
    cannon->setAngle(0);
    cannon->setPower(2);
    float scrollX = 250;
    float scrollY = 150;
    cannon->setScrollXYP(&scrollX, &scrollY);
    const auto lit = CombatFixture::litPixels([&] { cannon->draw(); });
    ASSERT_FALSE(lit.empty());
    // The dots lie in one row and litPixels() goes from left to right, so the front one is the
    // first dot, one step of 2 ahead of the pivot: 300 - 250 + 2 = 52.
    EXPECT_EQ(lit.front().x, 300 - 250 + 2);
    EXPECT_EQ(lit.front().y, 200 - 150);
}

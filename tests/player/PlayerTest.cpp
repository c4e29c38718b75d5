// The player's base: its catalogue, reset and restart, keys read through the keyboard tables,
// the enemies' bullets against shield and hull, hull hits, the damage look and smoke, the
// death countdown, cargo decay and the inventory.
#include "CraftFixture.h"
#include "EngineApp.h"
#include "ImageFixture.h"
#include "TestPlayer.h"
#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/Missile.h"
#include "combat/MissileLauncher.h"
#include "combat/Shield.h"
#include "pack/BasePlace.h"
#include "pack/Catalogue.h"
#include "player/Item.h"
#include "player/Weapon.h"

#include "QV_Display.h"
#include "QV_Keyboard.h"
#include "QV_Light.h"
#include "QV_ParticleGenerator.h"
#include "QV_Sample.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Indexes into the base's particleGenerators; slot 0 holds the debris of the death blasts.
constexpr int SMOKE = 1;
constexpr int SPARKS = 2;

// Goes through the whole pool, as a busy bullet may sit in any slot; one counts as flying while
// its action is not NONE.
int flyingBullets(Cannon* cannon) {
    int flying = 0;
    for (int i = 0; i < cannon->getTotalBullets(); ++i) {
        flying += cannon->getBulletsP()[i]->getAction() != Bullet::Action::NONE ? 1 : 0;
    }
    return flying;
}

} // namespace

// Common ground of the suites below, which are aliases of this one class. The base, pools and
// sounds outlive each test, so SetUp begins with newWave and a fixed seed, which keeps std::rand's
// sequence the same from run to run. TearDown clears the keys because a failed assert can leave a
// test before it releases what it pressed.
class PlayerBase : public testing::Test {
  protected:
    void SetUp() override {
        fixture.newWave(7);
        player = fixture.player;
    }
    void TearDown() override { EngineApp::get().getKeyboard()->clearKeys(); }

    // Steps the base alone. No raider is run here, so a test can place a craft and expect it to
    // stay where it was put.
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            player->run();
        }
    }
    void press(int key) { feed(ALLEGRO_EVENT_KEY_DOWN, key); }
    void release(int key) { feed(ALLEGRO_EVENT_KEY_UP, key); }
    void feed(ALLEGRO_EVENT_TYPE type, int key) {
        ALLEGRO_EVENT event = {};
        event.type = type;
        event.keyboard.keycode = key;
        EngineApp::get().getKeyboard()->feedEvent(event);
    }
    // An enemy bullet standing still at (x, y), `damage` strong, from the first hunter.
    Bullet* enemyBulletAt(float x, float y, int damage) {
        Enemy* hunter = fixture.hunters[0];
        // Enables the craft first, because collisions skips the bullets of disabled craft.
        hunter->restart(true);
        Bullet* bullet = hunter->getCannon(0)->getBulletsP()[0];
        bullet->shoot(x, y, 0, 0, 140, 0, 0, 0, 0, 0, 0);
        bullet->setDamage(damage);
        return bullet;
    }
    // One of the base's own bullets, as the projectile of a direct hull hit.
    Bullet* strikingBullet(int damage) {
        // Slot 99 is the far end of a pool of 100, out of the way of shots taken from slot 0 on.
        // It gets a place and a damage but is not fired; the tests pass it to hit directly.
        Bullet* bullet = player->getCannon(1)->getBulletsP()[99];
        bullet->setX(CraftFixture::BASE_X);
        bullet->setY(CraftFixture::BASE_Y);
        bullet->setDamage(damage);
        return bullet;
    }

    CraftFixture& fixture = CraftFixture::get();
    EngineApp& app = EngineApp::get();
    TestPlayer* player = nullptr;
};

using PlayerCatalogue = PlayerBase;
using PlayerLifecycle = PlayerBase;
using PlayerKeys = PlayerBase;
using PlayerCollisions = PlayerBase;
using PlayerHull = PlayerBase;
using PlayerCargo = PlayerBase;
using PlayerInventory = PlayerBase;
using PlayerShield = PlayerBase;
using PlayerDraw = PlayerBase;
using PlayerMissiles = PlayerBase;

// The reload time is the number of frames from shot to shot, 60 frames * 60 seconds / firerate cut
// to a whole number: 3600 / 200 = 18 for the basic cannon and 3600 / 1400 = 2 for the plasma
// cannon. The frame rate is asserted first because the last figures depend on it.
TEST_F(PlayerCatalogue, WeaponCatalogueAsSoldAndMounted) {
    struct Case {
        const char* name;
        int cost;
        int sell;
        int firerate;
        int bulletFrame;
        int bulletDamage;
        float power;
        int iconFrame;
        int reloadAt60;
        const char* line0;
        const char* line1;
    };
    const Case cases[Player::TOTAL_WEAPONS] = {
        {"BASIC CANNON", 500, 100, 200, 9, 1, 5.0f, 1, 18, "BASIC CHEAP CANNON, SHORT",
         "RANGE AND VERY LOW POWER"},
        {"FAST CANNON", 2000, 400, 400, 9, 2, 9.0f, 2, 9, "FAST CANNON WITH A GOOD", "RANGE"},
        {"LASER CANNON", 6000, 1200, 600, 8, 2, 9.5f, 3, 6, "LASER CANNON VERY FAST", "AND GOOD POWER"},
        {"TRIPLE CANNON", 7000, 1400, 450, 9, 3, 9.0f, 4, 8, "", ""},
        {"PLASMA CANNON", 10000, 2000, 1400, 11, 1, 10.0f, 5, 2, "", ""},
        {"FLAME CANNON", 15000, 3000, 3600, 10, 1, 4.4f, 6, 1, "", ""},
        {"SHELL CANNON", 12000, 2400, 400, 9, 5, 8.6f, 7, 9, "", ""},
    };
    ASSERT_EQ(fixture.display->getMaxFPS(), 60);
    for (int i = 0; i < Player::TOTAL_WEAPONS; ++i) {
        const Case& c = cases[i];
        Weapon* weapon = player->getWeaponsP()[i];
        EXPECT_EQ(weapon->getName(), c.name) << i;
        EXPECT_EQ(weapon->getCost(), c.cost) << c.name;
        EXPECT_EQ(weapon->getSell(), c.sell) << c.name;
        EXPECT_EQ(weapon->getFirerate(), c.firerate) << c.name;
        EXPECT_EQ(weapon->getBulletFrame(), c.bulletFrame) << c.name;
        EXPECT_EQ(weapon->getBulletDamage(), c.bulletDamage) << c.name;
        EXPECT_FLOAT_EQ(weapon->getPower(), c.power) << c.name;
        EXPECT_EQ(weapon->getIconFrame(), c.iconFrame) << c.name;
        EXPECT_EQ(weapon->getDescription(0), c.line0) << c.name;
        EXPECT_EQ(weapon->getDescription(1), c.line1) << c.name;
        for (int gun = 0; gun < Player::TOTAL_CANNONS; ++gun) {
            player->changeWeapon(i, gun);
            EXPECT_EQ(player->getCurrentWeapon(gun), i) << c.name;
            EXPECT_EQ(player->getCannon(gun)->getReloadTime(), c.reloadAt60) << c.name << " on gun " << gun;
        }
    }
}

TEST_F(PlayerCatalogue, MountedWeaponFiresItsBulletsWithItsSound) {
    player->changeWeapon(6, 1); // SHELL CANNON
    player->getCannon(1)->shoot();
    Bullet* bullet = player->getCannon(1)->getBulletsP()[0];
    EXPECT_EQ(bullet->getAction(), Bullet::Action::BULLET_FLYING);
    EXPECT_EQ(bullet->getDamage(), 5);
    EXPECT_EQ(bullet->getCurrentFrame(), 9);
    EXPECT_EQ(bullet->getLife(), 150); // gun 1's flight time
    // The shot's speed is split over two axes, so its length is what has to match the weapon's
    // power of 8.6; the tolerance allows a small deviation.
    EXPECT_NEAR(std::hypot(bullet->getSpeedX(), bullet->getSpeedY()), 8.6f, 0.1f);
    EXPECT_TRUE(CraftFixture::isPlaying(fixture.samples[Sound::SHELL_CANNON]));
    EXPECT_FALSE(CraftFixture::isPlaying(fixture.samples[Sound::BASIC_CANNON]));
}

// A price grows by half the base price for each click already counted: the radar goes 500, 750,
// 1000, and the hull, which starts with one click, opens at 2000 + 1000 = 3000.
TEST_F(PlayerCatalogue, ItemCatalogueAsSold) {
    struct Case {
        const char* name;
        int iconFrame;
        int startClicks;
        int maxClicks;
        int prices[3]; // the next three purchases from the start
        const char* percentAfterOneClick;
        const char* slots[Item::DESCRIPTION_SLOTS];
    };
    // clang-format off
    const Case cases[Player::TOTAL_ITEMS] = {
        {"RADAR", 8, 0, 10, {500, 750, 1000}, "10%",
         {"ACTIVATE RADAR", "", "", "INCREASE RADAR", "RANGE +", "", "MAXIMUM RANGE", "REACHED!", "",
          "SHOW ENEMY POSITIONS", "TO PREVENT ATTACKS"}},
        {"SHIELDS", 9, 0, 9, {2000, 3000, 4000}, "10%",
         {"ACTIVATE SHIELDS", "PROTECTION", "", "RESTORE 100% POWER", "SHIELDS ENERGY +", "RECHARGE SPEED +1/MIN.",
          "MAXIMUM REACHED!", "", "", "SHIELDS PROTECT THE BASE", "FROM ENEMY FIRE"}},
        {"HULL", 10, 1, 10, {3000, 4000, 5000}, "10%",
         {"", "", "", "DAMAGE 100% REPAIRED", "HULL ARMOUR +", "", "MAXIMUM REACHED!", "", "",
          "INCREASE HULL ARMOUR AND", "REPAIR ALL HULL DAMAGE"}},
        {"TARGETING", 11, 0, 10, {2000, 3000, 4000}, "50%",
         {"ACTIVATE TARGETING", "SYSTEM FOR ALL", "CANNONS", "TARGETING", "RANGE +", "", "MAXIMUM REACHED!", "",
          "", "A LASER SIGHT HELPS YOU", "TO KILL ENEMIES"}},
        {"CARGO CAPACITY", 12, 1, 10, {1500, 2000, 2500}, "8%",
         {"", "", "", "DECAY RATE -1/SECOND", "CARGO CAPACITY +", "", "", "", "", "MORE CARGO CAPACITY,",
          "MORE COINS TO BE EARNED"}},
        {"ENEMIES SCAN", 13, 0, 2, {2000, 3000, 4000}, "",
         {"SHOW REMAINING", "ENEMIES", "", "SHOW ENEMIES", "HEALTH", "", "SCAN COMPLETE!", "", "",
          "SCAN ENEMIES TO SHOW", "USEFUL INFORMATION"}},
        {"REPAIR HULL", 14, 0, 10, {1500, 2250, 3000}, "10%",
         {"REPAIR DAMAGED HULL", "+100 UNITS", "", "", "", "", "", "", "", "REPAIR SOME DAMAGE TO", "THE BASE HULL"}},
        {"REPAIR SHIELDS", 15, 0, 10, {1000, 1500, 2000}, "10%",
         {"RESTORE SHIELD", "POWER +80", "", "", "", "", "", "", "", "RESTORE SOME SHIELD", "POWER"}},
        {"CANNON ROTATE", 16, 1, 11, {750, 1000, 1250}, "25%",
         {"", "", "", "CANNONS ROTATION", "SPEED +", "", "", "", "", "INCREASE ROTATION SPEED", "FOR ALL CANNONS"}},
        {"MISSILE LAUNCHER", 17, 0, 10, {8000, 12000, 16000}, "",
         {"ACTIVATE MISSILE", "LAUNCHER", "", "MISSILE RECHARGE", "SPEED +1", "", "MISSILE AT", "MAXIMUM!", "",
          "LAUNCH HEAVY FIRE-AND-", "FORGET MISSILES"}},
    };
    // clang-format on
    for (int i = 0; i < Player::TOTAL_ITEMS; ++i) {
        const Case& c = cases[i];
        Item* item = player->getItemsP()[i];
        EXPECT_EQ(item->getName(), c.name) << i;
        EXPECT_EQ(item->getIconFrame(), c.iconFrame) << c.name;
        EXPECT_EQ(item->getClicks(), c.startClicks) << c.name;
        EXPECT_EQ(item->getMaxClicks(), c.maxClicks) << c.name;
        // Each purchase state's group, then the general lines.
        const int groupClicks[3] = {0, 1, c.maxClicks + 1};
        for (int group = 0; group < 3; ++group) {
            item->setClicks(groupClicks[group]);
            for (int line = 0; line < Item::GROUP_LINES; ++line) {
                EXPECT_EQ(item->getDescription(line), c.slots[group * Item::GROUP_LINES + line])
                    << c.name << " group " << group << " line " << line;
            }
            EXPECT_EQ(item->getDescription(9), c.slots[9]) << c.name;
            EXPECT_EQ(item->getDescription(10), c.slots[10]) << c.name;
        }
        item->setClicks(1);
        EXPECT_EQ(item->getPercentageString(), c.percentAfterOneClick) << c.name;
        item->setClicks(c.startClicks);
        for (int purchase = 0; purchase < 3; ++purchase) {
            EXPECT_EQ(item->getCost(), c.prices[purchase]) << c.name << " purchase " << purchase;
            item->click();
        }
    }
}

// Every upgrade item sells, each purchase counted, until its clicks pass its maximum; then a
// purchase gives nothing (no refusal, nothing paid, nothing counted) and leaves the base as it
// was. The repairs are never counted, so they sell for ever.
TEST_F(PlayerCatalogue, ItemsSellUpToTheirLastUpgradeThenGiveNothing) {
    // Gathers at least one value for each upgrade item, as floats so that two snapshots compare
    // with a single ==. A later upgrade of an item has to move at least one of them.
    auto figures = [this] {
        MissileLauncher* launcher = player->getMissileLauncher();
        return std::vector<float>{player->getRadarRange(),
                                  static_cast<float>(player->getShieldMaxHealth()),
                                  static_cast<float>(player->getShieldRechargeStep()),
                                  static_cast<float>(player->getMaxHealth()),
                                  static_cast<float>(player->getMaxCargo()),
                                  player->getCannon(0)->getRotationSpeed(),
                                  player->getCannon(1)->getTargettingRangeScale(),
                                  static_cast<float>(launcher->getReloadTime()),
                                  player->getScanEnemiesHealth() ? 1.0f : 0.0f,
                                  player->getScanEnemiesShields() ? 1.0f : 0.0f};
    };
    for (int i = 0; i < Player::TOTAL_ITEMS; ++i) {
        player->reset();
        Item* item = player->getItemsP()[i];
        const std::string name = item->getName();
        // The repairs find hull and shield at 1 before each purchase, so there is something to
        // repair. The loop makes maximum + 2 purchases, 12 for a maximum of 10, which is past the
        // point where a counted item stops selling.
        if (i == Catalogue::REPAIR_HULL || i == Catalogue::REPAIR_SHIELDS) {
            player->activateShield(true);
            for (int purchase = 0; purchase <= item->getMaxClicks() + 1; ++purchase) {
                player->setHealth(1);
                player->setShieldHealth(1);
                const Player::ItemSale sale = player->applyItem(i);
                EXPECT_TRUE(sale.paid && !sale.counted) << name << " purchase " << purchase;
            }
            EXPECT_EQ(item->getClicks(), 0) << name;
            continue;
        }
        // An item sells until its clicks stand one past the maximum: the radar, from 0, sells 10 +
        // 1 - 0 = 11 times and the hull, from 1, sells 10 times. The clicks expected below come to
        // the starting clicks + purchase + 1, so the radar's first sale gives 10 + 2 - 11 + 0 = 1.
        const int sales = item->getMaxClicks() + 1 - item->getClicks();
        for (int purchase = 0; purchase < sales; ++purchase) {
            const std::vector<float> before = figures();
            const Player::ItemSale sale = player->applyItem(i);
            EXPECT_TRUE(sale.paid && sale.counted) << name << " purchase " << purchase;
            EXPECT_EQ(item->getClicks(), item->getMaxClicks() + 2 - sales + purchase) << name;
            // The first purchase is left out, since it may just switch on something that figures
            // does not hold, such as the radar itself.
            if (purchase > 0) {
                EXPECT_NE(figures(), before) << name << " upgrade " << purchase << " changed nothing";
            }
        }
        const std::vector<float> sold = figures();
        const Player::ItemSale sale = player->applyItem(i);
        EXPECT_FALSE(sale.paid) << name;
        EXPECT_EQ(sale.refusal, nullptr) << name;
        EXPECT_EQ(item->getClicks(), item->getMaxClicks() + 1) << name;
        EXPECT_EQ(figures(), sold) << name << " gave something past its maximum";
    }
    player->reset();
}

TEST_F(PlayerCatalogue, NamedPricesAndThePercentageRead) {
    Item* radar = player->getItemsP()[0];
    for (int i = 0; i < 10; ++i) {
        radar->click();
    }
    EXPECT_EQ(radar->getCost(), 3000);
    EXPECT_EQ(player->getItemsP()[8]->getCost(), 750); // CANNON ROTATE, bought once at the start
    radar->setClicks(2);
    EXPECT_EQ(radar->getDescription(1) + radar->getPercentageString(), "RANGE +20%");
    EXPECT_EQ(player->getItemsP()[4]->getDescription(1) + player->getItemsP()[4]->getPercentageString(),
              "CARGO CAPACITY +8%");
}

TEST_F(PlayerLifecycle, NewGameForgetsEverythingBought) {
    Item* scan = player->getItemsP()[5];
    scan->click();
    scan->click();
    scan->setDescription(4, "SHIELDS");
    player->getItemsP()[2]->click();
    player->setHealth(37);
    player->setMaxHealth(900);
    player->setMaxCargo(2000);
    player->setDecayStep(9);
    player->incRadarRange();
    player->setRadarEnable(true);
    player->setScanEnemiesHealth(true);
    player->activateShield(true);
    player->addToInventory(3);
    player->changeWeapon(4, 1);
    player->getMissileLauncher()->setWeapon(Catalogue::UNLISTED_WEAPON);
    player->incBulletsHit();

    player->reset();

    EXPECT_TRUE(player->getEnable());
    EXPECT_EQ(player->getHealth(), 500);
    EXPECT_EQ(player->getMaxHealth(), 500);
    EXPECT_EQ(player->getCargo(), 1000);
    EXPECT_EQ(player->getMaxCargo(), 1000);
    EXPECT_EQ(player->getDecayStep(), 5);
    EXPECT_EQ(player->getLife(), 240);
    EXPECT_FLOAT_EQ(player->getRadarRange(), 1.0f);
    EXPECT_FALSE(player->isRadarEnable());
    EXPECT_FALSE(player->getScanEnemiesRemaining());
    EXPECT_FALSE(player->getScanEnemiesHealth());
    EXPECT_FALSE(player->getScanEnemiesShields());
    EXPECT_EQ(player->getBulletsHit(), 0);
    EXPECT_FLOAT_EQ(player->getX(), BasePlace::X);
    EXPECT_FLOAT_EQ(player->getY(), BasePlace::Y);
    EXPECT_EQ(player->getCurrentFrame(), 1);
    EXPECT_FALSE(player->isShieldEnable());
    EXPECT_EQ(player->getShieldHealth(), 0);
    EXPECT_EQ(player->getCurrentWeapon(0), 0);
    EXPECT_EQ(player->getCurrentWeapon(1), Catalogue::NO_WEAPON);
    EXPECT_EQ(player->getCannon(0)->getReloadTime(), 18);
    EXPECT_FLOAT_EQ(player->getCannon(1)->getRotationSpeed(), 0.2f);
    EXPECT_FLOAT_EQ(player->getCannon(1)->getY(), BasePlace::GUNS_Y);
    EXPECT_EQ(player->countInventory(), 0);
    EXPECT_EQ(player->getMissileLauncher()->getWeapon(), Catalogue::NO_WEAPON);
    EXPECT_EQ(player->getMissileLauncher()->getReloadTime(), 1200);
    EXPECT_EQ(scan->getClicks(), 0);
    EXPECT_EQ(player->getItemsP()[2]->getClicks(), 1);
    scan->setClicks(1);
    EXPECT_EQ(scan->getDescription(1), "HEALTH");
    // The base never moves, whatever its speed.
    player->setSpeedX(3);
    runFrames(5);
    EXPECT_FLOAT_EQ(player->getX(), BasePlace::X);
}

// The difficulty's ease, taken at a new game: the guns' start turn rate, and the decay of the
// melange, cargo upgrades included.
TEST_F(PlayerLifecycle, EaseSetsTheGunsTurnAndTheDecayOfANewGame) {
    // The decay step is 5 plus the slowing, so 8 when eased and 4 when pressed, and each cargo
    // upgrade adds 1. Forty frames then cost 40 / 8 = 5 units or 40 / 4 = 10. The turn is 0.2 *
    // turnScale, 0.3 when eased.
    const struct {
        const char* name;
        float turnScale;
        int slowing;
        float turn;       // degrees a frame at the start
        int decayStep;    // frames a unit at the start
        int upgradedStep; // after two cargo upgrades
        int lostIn40;     // units lost over 40 frames of a full hold
    } cases[] = {
        {"as tuned", 1.0f, 0, 0.2f, 5, 7, 8},
        {"eased", 1.5f, 3, 0.3f, 8, 10, 5},
        {"pressed", 1.0f, -1, 0.2f, 4, 6, 10},
    };
    for (const auto& c : cases) {
        player->setEase(c.turnScale, c.slowing);
        player->reset();
        EXPECT_FLOAT_EQ(player->getCannon(0)->getRotationSpeed(), c.turn) << c.name;
        EXPECT_FLOAT_EQ(player->getCannon(1)->getRotationSpeed(), c.turn) << c.name;
        EXPECT_EQ(player->getDecayStep(), c.decayStep) << c.name;
        // The loss is measured before the upgrades are bought, as each of them slows the decay.
        runFrames(40);
        EXPECT_EQ(player->getCargo(), 1000 - c.lostIn40) << c.name;
        player->applyItem(Catalogue::CARGO);
        player->applyItem(Catalogue::CARGO);
        EXPECT_EQ(player->getDecayStep(), c.upgradedStep) << c.name;
    }
    // The base is shared and newWave resets it with whatever ease it holds, so without this later
    // tests would start with the last row's decay.
    player->setEase(1.0f, 0);
    player->reset();
}

// Separates what belongs to a wave from what belongs to the game: restart refills the hold, clears
// shots, hits and smoke and turns the guns back to 270, straight up, but leaves hull damage,
// shield health and mounted weapons as they were.
TEST_F(PlayerLifecycle, NewWaveRefillsTheHoldAndRaisesTheGuns) {
    player->changeWeapon(1, 1);
    player->getCannon(0)->shoot();
    player->getCannon(1)->shoot();
    player->getCannon(0)->rotateLeft();
    player->incBulletsHit();
    // Below 400 the base smokes, so the fifty frames leave particles for restart to clear.
    player->setHealth(321);
    player->activateShield(true);
    player->setShieldHealth(50);
    runFrames(50);
    ASSERT_LT(player->getCargo(), 1000);

    player->restart();

    EXPECT_EQ(player->getCargo(), 1000);
    EXPECT_EQ(player->getBulletsHit(), 0);
    EXPECT_EQ(player->totalBulletsFired(), 0);
    for (int gun = 0; gun < Player::TOTAL_CANNONS; ++gun) {
        EXPECT_FLOAT_EQ(player->getCannon(gun)->getAngle(), 270) << gun;
        EXPECT_EQ(flyingBullets(player->getCannon(gun)), 0) << gun;
    }
    EXPECT_EQ(CraftFixture::liveParticles(player->particleGenerators[SMOKE]), 0);
    EXPECT_EQ(player->getHealth(), 321);
    EXPECT_EQ(player->getShieldHealth(), 50);
    EXPECT_EQ(player->getCurrentWeapon(1), 1);
}

TEST_F(PlayerKeys, TurnBothGunsTogether) {
    struct Case {
        const char* name;
        int key;
        float turn; // degrees a frame
    };
    const Case cases[] = {{"left", app.getKeyLeft(), -0.2f}, {"right", app.getKeyRight(), 0.2f}};
    for (const Case& c : cases) {
        // Back to 270 for each key, so the turns do not add up. Ten frames at 0.2 give 268 for
        // left and 272 for right; the three frames after the release must add nothing.
        player->restart();
        press(c.key);
        runFrames(10);
        release(c.key);
        runFrames(3);
        for (int gun = 0; gun < Player::TOTAL_CANNONS; ++gun) {
            EXPECT_NEAR(player->getCannon(gun)->getAngle(), 270 + 10 * c.turn, 1e-3)
                << c.name << " gun " << gun;
        }
    }
}

// The basic cannon shows the reload time: the third shot falls on frame 37, so 36 frames give two.
// The flame cannon reloads in one frame and is held back by its pool alone: with 100 bullets in
// the air none is free, so 130 frames still give 100 shots.
TEST_F(PlayerKeys, HeldFireKeyRefiresWheneverTheGunIsLoaded) {
    struct Case {
        const char* name;
        int weapon; // on the fired gun; -1 unarmed
        int gun;
        int frames;
        int shots;
    };
    const Case cases[] = {
        {"basic-reloads-in-18", 0, 0, 37, 3}, // frames 1, 19 and 37
        {"basic-one-short", 0, 0, 36, 2},     {"unarmed-gun-silent", -1, 1, 40, 0},
        {"flame-every-frame", 5, 1, 60, 60},  {"flame-until-the-pool-is-in-the-air", 5, 0, 130, 100},
    };
    // Indexed by gun, so the key pressed matches the gun armed; the check on 1 - gun shows that
    // one fire key leaves the other gun silent.
    const int keys[Player::TOTAL_CANNONS] = {app.getKeyFire1(), app.getKeyFire2()};
    for (const Case& c : cases) {
        fixture.newWave(7);
        player->changeWeapon(c.weapon, c.gun);
        press(keys[c.gun]);
        runFrames(c.frames);
        release(keys[c.gun]);
        EXPECT_EQ(player->getCannon(c.gun)->getBulletsFired(), c.shots) << c.name;
        EXPECT_EQ(player->getCannon(1 - c.gun)->getBulletsFired(), 0) << c.name;
        EXPECT_EQ(player->totalBulletsFired(), c.shots) << c.name;
    }
}

// Which craft a missile homes on: the first armadillo only while it flies in the wave and
// is not falling, else the nearest craft of the wave that missiles strike (hunters never),
// else none.
TEST_F(PlayerMissiles, TargetChoice) {
    // The values double as indexes into craftOf, so the two must keep the same order; NONE is 0
    // and maps to nullptr, the answer expected when there is no target.
    enum Slot { NONE, FIRST_ARMADILLO, ARMADILLO_5, BANDIT_2, CRUISER_1, HUNTER_0 };
    struct Craft {
        Slot slot;
        float x;
        float y;
        bool falling;
    };
    struct Case {
        const char* name;
        std::vector<Craft> inWave;
        Slot expected;
    };
    const std::vector<Case> cases = {
        {"the first armadillo in the wave, though farther",
         {{FIRST_ARMADILLO, 2000, 0, false}, {BANDIT_2, 900, 500, false}},
         FIRST_ARMADILLO},
        {"the first armadillo not in the wave: the nearest other",
         {{BANDIT_2, 200, 100, false}, {CRUISER_1, 800, 400, false}},
         CRUISER_1},
        {"the first armadillo falling: the nearest other",
         {{FIRST_ARMADILLO, 900, 550, true}, {ARMADILLO_5, 1500, 300, false}, {BANDIT_2, 100, 100, false}},
         ARMADILLO_5},
        {"a falling wreck is never the nearest",
         {{CRUISER_1, 910, 560, true}, {BANDIT_2, 100, 100, false}},
         BANDIT_2},
        {"hunters are not struck by missiles",
         {{HUNTER_0, 915, 500, false}, {ARMADILLO_5, 3000, 0, false}},
         ARMADILLO_5},
        {"only hunters and wrecks: none", {{HUNTER_0, 915, 500, false}, {BANDIT_2, 900, 500, true}}, NONE},
        {"an empty wave: none", {}, NONE},
    };
    for (const Case& c : cases) {
        fixture.newWave(7);
        Enemy* craftOf[] = {nullptr,
                            fixture.armadillos[0],
                            fixture.armadillos[5],
                            fixture.bandits[2],
                            fixture.cruisers[1],
                            fixture.hunters[0]};
        for (const Craft& craft : c.inWave) {
            Enemy* enemy = craftOf[craft.slot];
            enemy->restart(true);
            enemy->setX(craft.x);
            enemy->setY(craft.y);
            // A craft that is enabled but has no health left counts as a falling wreck.
            enemy->setHealth(craft.falling ? 0 : 10);
        }
        EXPECT_EQ(player->missileTarget(CraftFixture::BASE_X, CraftFixture::BASE_Y), craftOf[c.expected])
            << c.name;
    }
}

// Fired at a wave without armadillos, a missile homes on a bandit; when that bandit falls it
// turns to the next one; with nothing left to strike it flies straight on.
TEST_F(PlayerMissiles, FlightFollowsTheChoiceFrameByFrame) {
    const int key = app.getKeyFire3();
    // The key stays down from here on, so the launcher fires in the first frame after it is
    // fitted; the release after that frame keeps the count at one.
    press(key);
    runFrames(5);
    EXPECT_EQ(player->getMissileLauncher()->getBulletsFired(), 0) << "not installed";

    player->getMissileLauncher()->setWeapon(Catalogue::UNLISTED_WEAPON);
    Enemy* first = fixture.bandits[0];
    Enemy* second = fixture.bandits[1];
    first->restart(true);
    first->setX(700);
    first->setY(250);
    second->restart(true);
    second->setX(1300);
    second->setY(150);
    runFrames(1);
    release(key);
    ASSERT_EQ(player->getMissileLauncher()->getBulletsFired(), 1);
    Missile* missile = player->getMissileLauncher()->getMissilesP()[0];

    // Runs the base and keeps the smallest distance seen after a frame, as the missile may have
    // passed the craft again by the last one. The 1e9 is just a start value far above the real
    // distances.
    auto closestApproach = [&](Enemy* craft, int frames) {
        float closest = 1e9f;
        for (int frame = 0; frame < frames; ++frame) {
            player->run();
            closest = std::min(closest,
                               std::hypot(missile->getX() - craft->getX(), missile->getY() - craft->getY()));
        }
        return closest;
    };
    EXPECT_LT(closestApproach(first, 400), 40) << "homes on the nearer bandit";
    first->setHealth(0);
    EXPECT_LT(closestApproach(second, 600), 40) << "turns to the other once the first falls";

    // Disabling the second bandit leaves nothing but the first one's wreck, so the choice comes
    // out empty: the target is dropped, both accelerations go to 0 and the missile flies on
    // without steering.
    second->setEnable(false);
    runFrames(1);
    EXPECT_FALSE(missile->hasTarget());
    EXPECT_EQ(missile->getAccelerationX(), 0);
    EXPECT_EQ(missile->getAccelerationY(), 0);
    EXPECT_NE(missile->getAction(), Missile::Action::NONE) << "still flying";
}

// The shield is 64 high and the hull 32, so they reach 32 and 16 from the centre. A bullet 28
// above it strikes the shield alone and one 40 above misses both. One at the centre costs each of
// them its 3 points in the same call, 200 to 197 and 500 to 497.
TEST_F(PlayerCollisions, EnemyBulletsStrikeShieldAndHullInOneFrame) {
    struct Case {
        const char* name;
        bool shield;
        float dy; // from the base's centre
        int shieldAfter;
        int healthAfter;
        bool stopped;
    };
    const Case cases[] = {
        {"over-the-hull-both", true, 0, 197, 497, true},
        {"shield-rim-only", true, -28, 197, 500, true},
        {"no-shield-hull-only", false, 0, 0, 497, true},
        {"outside-both", true, -40, 200, 500, false},
    };
    for (const Case& c : cases) {
        fixture.newWave(7);
        if (c.shield) {
            player->activateShield(true);
        }
        Bullet* bullet = enemyBulletAt(CraftFixture::BASE_X, CraftFixture::BASE_Y + c.dy, 3);
        player->collisions();
        EXPECT_EQ(player->getShieldHealth(), c.shieldAfter) << c.name;
        EXPECT_EQ(player->getHealth(), c.healthAfter) << c.name;
        EXPECT_EQ(bullet->getAction() == Bullet::Action::NONE, c.stopped) << c.name;
    }
}

TEST_F(PlayerCollisions, EnemyBulletsAnywhereInTheirPoolAreTested) {
    // The bullet under test is started by its own shoot, past the cannon, after the cannon's run
    // has seen its pool idle, and collisions must still find it. The lower bullet sits at slot /
    // 2: 28 for 57 and 49 for 99, while slots 0 and 1 both use 0.
    for (int slot : {0, 1, 57, 99}) {
        fixture.newWave(7);
        Enemy* hunter = fixture.hunters[0];
        hunter->restart(true);
        // A bullet lower in the pool flies and vanishes: the cannon's run finds none busy.
        Cannon* gun = hunter->getCannon(0);
        gun->getBulletsP()[slot / 2]->shoot(0, 0, 0, 0, 140, 0, 0, 0, 0, 0, 0);
        gun->run();
        gun->getBulletsP()[slot / 2]->hit();
        gun->run();
        Bullet* bullet = gun->getBulletsP()[slot];
        bullet->shoot(CraftFixture::BASE_X, CraftFixture::BASE_Y, 0, 0, 140, 0, 0, 0, 0, 0, 0);
        bullet->setDamage(3);
        player->collisions();
        EXPECT_EQ(player->getHealth(), 497) << "slot " << slot;
        EXPECT_EQ(bullet->getAction(), Bullet::Action::NONE) << "slot " << slot;
    }
}

// Compares collisions with the exact hitTest of shield and hull at points on, just inside and just
// outside both boxes, 48 for each box and so 96 in a row of the table. The expected result is
// worked out before the call, which changes the shield's health. With a damage of 1 at most 96
// points are lost, so neither the shield's 200 nor the hull's 500 can run out midway.
TEST_F(PlayerCollisions, AtTheEdgesOfTheBoxesABulletStrikesWhereTheExactTestsTakeIt) {
    struct Case {
        const char* name;
        bool shield;
        float shieldX, shieldY; // from the base's centre
    };
    // Positions off the pixel grid, so that the boxes' edges fall between whole pixels.
    const Case cases[] = {
        {"shield over the hull", true, -5.25f, 3.5f},
        {"shield half over it", true, 30.5f, -20.25f},
        {"shield down, far off", false, 300, 0},
    };
    for (const Case& c : cases) {
        fixture.newWave(7);
        player->setX(CraftFixture::BASE_X + 0.37f);
        player->setY(CraftFixture::BASE_Y - 0.61f);
        Shield* shield = player->getShield();
        shield->setX(player->getX() + c.shieldX);
        shield->setY(player->getY() + c.shieldY);
        if (c.shield) {
            player->activateShield(true);
        }
        std::vector<CraftFixture::Point> points = CraftFixture::hitBoxEdges(player);
        const std::vector<CraftFixture::Point> rim = CraftFixture::hitBoxEdges(shield);
        points.insert(points.end(), rim.begin(), rim.end());
        int taken = 0;
        for (const CraftFixture::Point& p : points) {
            // A shield without health takes nothing even where its box is struck. The third row
            // depends on this: points on its rim lie inside the box of a shield that is down.
            const bool byShield = shield->getHealth() > 0 && shield->hitTest(p.x, p.y);
            const bool byHull = player->hitTest(p.x, p.y);
            const int shieldBefore = shield->getHealth();
            const int healthBefore = player->getHealth();
            // Uses slot 0 of the same hunter each time, so a bullet that missed at the last point
            // is moved to this one and does not linger.
            Bullet* bullet = enemyBulletAt(p.x, p.y, 1);
            player->collisions();
            EXPECT_EQ(shieldBefore - shield->getHealth(), byShield ? 1 : 0)
                << c.name << " " << p.x << ", " << p.y;
            EXPECT_EQ(healthBefore - player->getHealth(), byHull ? 1 : 0)
                << c.name << " " << p.x << ", " << p.y;
            EXPECT_EQ(bullet->getAction() == Bullet::Action::NONE, byShield || byHull)
                << c.name << " " << p.x << ", " << p.y;
            taken += byShield || byHull ? 1 : 0;
        }
        EXPECT_GT(taken, 0) << c.name;
        EXPECT_LT(taken, static_cast<int>(points.size())) << c.name;
    }
}

TEST_F(PlayerCollisions, BulletsOfDisabledCraftAreNotTested) {
    Bullet* bullet = enemyBulletAt(CraftFixture::BASE_X, CraftFixture::BASE_Y, 3);
    fixture.hunters[0]->setEnable(false);
    player->collisions();
    EXPECT_EQ(player->getHealth(), 500);
    EXPECT_EQ(bullet->getAction(), Bullet::Action::BULLET_FLYING);
}

TEST_F(PlayerHull, HullHitFlashesSparksAndSounds) {
    // The hit starts the effects at once, but the sparks come with the next run, which gives off
    // ten and stops the generator; hence the state is read on both sides of runFrames.
    player->hit(strikingBullet(7));
    EXPECT_EQ(player->getHealth(), 493);
    EXPECT_EQ(player->lights[0]->getAction(), QV_Light::Action::LIGHT_FLASH);
    EXPECT_TRUE(CraftFixture::isPlaying(fixture.samples[Sound::METAL_HIT]));
    EXPECT_EQ(player->particleGenerators[SPARKS]->getGeneratorState(),
              QV_ParticleGenerator::State::GENERATOR_ON);
    runFrames(1);
    EXPECT_EQ(CraftFixture::liveParticles(player->particleGenerators[SPARKS]), 10);
    EXPECT_EQ(player->particleGenerators[SPARKS]->getGeneratorState(), QV_ParticleGenerator::State::STOPPED);
    // 600 is more than the 493 left, and the health stops at 0 instead of going below.
    player->hit(strikingBullet(600));
    EXPECT_EQ(player->getHealth(), 0);
}

TEST_F(PlayerHull, HullHitFlashesTheReadOutForAMoment) {
    EXPECT_EQ(player->getHullFlash(), 0);
    player->hit(strikingBullet(1));
    int frames = 0;
    while (player->getHullFlash() > 0 && frames < 100) {
        runFrames(1);
        ++frames;
    }
    EXPECT_GE(frames, 10) << "long enough to catch the eye";
    EXPECT_LE(frames, 20) << "short enough not to hide the next hit";
    player->hit(strikingBullet(1));
    player->restart();
    EXPECT_EQ(player->getHullFlash(), 0) << "a new wave starts without it";
}

// The destroyed base blows up in a chain of blasts of fire and debris, each lit, while its
// countdown runs; the large explosion sounds once, at the start.
TEST_F(PlayerHull, DestroyedBaseExplodesDuringItsCountdown) {
    QV_Sample* boom = fixture.samples[Sound::EXPLOSION_LARGE];
    player->setHealth(0);
    runFrames(1);
    EXPECT_TRUE(CraftFixture::isPlaying(boom));
    int blasts = 0;
    int mostFire = 0;
    int mostDebris = 0;
    for (int frame = 1; frame < 240; ++frame) {
        // The light is looked at on frames 1, 13, 25 and so on up to 229, twenty samples twelve
        // frames apart, so that one flash is not counted again on each frame it lasts. With the
        // frame run before the loop, its 239 frames use up the 240 of the countdown.
        blasts += player->lights[0]->getAction() == QV_Light::Action::LIGHT_FLASH && frame % 12 == 1 ? 1 : 0;
        mostFire = std::max(mostFire, CraftFixture::liveParticles(player->particleGenerators[SPARKS]));
        mostDebris = std::max(mostDebris, CraftFixture::liveParticles(player->particleGenerators[0]));
        runFrames(1);
    }
    EXPECT_GE(blasts, 8);
    EXPECT_GE(mostFire, 30);
    EXPECT_GE(mostDebris, 20);
    EXPECT_EQ(player->getLife(), 0);
}

TEST_F(PlayerHull, DamageLookByHealth) {
    struct Case {
        int health;
        int frame;
        int gun1Housing;
    };
    // The rows stand on both sides of each step: frame 1 from 200 up, frame 2 from 100 to 199,
    // frame 3 below 100. No new wave comes between them, so 0, which starts the death countdown,
    // is put last.
    const Case cases[] = {{500, 1, 3}, {200, 1, 3}, {199, 2, 4}, {100, 2, 4}, {99, 3, 5}, {0, 3, 5}};
    for (const Case& c : cases) {
        player->setHealth(c.health);
        runFrames(1);
        EXPECT_EQ(player->getCurrentFrame(), c.frame) << "health " << c.health;
        // Every frame of the test sheet has its own colour, so the gun's top pixel names the
        // housing drawn over the barrel.
        for (int gun = 0; gun < Player::TOTAL_CANNONS; ++gun) {
            // Shifts the drawing so that the guns' mounting point lands on pixel (16, 16), the one
            // read back. Gun 0 shows housing 0 in each row, while gun 1 goes through 3, 4 and 5.
            ALLEGRO_BITMAP* canvas =
                ImageFixture::beginCanvas(32, 32, 16 - BasePlace::X, 16 - BasePlace::GUNS_Y);
            player->getCannon(gun)->draw();
            const ImageFixture::Pixels drawn = ImageFixture::endCanvas(canvas, fixture.display->getDisplay());
            EXPECT_EQ(drawn.index(16, 16), gun == 0 ? 0 : c.gun1Housing)
                << "health " << c.health << " gun " << gun;
        }
    }
}

TEST_F(PlayerHull, SmokesOnlyBelow400) {
    struct Case {
        int health;
        bool smokes;
    };
    for (const Case& c : {Case{500, false}, Case{400, false}, Case{399, true}, Case{1, true}}) {
        fixture.newWave(7);
        player->setHealth(c.health);
        runFrames(3);
        EXPECT_EQ(CraftFixture::liveParticles(player->particleGenerators[SMOKE]) > 0, c.smokes)
            << "health " << c.health;
        // A hit brings the next puff forward, so a harmless one of 0 damage is tried as well: at
        // 400 and above it must bring no smoke.
        player->hit(strikingBullet(0));
        runFrames(1);
        EXPECT_EQ(CraftFixture::liveParticles(player->particleGenerators[SMOKE]) > 0, c.smokes)
            << "hit at " << c.health;
    }
}

TEST_F(PlayerHull, HitBringsTheNextPuffAtOnce) {
    player->setHealth(300); // a puff every 301 frames
    // The first puff comes within these frames and the next would be some 300 frames off, so the
    // five quiet frames show no second one. The puff after the hit can then be put down to the
    // hit.
    runFrames(2);
    ASSERT_EQ(CraftFixture::liveParticles(player->particleGenerators[SMOKE]), 1);
    runFrames(5);
    EXPECT_EQ(CraftFixture::liveParticles(player->particleGenerators[SMOKE]), 1);
    player->hit(strikingBullet(10));
    runFrames(1);
    EXPECT_EQ(CraftFixture::liveParticles(player->particleGenerators[SMOKE]), 2);
}

// The bullet lies over both shield and hull and two keys are held, yet shield, gun and bullet stay
// as they were while the countdown runs: 240 - 239 = 1, then 0, where it stays.
TEST_F(PlayerLifecycle, DestroyedBaseIgnoresKeysAndBulletsAndCountsDown) {
    player->setHealth(0);
    press(app.getKeyFire1());
    press(app.getKeyLeft());
    Bullet* bullet = enemyBulletAt(CraftFixture::BASE_X, CraftFixture::BASE_Y, 3);
    player->activateShield(true);
    runFrames(239);
    EXPECT_EQ(player->getLife(), 1);
    EXPECT_EQ(player->getCannon(0)->getBulletsFired(), 0);
    EXPECT_FLOAT_EQ(player->getCannon(0)->getAngle(), 270);
    EXPECT_EQ(bullet->getAction(), Bullet::Action::BULLET_FLYING);
    EXPECT_EQ(player->getShieldHealth(), 200);
    runFrames(1);
    EXPECT_EQ(player->getLife(), 0);
    runFrames(10);
    EXPECT_EQ(player->getLife(), 0);
}

// One unit is lost every decayStep frames until a tenth of the maximum is left: from 1000 to 100
// takes 900 * 5 = 4500 frames, and one frame earlier 101 remain. A hold at or under that floor is
// left alone, not topped up: with a maximum of 20000 the floor is 2000, and 1000 stays 1000.
TEST_F(PlayerCargo, DecaysDownToATenth) {
    struct Case {
        const char* name;
        int maxCargo; // set after the hold was filled with 1000
        int decayStep;
        int frames;
        int cargo;
    };
    const Case cases[] = {
        {"one-unit-every-5-frames", 1000, 5, 50, 990},
        {"one-frame-short-of-the-floor", 1000, 5, 4499, 101},
        {"full-hold-reaches-a-tenth", 1000, 5, 4500, 100},
        {"stops-at-a-tenth", 1000, 5, 6000, 100},
        {"slower-step", 1000, 6, 60, 990},
        {"exactly-a-tenth-keeps", 10000, 5, 100, 1000},
        {"below-a-tenth-keeps", 20000, 5, 100, 1000},
    };
    for (const Case& c : cases) {
        player->setDecayStep(c.decayStep);
        // The maximum is 1000 while restart fills the hold, and the row's own maximum comes after
        // it, so the floor moves and the cargo does not.
        player->setMaxCargo(1000);
        player->restart();
        player->setMaxCargo(c.maxCargo);
        runFrames(c.frames);
        EXPECT_EQ(player->getCargo(), c.cargo) << c.name;
    }
}

TEST_F(PlayerInventory, KeepsWeaponsPackedAtTheFront) {
    for (int weapon : {3, 5, 2, 6}) {
        EXPECT_TRUE(player->addToInventory(weapon));
    }
    EXPECT_FALSE(player->addToInventory(1));
    EXPECT_EQ(player->countInventory(), 4);
    player->getInventoryP()[3] = -1;

    struct Case {
        int slot;
        bool removed;
        int after[Player::INVENTORY_SLOTS];
    };
    const Case cases[] = {
        {1, true, {3, 2, -1, -1}},  {4, false, {3, 2, -1, -1}}, {-1, false, {3, 2, -1, -1}},
        {0, true, {2, -1, -1, -1}}, {3, true, {2, -1, -1, -1}},
    };
    // The rows build on one another, from 3, 5, 2 and an empty last slot. Removing slot 1 closes
    // the gap and leaves 3, 2. Slots 4 and -1 lie outside and are refused, while removing slot 3,
    // inside but empty, reports success and changes nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(player->removeFromInventory(c.slot), c.removed) << "slot " << c.slot;
        for (int i = 0; i < Player::INVENTORY_SLOTS; ++i) {
            EXPECT_EQ(player->getInventoryP()[i], c.after[i])
                << "after removing slot " << c.slot << ", slot " << i;
        }
    }
    EXPECT_EQ(player->countInventory(), 1);
    // 0 is a real weapon and -1 marks an empty slot, so weapon 0 must go in at the first free
    // place, slot 1.
    EXPECT_TRUE(player->addToInventory(0));
    EXPECT_EQ(player->getInventoryP()[1], 0);
}

TEST_F(PlayerKeys, UnarmingLeavesBulletsInFlight) {
    for (int gun = 0; gun < Player::TOTAL_CANNONS; ++gun) {
        fixture.newWave(7);
        player->changeWeapon(1, gun);
        player->getCannon(gun)->shoot();
        Bullet* bullet = player->getCannon(gun)->getBulletsP()[0];
        const float startY = bullet->getY();
        // Passing -1 takes the weapon off the gun, and the bullet already fired must fly on. At a
        // power of 9 it covers about 270 pixels in 30 frames, well over the 100 asked for; y falls
        // as it rises. The shot tried afterwards must add no second bullet.
        player->changeWeapon(-1, gun);
        EXPECT_EQ(player->getCurrentWeapon(gun), Catalogue::NO_WEAPON);
        runFrames(30);
        EXPECT_EQ(bullet->getAction(), Bullet::Action::BULLET_FLYING) << gun;
        EXPECT_LT(bullet->getY(), startY - 100) << gun;
        player->getCannon(gun)->shoot();
        EXPECT_EQ(flyingBullets(player->getCannon(gun)), 1) << gun;
    }
}

TEST_F(PlayerShield, ActivationAndForwards) {
    // The flag decides the fill: false raises the shield empty, true fills it to its 200.
    player->activateShield(false);
    EXPECT_TRUE(player->isShieldEnable());
    EXPECT_EQ(player->getShieldHealth(), 0);
    player->activateShield(true);
    EXPECT_EQ(player->getShieldHealth(), 200);
    EXPECT_EQ(player->getShieldMaxHealth(), 200);
    player->setShieldHealth(190);
    player->setShieldRechargeStep(2);
    player->setShieldEnableRecharge(5);
    runFrames(4);
    // Four frames bring a single step of 2, from 190 to 192. With recharging off the next four
    // bring none, and the step size is kept.
    EXPECT_EQ(player->getShieldHealth(), 192);
    player->setShieldEnableRecharge(0);
    runFrames(4);
    EXPECT_EQ(player->getShieldHealth(), 192);
    EXPECT_EQ(player->getShieldRechargeStep(), 2);
    EXPECT_FALSE(player->getShieldDown());
}

TEST_F(PlayerDraw, PartsBackToFront) {
    // Every frame of the test sheets has its own colour: the top pixel at the base's centre
    // names the part drawn last there.
    const auto topAtCentre = [this] {
        // Shifts the drawing so that the base's centre falls on pixel (32, 32). The index read
        // there is the number of the frame whose colour lies on top, or -1 where nothing was
        // drawn.
        ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(64, 64, 32 - BasePlace::X, 32 - BasePlace::Y);
        player->draw();
        return ImageFixture::endCanvas(canvas, fixture.display->getDisplay()).index(32, 32);
    };
    // A flash of the last wave's hit is gone with the new wave.
    player->hit(strikingBullet(1));
    runFrames(2);
    player->restart();
    EXPECT_EQ(topAtCentre(), 13) << "the launcher's housing over the body";
    player->activateShield(true);
    EXPECT_EQ(topAtCentre(), 1) << "the shield over the launcher";
    // The light's sheet has one frame, so its index is 0; finding it in place of the shield's 1
    // shows that the flash is drawn after the shield.
    player->hit(strikingBullet(1));
    EXPECT_EQ(topAtCentre(), 0) << "the flash over the shield";
    player->setEnable(false);
    EXPECT_EQ(topAtCentre(), -1) << "nothing while disabled";
}

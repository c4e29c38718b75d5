#include "player/CatalogueTable.h"

#include "combat/Cannon.h"
#include "combat/MissileLauncher.h"
#include "pack/PlayerCannonFrames.h"

#include <algorithm>

namespace {
// The bullets are frames of the base's cannon sheet.
using Bullets = PlayerCannonFrames;
} // namespace

const CatalogueTable::WeaponRow CatalogueTable::WEAPON_ROWS[Catalogue::WEAPONS] = {
    {"BASIC CANNON",
     500,
     200,
     Bullets::SLUG,
     1,
     5.0f,
     {"BASIC CHEAP CANNON, SHORT", "RANGE AND VERY LOW POWER"}},
    {"FAST CANNON", 2000, 400, Bullets::SLUG, 2, 9.0f, {"FAST CANNON WITH A GOOD", "RANGE"}},
    {"LASER CANNON", 6000, 600, Bullets::LASER, 2, 9.5f, {"LASER CANNON VERY FAST", "AND GOOD POWER"}},
    {"TRIPLE CANNON", 7000, 450, Bullets::SLUG, 3, 9.0f, {}},
    {"PLASMA CANNON", 10000, 1400, Bullets::PLASMA, 1, 10.0f, {}},
    {"FLAME CANNON", 15000, 3600, Bullets::FLAME, 1, 4.4f, {}},
    {"SHELL CANNON", 12000, 400, Bullets::SLUG, 5, 8.6f, {}},
};

namespace {

// What the items do to the base when bought, named by the rows below. Each is given the
// purchases made before (`clicks`) and the frames of a minute; an item that is activated first
// (radar, shields, targeting, launcher) tests its first purchase before its maximum.
constexpr int SHIELD_UPGRADE = 20; // shield points per upgrade, refilled
constexpr int HULL_UPGRADE = 50;   // hull points per purchase, refilled
constexpr int CARGO_UPGRADE = 80;  // melange units per purchase
constexpr int DECAY_STEP_BASE = 5; // frames per lost unit: this plus the purchases before
constexpr int HULL_REPAIR = 100;
constexpr int SHIELD_REPAIR = 80;
constexpr float ROTATION_UPGRADE = 0.08f; // degrees per frame, both cannons
constexpr int LAUNCHER_RELOAD_CUT = 100;  // frames off the reload per upgrade
constexpr int SCAN_SHIELDS_SLOT = 4;      // the scan's second text once its health scan is bought

constexpr Player::ItemSale UPGRADED = {true, true, nullptr};
constexpr Player::ItemSale REPAIRED = {true, false, nullptr}; // repairs never raise their price
constexpr Player::ItemSale NOTHING_LEFT = {false, false, nullptr};

bool upgradable(Item* item, int clicks) {
    return clicks <= item->getMaxClicks();
}

Player::ItemSale buyRadar(Player* base, Item* item, int clicks, int) {
    if (clicks == 0) {
        base->setRadarEnable(true);
    } else if (upgradable(item, clicks)) {
        base->incRadarRange();
    } else {
        return NOTHING_LEFT;
    }
    return UPGRADED;
}

// Each upgrade also recharges one point a minute faster.
Player::ItemSale buyShields(Player* base, Item* item, int clicks, int framesPerMinute) {
    if (clicks == 0) {
        base->activateShield(true);
        base->setShieldEnableRecharge(true);
        base->setShieldRechargeStep(framesPerMinute);
    } else if (upgradable(item, clicks)) {
        base->activateShield(false);
        base->setShieldMaxHealth(base->getShieldMaxHealth() + SHIELD_UPGRADE);
        base->setShieldHealth(base->getShieldMaxHealth());
        base->setShieldEnableRecharge(true);
        base->setShieldRechargeStep(framesPerMinute / (clicks + 1));
    } else {
        return NOTHING_LEFT;
    }
    return UPGRADED;
}

Player::ItemSale buyHull(Player* base, Item* item, int clicks, int) {
    if (!upgradable(item, clicks)) {
        return NOTHING_LEFT;
    }
    base->setMaxHealth(base->getMaxHealth() + HULL_UPGRADE);
    base->setHealth(base->getMaxHealth());
    return UPGRADED;
}

Player::ItemSale buyTargeting(Player* base, Item* item, int clicks, int) {
    if (clicks != 0 && !upgradable(item, clicks)) {
        return NOTHING_LEFT;
    }
    for (int i = 0; i < base->getTotalCannons(); ++i) {
        if (clicks == 0) {
            base->getCannon(i)->setEnableTargetting(true);
        } else {
            base->getCannon(i)->incTargettingRange();
        }
    }
    return UPGRADED;
}

Player::ItemSale buyCargoCapacity(Player* base, Item* item, int clicks, int) {
    if (!upgradable(item, clicks)) {
        return NOTHING_LEFT;
    }
    base->setMaxCargo(base->getMaxCargo() + CARGO_UPGRADE);
    base->setDecayStep(clicks + DECAY_STEP_BASE + base->getDecaySlowing());
    return UPGRADED;
}

// Remaining enemies, then their health bars, then their shield bars.
Player::ItemSale buyEnemiesScan(Player* base, Item* item, int clicks, int) {
    if (!upgradable(item, clicks)) {
        return NOTHING_LEFT;
    }
    if (clicks == 0) {
        base->setScanEnemiesRemaining(true);
    } else if (clicks == 1) {
        base->setScanEnemiesHealth(true);
        item->setDescription(SCAN_SHIELDS_SLOT, "SHIELDS");
    } else if (clicks == 2) {
        base->setScanEnemiesShields(true);
    }
    return UPGRADED;
}

Player::ItemSale buyRepairHull(Player* base, Item*, int, int) {
    if (base->getHealth() >= base->getMaxHealth()) {
        return {false, false, "HULL IS NOT DAMAGED!"};
    }
    base->setHealth(std::min(base->getHealth() + HULL_REPAIR, base->getMaxHealth()));
    return REPAIRED;
}

// A collapsed shield is repaired too.
Player::ItemSale buyRepairShields(Player* base, Item*, int, int) {
    if (!base->isShieldEnable() && !base->getShieldDown()) {
        return {false, false, "SHIELDS DISABLED, ENABLE SHIELDS FIRST!"};
    }
    if (base->getShieldHealth() >= base->getShieldMaxHealth()) {
        return {false, false, "MAXIMUM SHIELDS POWER!"};
    }
    base->activateShield(false);
    base->setShieldHealth(std::min(base->getShieldHealth() + SHIELD_REPAIR, base->getShieldMaxHealth()));
    return REPAIRED;
}

Player::ItemSale buyCannonRotate(Player* base, Item* item, int clicks, int) {
    if (!upgradable(item, clicks)) {
        return NOTHING_LEFT;
    }
    for (int i = 0; i < base->getTotalCannons(); ++i) {
        Cannon* cannon = base->getCannon(i);
        cannon->setRotationSpeed(cannon->getRotationSpeed() + ROTATION_UPGRADE);
    }
    return UPGRADED;
}

// An upgrade loads the launcher at once with the shorter reload.
Player::ItemSale buyMissileLauncher(Player* base, Item* item, int clicks, int) {
    MissileLauncher* launcher = base->getMissileLauncher();
    if (clicks == 0) {
        // Installed: it fires, with a weapon of no catalogue entry.
        launcher->setWeapon(Catalogue::UNLISTED_WEAPON);
    } else if (upgradable(item, clicks)) {
        launcher->setReloadTime(launcher->getReloadTime() - LAUNCHER_RELOAD_CUT);
        launcher->setReloadCount(launcher->getReloadTime());
    } else {
        return NOTHING_LEFT;
    }
    return UPGRADED;
}

} // namespace

// One item to a paragraph: figures, then its texts grouped as the shop shows them.
// clang-format off
const CatalogueTable::ItemRow CatalogueTable::ITEM_ROWS[Catalogue::ITEMS] = {
    {"RADAR", 500, 0, 10, 10, true, buyRadar,
     {"ACTIVATE RADAR"}, {"INCREASE RADAR", "RANGE +"}, {"MAXIMUM RANGE", "REACHED!"},
     {"SHOW ENEMY POSITIONS", "TO PREVENT ATTACKS"}},
    {"SHIELDS", 2000, 0, 9, 10, true, buyShields,
     {"ACTIVATE SHIELDS", "PROTECTION"}, {"RESTORE 100% POWER", "SHIELDS ENERGY +", "RECHARGE SPEED +1/MIN."},
     {"MAXIMUM REACHED!"}, {"SHIELDS PROTECT THE BASE", "FROM ENEMY FIRE"}},
    {"HULL", 2000, 1, 10, 10, true, buyHull,
     {}, {"DAMAGE 100% REPAIRED", "HULL ARMOUR +"}, {"MAXIMUM REACHED!"},
     {"INCREASE HULL ARMOUR AND", "REPAIR ALL HULL DAMAGE"}},
    {"TARGETING", 2000, 0, 10, 50, true, buyTargeting,
     {"ACTIVATE TARGETING", "SYSTEM FOR ALL", "CANNONS"}, {"TARGETING", "RANGE +"}, {"MAXIMUM REACHED!"},
     {"A LASER SIGHT HELPS YOU", "TO KILL ENEMIES"}},
    {"CARGO CAPACITY", 1000, 1, 10, 8, true, buyCargoCapacity,
     {}, {"DECAY RATE -1/SECOND", "CARGO CAPACITY +"}, {},
     {"MORE CARGO CAPACITY,", "MORE COINS TO BE EARNED"}},
    {"ENEMIES SCAN", 2000, 0, 2, 10, false, buyEnemiesScan,
     {"SHOW REMAINING", "ENEMIES"}, {"SHOW ENEMIES", "HEALTH"}, {"SCAN COMPLETE!"},
     {"SCAN ENEMIES TO SHOW", "USEFUL INFORMATION"}},
    {"REPAIR HULL", 1500, 0, 10, 10, true, buyRepairHull,
     {"REPAIR DAMAGED HULL", "+100 UNITS"}, {}, {},
     {"REPAIR SOME DAMAGE TO", "THE BASE HULL"}},
    {"REPAIR SHIELDS", 1000, 0, 10, 10, true, buyRepairShields,
     {"RESTORE SHIELD", "POWER +80"}, {}, {},
     {"RESTORE SOME SHIELD", "POWER"}},
    {"CANNON ROTATE", 500, 1, 11, 25, true, buyCannonRotate,
     {}, {"CANNONS ROTATION", "SPEED +"}, {},
     {"INCREASE ROTATION SPEED", "FOR ALL CANNONS"}},
    {"MISSILE LAUNCHER", 8000, 0, 10, 10, false, buyMissileLauncher,
     {"ACTIVATE MISSILE", "LAUNCHER"}, {"MISSILE RECHARGE", "SPEED +1"}, {"MISSILE AT", "MAXIMUM!"},
     {"LAUNCH HEAVY FIRE-AND-", "FORGET MISSILES"}},
};
// clang-format on

// Catalogue: the order of the shop's catalogue, seven cannon weapons and ten items. The icon
// sheet is painted in this order, the weapons' firing sounds are numbered by it and the shop's
// cells follow it, so the generator and the game share these ids.
#pragma once

class Catalogue {
  public:
    // Catalogue weapon indexes; weapon i fires with sound cannon<i>.ogg.
    enum WeaponId : int {
        BASIC_CANNON,
        FAST_CANNON,
        LASER_CANNON,
        TRIPLE_CANNON,
        PLASMA_CANNON,
        FLAME_CANNON,
        SHELL_CANNON,
        WEAPONS // how many there are
    };
    // The two values a cannon's weapon or an inventory slot holds besides a weapon id.
    // No weapon: the cannon cannot fire and shows no sight, the slot is empty, the missile
    // launcher is not installed.
    static constexpr int NO_WEAPON = -1;
    // Fires, but names no catalogue entry, so it has no name, icon or price: the raiders'
    // cannons and the missile launcher once bought.
    static constexpr int UNLISTED_WEAPON = -2;
    // Catalogue item indexes.
    enum ItemId : int {
        RADAR,
        SHIELDS,
        HULL,
        TARGETING,
        CARGO,
        SCAN,
        REPAIR_HULL,
        REPAIR_SHIELDS,
        CANNON_ROTATE,
        MISSILE_LAUNCHER,
        ITEMS // how many there are
    };
};

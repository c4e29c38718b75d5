// CatalogueTable: the base's catalogue as the shop sells it: a row of figures and texts for
// each weapon and each item, in the catalogue's order (pack/Catalogue.h), and for each item
// what a purchase does to the base. The base builds its weapon and item records from the rows
// and applies an item's effect when the shop sells it (Player::applyItem). Constants only.
#pragma once

#include "pack/Catalogue.h"
#include "player/Item.h"
#include "player/Player.h"
#include "player/Weapon.h"

class CatalogueTable {
  public:
    struct WeaponRow {
        const char* name;
        int cost;        // coins
        int firerate;    // shots a minute
        int bulletFrame; // of the base's cannon sheet
        int bulletDamage;
        float power; // launch speed, pixels a frame
        const char* description[Weapon::DESCRIPTION_LINES];
    };

    // An item's effect on the base, given the purchases made before (`clicks`) and the frames
    // of a minute.
    using ItemEffect = Player::ItemSale (*)(Player* base, Item* item, int clicks, int framesPerMinute);
    struct ItemRow {
        const char* name;
        int baseCost;    // coins for the first purchase
        int startClicks; // 1: the first purchase is already an upgrade
        int maxClicks;
        int percentage; // shown per purchase
        bool showPercentage;
        ItemEffect effect; // what a purchase does to the base
        // Text groups by purchase state, then the two general lines; missing lines are empty.
        const char* notBought[Item::GROUP_LINES];
        const char* bought[Item::GROUP_LINES];
        const char* fullyUpgraded[Item::GROUP_LINES];
        const char* general[Item::DESCRIPTION_SLOTS - Item::FIRST_GENERAL_SLOT];
    };

    // In catalogue order (Catalogue::WeaponId): weapon i fires with SoundTable::weaponSound(i)
    // and shows icon IconFrames::weapon(i).
    static const WeaponRow WEAPON_ROWS[Catalogue::WEAPONS];
    // In catalogue order (Catalogue::ItemId), item i showing icon IconFrames::item(i).
    static const ItemRow ITEM_ROWS[Catalogue::ITEMS];
};

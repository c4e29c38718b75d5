// The shop between waves: the whole catalogue in seventeen cells, the inventory of unmounted
// weapons with its mount and sell choices, the exit, the message line and the panel. Weapons
// are bought into the inventory; items act on the base at once.
#include "combat/Cannon.h"
#include "combat/MissileLauncher.h"
#include "game/Game.h"
#include "game/Osd.h"
#include "game/Screen.h"
#include "pack/Catalogue.h"
#include "player/Item.h"
#include "player/Player.h"
#include "player/Weapon.h"

#include "QV.h"
#include "QV_Bitmap.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Sample.h"
#include "QV_State.h"
#include "QV_Timer.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace {

// The places the cursor can hold, in one numbering: the weapon cells, the item cells, three
// choices per inventory entry, then the exit.
constexpr int FIRST_ITEM_CELL = Catalogue::WEAPONS;
constexpr int LAST_CELL = FIRST_ITEM_CELL + Catalogue::ITEMS - 1;
constexpr int FIRST_CHOICE = LAST_CELL + 1;
constexpr int CHOICES_PER_ENTRY = 3;
constexpr int CHOICE_SELL = 2; // choices 0 and 1 mount the weapon on cannon 0 or 1

// The cells: a grid of four columns, each cell 256 by 122 pixels.
constexpr int COLUMNS = 4;
constexpr int CELL_WIDTH = 256;
constexpr int CELL_HEIGHT = 122;
constexpr int LAST_ROW_FIRST_CELL = 13; // down from below here moves within the grid
constexpr int ICON_X = 4;
constexpr int ICON_Y = 41;
constexpr int NAME_X = 3;
constexpr int NAME_Y = 22;
constexpr int FIGURES_X = 47; // the three lines beside the icon
constexpr int TEXT_X = 3;     // the two lines below it, and the price
constexpr int FIGURE_LINES = 3;
constexpr int CELL_LINES = 5;
constexpr int CELL_CURSOR_X = 4;
constexpr int CELL_CURSOR_Y = 116;
constexpr float METERS_PER_POWER = 100.0f; // a weapon's range read-out from its bullet speed

// The inventory below the grid, one column of 190 pixels per entry.
constexpr int INVENTORY_TITLE_X = 257;
constexpr int INVENTORY_TITLE_Y = 507;
constexpr int ENTRY_WIDTH = 190;
constexpr int ENTRY_ICON_X = 260;
constexpr int ENTRY_ICON_Y = 545;
constexpr int ENTRY_TEXT_X = 259;
constexpr int ENTRY_NAME_Y = 527;
constexpr int ENTRY_CHOICES_Y = 590;
constexpr int ENTRY_CURSOR_X = 260;
constexpr int EXIT_X = 3;
constexpr int EXIT_Y = 639;
constexpr int EXIT_CURSOR_X = 4;
constexpr int MESSAGE_X = 2;
constexpr int MESSAGE_Y = 1;
constexpr int MESSAGE_TICKS = 180; // screen-clock ticks a message stays: three seconds

const char* const WELCOME = "WELCOME TO FAR FAR SHOP!";
const char* const MOUNT_TEXTS[] = {"  EQUIP CANNON 1", "  EQUIP CANNON 2"};

// What the items give.
constexpr int SHIELD_UPGRADE = 20; // shield points per upgrade, refilled
constexpr int HULL_UPGRADE = 50;   // hull points per purchase, refilled
constexpr int CARGO_UPGRADE = 80;  // melange units per purchase
constexpr int DECAY_STEP_BASE = 5; // frames per lost unit: this plus the purchases before
constexpr int HULL_REPAIR = 100;
constexpr int SHIELD_REPAIR = 80;
constexpr float ROTATION_UPGRADE = 0.08f; // degrees per frame, both cannons
constexpr int LAUNCHER_RELOAD_CUT = 100;  // frames off the reload per upgrade
constexpr int SCAN_SHIELDS_SLOT = 4;      // the scan's second text once its health scan is bought
constexpr int SECONDS_PER_MINUTE = 60;

int cellX(int cell) {
    return cell % COLUMNS * CELL_WIDTH;
}
int cellY(int cell) {
    return cell / COLUMNS * CELL_HEIGHT;
}

struct ShopLook {
    QV_Font* panelFont;
    QV_Font* tinyFont;
    QV_Font* menuFont;
    QV_Sprite* icons;
    int coins; // what the player can spend: prices beyond it are shown in red
};

// How a price line reads: white when the coins reach it, red when they do not, grey once
// there is nothing more to buy.
struct Tint {
    int r, g, b;
};
constexpr Tint AFFORDABLE = {255, 255, 255};
constexpr Tint UNAFFORDABLE = {255, 80, 64};
constexpr Tint SOLD_OUT = {150, 140, 130};

Tint priceTint(const ShopLook& look, int price) {
    return look.coins >= price ? AFFORDABLE : UNAFFORDABLE;
}

// One catalogue cell: icon, name, three figure lines beside the icon, two text lines below
// it, and the price line (its price alone, like the inventory's sale line: with the word
// COINS the dearest prices ran into the cell's frame).
void drawCell(const ShopLook& look, int cell, int iconFrame, const std::string& name,
              const std::string (&lines)[CELL_LINES], const std::string& price, Tint tint) {
    const int x = cellX(cell);
    const int y = cellY(cell) + ICON_Y;
    const int lineHeight = look.tinyFont->getLineHeight();
    Screen::drawFrame(look.icons, iconFrame, x + ICON_X, y);
    Screen::print(look.panelFont, x + NAME_X, cellY(cell) + NAME_Y, name);
    for (int line = 0; line < CELL_LINES; ++line) {
        Screen::print(look.tinyFont, x + (line < FIGURE_LINES ? FIGURES_X : TEXT_X), y + line * lineHeight,
                      lines[line]);
    }
    Screen::print(look.menuFont, x + TEXT_X, y + CELL_LINES * lineHeight, price, tint.r, tint.g, tint.b);
}

void drawWeaponCell(const ShopLook& look, int cell, Weapon* weapon) {
    const std::string lines[CELL_LINES] = {
        Screen::join("FIRE RATE ", weapon->getFirerate(), "/MINUTE"),
        Screen::join("RANGE ", weapon->getPower() * METERS_PER_POWER, " METERS"),
        Screen::join("DAMAGE ", weapon->getBulletDamage()),
        weapon->getDescription(0),
        weapon->getDescription(1),
    };
    drawCell(look, cell, weapon->getIconFrame(), weapon->getName(), lines,
             Screen::join("  BUY FOR ", weapon->getCost()), priceTint(look, weapon->getCost()));
}

void drawItemCell(const ShopLook& look, int cell, Item* item) {
    const std::string lines[CELL_LINES] = {
        item->getDescription(0),
        item->getDescription(1) + item->getPercentageString(),
        item->getDescription(2),
        item->getDescription(Item::FIRST_GENERAL_SLOT),
        item->getDescription(Item::FIRST_GENERAL_SLOT + 1),
    };
    const bool soldOut = item->getClicks() > item->getMaxClicks();
    drawCell(look, cell, item->getIconFrame(), item->getName(), lines,
             soldOut ? "  ALL SOLD!" : Screen::join("  BUY FOR ", item->getCost()),
             soldOut ? SOLD_OUT : priceTint(look, item->getCost()));
}

void drawInventory(const ShopLook& look, Player* player, int stored) {
    const int lineHeight = look.menuFont->getLineHeight();
    Screen::print(look.panelFont, INVENTORY_TITLE_X, INVENTORY_TITLE_Y, "INVENTORY:");
    for (int entry = 0; entry < stored; ++entry) {
        Weapon* weapon = player->getWeaponsP()[player->getInventoryP()[entry]];
        const int x = entry * ENTRY_WIDTH;
        Screen::drawFrame(look.icons, weapon->getIconFrame(), x + ENTRY_ICON_X, ENTRY_ICON_Y);
        Screen::print(look.panelFont, x + ENTRY_TEXT_X, ENTRY_NAME_Y, weapon->getName());
        for (int cannon = 0; cannon < CHOICE_SELL; ++cannon) {
            Screen::print(look.menuFont, x + ENTRY_TEXT_X, ENTRY_CHOICES_Y + cannon * lineHeight,
                          MOUNT_TEXTS[cannon]);
        }
        Screen::print(look.menuFont, x + ENTRY_TEXT_X, ENTRY_CHOICES_Y + CHOICE_SELL * lineHeight,
                      Screen::join("  SELL FOR ", weapon->getSell()));
    }
    if (stored == 0) {
        Screen::print(look.panelFont, ENTRY_TEXT_X, ENTRY_NAME_Y, "EMPTY!");
    }
}

struct MoveKeys {
    QV_Keyboard* keyboard;
    int up;
    int down;
    int left;
    int right;

    bool went(int key) const { return keyboard->keyDown(key); }
    // A move between zones takes every key of the frame with it, the confirm included.
    void clear() const { keyboard->clearKeys(); }
};

struct Place {
    int x;
    int y;
};

// Moves `cursor` through the grid, the inventory and the exit, each zone tested after the one
// before; returns where the cursor sprite goes.
Place moveCursor(int& cursor, int stored, const MoveKeys& keys, int menuLineHeight) {
    const int exitPlace = FIRST_CHOICE + CHOICES_PER_ENTRY * stored;
    Place at{0, 0};

    if (cursor <= LAST_CELL) {
        if (keys.went(keys.down) && cursor == LAST_CELL) {
            cursor = exitPlace;
            keys.clear();
        }
        if (keys.went(keys.right) && cursor == LAST_CELL && stored > 0) {
            cursor = FIRST_CHOICE;
            keys.clear();
        }
        if (keys.went(keys.down) && cursor >= LAST_ROW_FIRST_CELL && cursor < LAST_CELL && stored > 0) {
            cursor = FIRST_CHOICE;
            keys.clear();
        }
        if (keys.went(keys.up) && cursor >= COLUMNS) {
            cursor -= COLUMNS;
        }
        if (keys.went(keys.down) && cursor < LAST_ROW_FIRST_CELL) {
            cursor += COLUMNS;
        }
        if (keys.went(keys.left) && cursor > 0 && cursor % COLUMNS != 0) {
            --cursor;
        }
        if (keys.went(keys.right) && cursor < LAST_CELL && cursor % COLUMNS != COLUMNS - 1) {
            ++cursor;
        }
        at = {cellX(cursor) + CELL_CURSOR_X, cellY(cursor) + CELL_CURSOR_Y};
    }

    if (cursor >= FIRST_CHOICE && cursor < exitPlace) {
        const int choice = cursor - FIRST_CHOICE;
        const int lastChoice = CHOICES_PER_ENTRY * stored - 1;
        if (keys.went(keys.left) && choice < CHOICES_PER_ENTRY) {
            cursor = exitPlace;
            keys.clear();
        }
        if (keys.went(keys.up) && choice % CHOICES_PER_ENTRY == 0) {
            // Entries 0 and 1 lead up to cell 13, entry 2 to 14, entry 3 to 15.
            cursor = LAST_ROW_FIRST_CELL + choice / (CHOICES_PER_ENTRY + 1);
            keys.clear();
        }
        if (keys.went(keys.up) && choice > 0 && choice % CHOICES_PER_ENTRY != 0) {
            --cursor;
        }
        if (keys.went(keys.down) && choice <= lastChoice && choice % CHOICES_PER_ENTRY != CHOICE_SELL) {
            ++cursor;
        }
        if (keys.went(keys.left) && choice >= CHOICES_PER_ENTRY) {
            cursor -= CHOICES_PER_ENTRY;
        }
        if (keys.went(keys.right) && choice <= lastChoice - CHOICES_PER_ENTRY) {
            cursor += CHOICES_PER_ENTRY;
        }
        at = {choice / CHOICES_PER_ENTRY * ENTRY_WIDTH + ENTRY_CURSOR_X,
              choice % CHOICES_PER_ENTRY * menuLineHeight + ENTRY_CHOICES_Y};
    }

    if (cursor == exitPlace) {
        if (keys.went(keys.up)) {
            cursor = LAST_CELL;
        }
        if (keys.went(keys.right) && stored > 0) {
            cursor = FIRST_CHOICE;
        }
        at = {EXIT_CURSOR_X, EXIT_Y};
    }
    return at;
}

// The coins and the message line: every price is checked before anything is paid, and every
// message stays for three seconds.
struct Till {
    int& coins;
    std::stringstream& message;
    QV_Timer* timer;
    QV_Sample* purchaseSound;

    void say(const std::string& text) const {
        message.str(text);
        timer->start();
    }
    // Every payment rings the till.
    void pay(int price) const {
        coins -= price;
        purchaseSound->play();
    }
    bool covers(int price) const {
        if (coins < price) {
            say(QV::errNoCoins());
            return false;
        }
        return true;
    }
};

void buyWeapon(const Till& till, Player* player, int weapon) {
    const int price = player->getWeaponsP()[weapon]->getCost();
    if (!till.covers(price)) {
        return;
    }
    if (player->addToInventory(weapon)) {
        till.pay(price);
        till.say("ITEM STORED IN THE INVENTORY!");
    } else {
        till.say("INVENTORY FULL, YOU CANNOT BUY THIS ITEM!");
    }
}

// The repairs are paid without a click, so their price never rises.
void repairHull(const Till& till, Player* player, int price) {
    if (player->getHealth() < player->getMaxHealth()) {
        player->setHealth(std::min(player->getHealth() + HULL_REPAIR, player->getMaxHealth()));
        till.pay(price);
    } else {
        till.say("HULL IS NOT DAMAGED!");
    }
}

void repairShields(const Till& till, Player* player, int price) {
    if (!player->isShieldEnable() && !player->getShieldDown()) {
        till.say("SHIELDS DISABLED, ENABLE SHIELDS FIRST!");
    } else if (player->getShieldHealth() < player->getShieldMaxHealth()) {
        player->activateShield(false);
        player->setShieldHealth(
            std::min(player->getShieldHealth() + SHIELD_REPAIR, player->getShieldMaxHealth()));
        till.pay(price);
    } else {
        till.say("MAXIMUM SHIELDS POWER!");
    }
}

// The effect of buying the item with `clicks` purchases made before; false when it has
// nothing more to give (it reads "  ALL SOLD!").
bool upgradeBase(Player* player, Item* item, int index, int clicks, int framesPerMinute) {
    const bool first = clicks == 0;
    const bool upgradable = clicks <= item->getMaxClicks();
    switch (index) {
    case Catalogue::RADAR:
        if (first) {
            player->setRadarEnable(true);
        } else if (upgradable) {
            player->incRadarRange();
        }
        return first || upgradable;
    case Catalogue::SHIELDS:
        if (first) {
            player->activateShield(true);
            player->setShieldEnableRecharge(true);
            player->setShieldRechargeStep(framesPerMinute);
        } else if (upgradable) {
            // Each upgrade also recharges one point a minute faster.
            player->activateShield(false);
            player->setShieldMaxHealth(player->getShieldMaxHealth() + SHIELD_UPGRADE);
            player->setShieldHealth(player->getShieldMaxHealth());
            player->setShieldEnableRecharge(true);
            player->setShieldRechargeStep(framesPerMinute / (clicks + 1));
        }
        return first || upgradable;
    case Catalogue::HULL:
        if (upgradable) {
            player->setMaxHealth(player->getMaxHealth() + HULL_UPGRADE);
            player->setHealth(player->getMaxHealth());
        }
        return upgradable;
    case Catalogue::TARGETING:
        for (int i = 0; i < player->getTotalCannons(); ++i) {
            if (first) {
                player->getCannon(i)->setEnableTargetting(true);
            } else if (upgradable) {
                player->getCannon(i)->incTargettingRange();
            }
        }
        return first || upgradable;
    case Catalogue::CARGO:
        if (upgradable) {
            player->setMaxCargo(player->getMaxCargo() + CARGO_UPGRADE);
            player->setDecayStep(clicks + DECAY_STEP_BASE);
        }
        return upgradable;
    case Catalogue::SCAN:
        if (upgradable) {
            // Remaining enemies, then their health bars, then their shield bars.
            if (clicks == 0) {
                player->setScanEnemiesRemaining(true);
            } else if (clicks == 1) {
                player->setScanEnemiesHealth(true);
                item->setDescription(SCAN_SHIELDS_SLOT, "SHIELDS");
            } else if (clicks == 2) {
                player->setScanEnemiesShields(true);
            }
        }
        return upgradable;
    case Catalogue::CANNON_ROTATE:
        if (upgradable) {
            for (int i = 0; i < player->getTotalCannons(); ++i) {
                Cannon* cannon = player->getCannon(i);
                cannon->setRotationSpeed(cannon->getRotationSpeed() + ROTATION_UPGRADE);
            }
        }
        return upgradable;
    case Catalogue::MISSILE_LAUNCHER: {
        MissileLauncher* launcher = player->getMissileLauncher();
        if (first) {
            // Installed: it fires, with a weapon of no catalogue entry.
            launcher->setWeapon(Catalogue::UNLISTED_WEAPON);
        } else if (upgradable) {
            // Loaded at once with the shorter reload.
            launcher->setReloadTime(launcher->getReloadTime() - LAUNCHER_RELOAD_CUT);
            launcher->setReloadCount(launcher->getReloadTime());
        }
        return first || upgradable;
    }
    default:
        return false;
    }
}

void buyItem(const Till& till, Player* player, int index, int framesPerMinute) {
    Item* item = player->getItemsP()[index];
    const int price = item->getCost();
    if (!till.covers(price)) {
        return;
    }
    if (index == Catalogue::REPAIR_HULL) {
        repairHull(till, player, price);
    } else if (index == Catalogue::REPAIR_SHIELDS) {
        repairShields(till, player, price);
    } else if (upgradeBase(player, item, index, item->getClicks(), framesPerMinute)) {
        till.pay(price);
        item->click();
    }
}

// Mounting swaps the cannon's weapon, if it had one, to the end of the list.
void useInventory(int& coins, Player* player, int choice) {
    const int entry = choice / CHOICES_PER_ENTRY;
    const int weapon = player->getInventoryP()[entry];
    const int action = choice % CHOICES_PER_ENTRY;
    if (action == CHOICE_SELL) {
        coins += player->getWeaponsP()[weapon]->getSell();
        player->removeFromInventory(entry);
        return;
    }
    const int mounted = player->getCurrentWeapon(action);
    player->changeWeapon(weapon, action);
    player->removeFromInventory(entry);
    if (mounted != Catalogue::NO_WEAPON) {
        player->addToInventory(mounted);
    }
}

} // namespace

void Game::gameShop() {
    const int stored = player->countInventory();
    const int exitPlace = FIRST_CHOICE + CHOICES_PER_ENTRY * stored;
    const ShopLook look{osd->getFont(), tinyFont, menuFont, iconsSprite, coins};

    shopBitmap->draw();
    for (int cell = 0; cell < FIRST_ITEM_CELL; ++cell) {
        drawWeaponCell(look, cell, player->getWeaponsP()[cell]);
    }
    for (int cell = FIRST_ITEM_CELL; cell <= LAST_CELL; ++cell) {
        drawItemCell(look, cell, player->getItemsP()[cell - FIRST_ITEM_CELL]);
    }
    drawInventory(look, player, stored);
    Screen::print(menuFont, EXIT_X, EXIT_Y, "  EXIT SHOP");
    osd->draw();

    // Without a message running the line greets; a message goes back to the greeting three
    // seconds after it was set.
    if (!timer->isStarted()) {
        shopMessage.str(WELCOME);
    }
    if (timer->getCount() > MESSAGE_TICKS) {
        timer->stop();
    }
    Screen::print(look.panelFont, MESSAGE_X, MESSAGE_Y, shopMessage.str());

    const MoveKeys keys{keyboard, keyUp, keyDown, keyLeft, keyRight};
    const Place at = moveCursor(cursor, stored, keys, menuFont->getLineHeight());
    Screen::drawCursor(cursorSprite, at.x, at.y);

    if (!generalKey()) {
        return;
    }
    const Till till{coins, shopMessage, timer, samples[SAMPLE_PURCHASE]};
    if (cursor < FIRST_ITEM_CELL) {
        buyWeapon(till, player, cursor);
    } else if (cursor <= LAST_CELL) {
        buyItem(till, player, cursor - FIRST_ITEM_CELL, display->getMaxFPS() * SECONDS_PER_MINUTE);
    } else if (cursor < exitPlace) {
        useInventory(coins, player, cursor - FIRST_CHOICE);
        cursor = FIRST_CHOICE;
    } else {
        // A stage's last wave was cleared: the next wave starts a new stage.
        state = currentWave == 0 ? STATE_START_STAGE : STATE_START_WAVE;
        cursor = 0;
        timer->start();
        Screen::fadeOut(display);
    }
}

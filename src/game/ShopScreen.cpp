#include "game/ShopScreen.h"

#include "game/Game.h"
#include "game/GameState.h"
#include "game/Osd.h"
#include "game/Screen.h"
#include "game/ShopCursor.h"
#include "pack/Catalogue.h"
#include "pack/ShopLayout.h"
#include "player/Item.h"
#include "player/Player.h"
#include "player/Weapon.h"

#include "QV.h"
#include "QV_Bitmap.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_Sample.h"
#include "QV_Timer.h"

#include <string>

namespace {

// The places the cursor can hold (ShopCursor numbers them).
constexpr int FIRST_ITEM_CELL = ShopCursor::FIRST_ITEM_CELL;
constexpr int LAST_CELL = ShopCursor::LAST_CELL;
constexpr int FIRST_CHOICE = ShopCursor::FIRST_CHOICE;
constexpr int CHOICES_PER_ENTRY = ShopCursor::CHOICES_PER_ENTRY;
constexpr int CHOICE_SELL = ShopCursor::CHOICE_SELL;

static_assert(Player::INVENTORY_SLOTS == ShopLayout::ENTRIES,
              "the shop's picture has a place for every slot");

constexpr float METERS_PER_POWER = 100.0f; // a weapon's range read-out from its bullet speed

constexpr int MESSAGE_TICKS = 180; // screen-clock ticks a message stays: three seconds

const char* const WELCOME = "WELCOME TO FAR FAR SHOP!";
const char* const MOUNT_TEXTS[] = {"  EQUIP CANNON 1", "  EQUIP CANNON 2"};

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
              const std::string (&lines)[ShopLayout::CELL_LINES], const std::string& price, Tint tint) {
    const int x = ShopLayout::cellX(cell);
    const int y = ShopLayout::cellY(cell) + ShopLayout::ICON_Y;
    const int lineHeight = look.tinyFont->getLineHeight();
    Screen::drawFrame(look.icons, iconFrame, x + ShopLayout::ICON_X, y);
    Screen::print(look.panelFont, x + ShopLayout::NAME_X, ShopLayout::cellY(cell) + ShopLayout::NAME_Y, name);
    for (int line = 0; line < ShopLayout::CELL_LINES; ++line) {
        Screen::print(look.tinyFont,
                      x + (line < ShopLayout::FIGURE_LINES ? ShopLayout::FIGURES_X : ShopLayout::TEXT_X),
                      y + line * lineHeight, lines[line]);
    }
    Screen::print(look.menuFont, x + ShopLayout::TEXT_X, ShopLayout::cellY(cell) + ShopLayout::PRICE_Y, price,
                  tint.r, tint.g, tint.b);
}

void drawWeaponCell(const ShopLook& look, int cell, Weapon* weapon) {
    const std::string lines[ShopLayout::CELL_LINES] = {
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
    const std::string lines[ShopLayout::CELL_LINES] = {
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
    Screen::print(look.panelFont, ShopLayout::INVENTORY_TITLE_X, ShopLayout::INVENTORY_TITLE_Y, "INVENTORY:");
    for (int entry = 0; entry < stored; ++entry) {
        Weapon* weapon = player->getWeaponsP()[player->getInventoryP()[entry]];
        const int x = entry * ShopLayout::ENTRY_WIDTH;
        Screen::drawFrame(look.icons, weapon->getIconFrame(), x + ShopLayout::ENTRY_ICON_X,
                          ShopLayout::ENTRY_ICON_Y);
        Screen::print(look.panelFont, x + ShopLayout::ENTRY_TEXT_X, ShopLayout::ENTRY_NAME_Y,
                      weapon->getName());
        for (int cannon = 0; cannon < CHOICE_SELL; ++cannon) {
            Screen::print(look.menuFont, x + ShopLayout::ENTRY_TEXT_X,
                          ShopLayout::ENTRY_CHOICES_Y + cannon * lineHeight, MOUNT_TEXTS[cannon]);
        }
        Screen::print(look.menuFont, x + ShopLayout::ENTRY_TEXT_X,
                      ShopLayout::ENTRY_CHOICES_Y + CHOICE_SELL * lineHeight,
                      Screen::join("  SELL FOR ", weapon->getSell()));
    }
    if (stored == 0) {
        Screen::print(look.panelFont, ShopLayout::ENTRY_TEXT_X, ShopLayout::ENTRY_NAME_Y, "EMPTY!");
    }
}

struct Place {
    int x;
    int y;
};

// Where the cursor's sprite stands for the place ShopCursor shows.
Place cursorPlace(ShopCursor::Shown shown, int menuLineHeight) {
    switch (shown.zone) {
    case ShopCursor::GRID:
        return {ShopLayout::cellX(shown.index) + ShopLayout::CURSOR_X,
                ShopLayout::cellY(shown.index) + ShopLayout::PRICE_Y};
    case ShopCursor::INVENTORY:
        return {shown.index / CHOICES_PER_ENTRY * ShopLayout::ENTRY_WIDTH + ShopLayout::ENTRY_CURSOR_X,
                shown.index % CHOICES_PER_ENTRY * menuLineHeight + ShopLayout::ENTRY_CHOICES_Y};
    default:
        return {ShopLayout::EXIT_CURSOR_X, ShopLayout::EXIT_Y};
    }
}

// The coins and the message line: every price is checked before anything is paid, and every
// message stays for three seconds.
struct Till {
    int& coins;
    std::string& message;
    QV_Timer* timer;
    QV_Sample* purchaseSound;

    void say(const std::string& text) const {
        message = text;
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

// The price is taken before the item is counted: every purchase raises it.
void buyItem(const Till& till, Player* player, int index) {
    const int price = player->getItemsP()[index]->getCost();
    if (!till.covers(price)) {
        return;
    }
    const Player::ItemSale sale = player->applyItem(index);
    if (sale.paid) {
        till.pay(price);
    } else if (sale.refusal != nullptr) {
        till.say(sale.refusal);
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

ShopScreen::ShopScreen(Game& gameP) : game(gameP), cursor(0), cursorShown{ShopCursor::GRID, 0}, message() {}

GameState ShopScreen::open() {
    cursor = 0;
    return GameState::STATE_SHOP;
}

int ShopScreen::getCursor() const {
    return cursor;
}

void ShopScreen::setCursor(int place) {
    cursor = place;
}

const std::string& ShopScreen::getMessage() const {
    return message;
}

void ShopScreen::setMessage(const std::string& text) {
    message = text;
}

GameState ShopScreen::update() {
    Screen::stepCursor(game.cursorSprite);
    Player* player = game.player;
    QV_Timer* timer = game.timer;
    QV_Keyboard* keyboard = game.keyboard;
    const int stored = player->countInventory();
    // Without a message running the line greets; a message goes back to the greeting three
    // seconds after it was set.
    if (!timer->isStarted()) {
        message = WELCOME;
    }
    if (timer->getCount() > MESSAGE_TICKS) {
        timer->stop();
    }

    const bool down[ShopCursor::KEYS] = {keyboard->keyDown(game.keyUp), keyboard->keyDown(game.keyDown),
                                         keyboard->keyDown(game.keyLeft), keyboard->keyDown(game.keyRight)};
    const ShopCursor::Step step = ShopCursor::step(cursor, stored, down);
    cursor = step.cursor;
    cursorShown = step.shown;
    if (step.cleared) {
        keyboard->clearKeys();
    }

    if (!game.generalKey()) {
        return GameState::STATE_SHOP;
    }
    const Till till{game.coins, message, timer, game.samples[Sound::PURCHASE]};
    if (cursor < FIRST_ITEM_CELL) {
        buyWeapon(till, player, cursor);
    } else if (cursor <= LAST_CELL) {
        buyItem(till, player, cursor - FIRST_ITEM_CELL);
    } else if (cursor < ShopCursor::exitPlace(stored)) {
        useInventory(game.coins, player, cursor - FIRST_CHOICE);
        cursor = FIRST_CHOICE;
    } else {
        cursor = 0;
        timer->start();
        game.saveRun();
        // A stage's last wave was cleared: the next wave starts a new stage.
        return game.currentWave == 0 ? GameState::STATE_START_STAGE : GameState::STATE_START_WAVE;
    }
    return GameState::STATE_SHOP;
}

void ShopScreen::draw() const {
    Player* player = game.player;
    QV_Font* menuFont = game.menuFont;
    const ShopLook look{game.osd->getFont(), game.tinyFont, menuFont, game.iconsSprite, game.coins};
    // One picture of the whole layout, its panel included.
    game.shopBitmap->draw();
    for (int cell = 0; cell < FIRST_ITEM_CELL; ++cell) {
        drawWeaponCell(look, cell, player->getWeaponsP()[cell]);
    }
    for (int cell = FIRST_ITEM_CELL; cell <= LAST_CELL; ++cell) {
        drawItemCell(look, cell, player->getItemsP()[cell - FIRST_ITEM_CELL]);
    }
    drawInventory(look, player, player->countInventory());
    Screen::print(menuFont, ShopLayout::EXIT_X, ShopLayout::EXIT_Y, "  EXIT SHOP");
    game.osd->draw();
    Screen::print(look.panelFont, ShopLayout::MESSAGE_X, ShopLayout::MESSAGE_Y, message);
    const Place at = cursorPlace(cursorShown, menuFont->getLineHeight());
    Screen::drawCursor(game.cursorSprite, at.x, at.y);
}

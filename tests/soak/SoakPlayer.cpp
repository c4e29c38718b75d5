#include "SoakPlayer.h"

#include "TestGame.h"
#include "combat/Cannon.h"
#include "combat/MissileLauncher.h"
#include "enemies/Enemy.h"
#include "game/GameState.h"
#include "game/WaveMakeup.h"
#include "game/WaveResults.h"
#include "player/Item.h"
#include "player/Player.h"
#include "player/Weapon.h"

#include "QV_Keyboard.h"
#include "QV_Timer.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

// The driver's own estimate of a bullet's flight, for leading its targets: the friction every
// mounted weapon gets and the slow pull downwards, in pixels per frame.
constexpr float BULLET_FRICTION = 0.003f;
constexpr float BULLET_DROP = 0.0098f;
constexpr int LEAD_ITERATIONS = 4;
constexpr int BULLET_LIFE = 140; // frames the first cannon's bullets fly

// Below this hull the driver refills it, so that one base lives through both runs.
constexpr int TOP_UP_BELOW = 150;

// The main menu's row of GAME START when no run is saved.
constexpr int MENU_ROW_START = 2;
// The wave-end screen's choice of the shop.
constexpr int CHOICE_SHOP = 1;

// The shop's places: the weapon cells, then the item cells, then three choices per stored
// weapon (mount on cannon 1, mount on cannon 2, sell), then the exit.
constexpr int FIRST_ITEM_CELL = 7;
constexpr int LAST_CELL = 16;
constexpr int FIRST_CHOICE = 17;
constexpr int CHOICES_PER_ENTRY = 3;
constexpr int CHOICE_SELL = 2;
constexpr int COLUMNS = 4;
// Taps that reach any place of the shop from any other, with room to spare.
constexpr int MAX_SHOP_TAPS = 40;
// Purchases in one visit, with room to spare.
constexpr int MAX_PURCHASES = 30;

// Weapons from the most wanted down. A wave lasts until its last craft has come within
// range, so range counts as much as damage: the flame cannon's short reach is left out.
constexpr int WEAPON_PREFERENCE[] = {4, 6, 3, 2, 1, 0}; // plasma, shell, triple, laser, fast, basic
// The items of the catalogue that the driver buys.
constexpr int ITEM_SHIELDS = 1;
constexpr int ITEM_REPAIR_HULL = 6;
constexpr int ITEM_REPAIR_SHIELDS = 7;
constexpr int ITEM_ROTATE = 8;
constexpr int ITEM_LAUNCHER = 9;
constexpr int HULL_REPAIR = 100; // hull points a repair gives: bought only when all of them count
// Cannon turning is bought next after weapons up to this speed, degrees per frame: a gun that
// cannot keep up with the craft misses whatever it fires.
constexpr float EARLY_ROTATION = 0.6f;

// The place of `weapon` in the preference, 0 the most wanted; past the end for none.
int preferenceRank(int weapon) {
    const int count = static_cast<int>(std::size(WEAPON_PREFERENCE));
    for (int rank = 0; rank < count; ++rank) {
        if (WEAPON_PREFERENCE[rank] == weapon) {
            return rank;
        }
    }
    return count;
}

} // namespace

SoakPlayer::SoakPlayer(TestGame& testGame)
    : game(testGame), topUpsAllowed(true), topUps(0), debugCoinsWanted(false), pauseFrames(0) {}

void SoakPlayer::setHullTopUps(bool allowed) {
    topUpsAllowed = allowed;
}

void SoakPlayer::setPause(int frames) {
    pauseFrames = frames;
}

void SoakPlayer::press(int key) {
    game.idle(pauseFrames);
    game.tap(key);
}

void SoakPlayer::continueToNextWave() {
    EXPECT_EQ(game.state, GameState::STATE_END_WAVE);
    releaseKeys();
    press(ALLEGRO_KEY_ENTER);
    passRunComplete();
}

void SoakPlayer::passRunComplete() {
    if (game.state != GameState::STATE_RUN_COMPLETE) {
        return;
    }
    game.tap(ALLEGRO_KEY_ENTER);
    if (game.state == GameState::STATE_NAME_ENTRY) {
        for (int key : {ALLEGRO_KEY_S, ALLEGRO_KEY_O, ALLEGRO_KEY_A, ALLEGRO_KEY_K, ALLEGRO_KEY_ENTER}) {
            game.tap(key);
        }
        EXPECT_EQ(game.state, GameState::STATE_HIGH_SCORES);
        game.tap(ALLEGRO_KEY_ENTER);
    }
    EXPECT_TRUE(game.state == GameState::STATE_START_STAGE || game.state == GameState::STATE_SHOP)
        << toNumber(game.state);
}

void SoakPlayer::releaseKeys() {
    const KeyWish released[] = {
        {ALLEGRO_KEY_F5, false},     {game.getKeyLeft(), false},  {game.getKeyRight(), false},
        {game.getKeyFire1(), false}, {game.getKeyFire2(), false}, {game.getKeyFire3(), false},
    };
    while (stepTowards(released, static_cast<int>(std::size(released)))) {
    }
}

void SoakPlayer::askForDebugCoins() {
    debugCoinsWanted = true;
}

void SoakPlayer::startNewGame() {
    // As the frame loop begins.
    game.state = GameState::STATE_INTRO;
    game.timer->start();
    game.tap(ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_MENU);
    // GAME START is a row lower while a saved run puts CONTINUE GAME on top, and asks first.
    const bool saved = game.hasSavedRun();
    const int startRow = MENU_ROW_START + (saved ? 1 : 0);
    for (int taps = 0; game.menuScreen.getCursor() != startRow && taps < startRow; ++taps) {
        game.tap(game.getKeyDown());
    }
    ASSERT_EQ(game.menuScreen.getCursor(), startRow);
    if (saved) {
        game.tap(ALLEGRO_KEY_ENTER);
        ASSERT_EQ(game.state, GameState::STATE_MENU);
    }
    game.tap(ALLEGRO_KEY_ENTER); // the new game is set up in the next frame, then the prologue
    ASSERT_EQ(game.state, GameState::STATE_PROLOGUE);
    game.tap(ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_START_STAGE);
}

void SoakPlayer::confirmStage() {
    ASSERT_EQ(game.state, GameState::STATE_START_STAGE);
    game.tap(ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.state, GameState::STATE_START_WAVE);
}

SoakPlayer::WaveReport SoakPlayer::playWave(int frameLimit, bool endWithDebugKey) {
    WaveReport report{};
    EXPECT_EQ(game.state, GameState::STATE_START_WAVE);
    topUps = 0;
    game.stepWithKeyDown(ALLEGRO_KEY_ENTER); // the announcement clears the keys as it starts play
    while (game.state == GameState::STATE_PLAY && report.frames < frameLimit) {
        playFrame();
        ++report.frames;
    }
    if (endWithDebugKey && game.state == GameState::STATE_PLAY) {
        game.tap(ALLEGRO_KEY_F6);
    }
    report.state = game.state;
    report.stage = game.currentStage + 1;
    report.wave = game.currentWave + 1;
    report.score = game.score;
    report.health = game.player->getHealth();
    report.topUps = topUps;
    return report;
}

bool SoakPlayer::stepTowards(const KeyWish* wishes, int count) {
    QV_Keyboard* keys = game.getKeyboard();
    for (int i = 0; i < count; ++i) {
        if (!wishes[i].held && keys->keyPressed(wishes[i].key)) {
            game.stepWithKeyUp(wishes[i].key);
            return true;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (wishes[i].held && !keys->keyPressed(wishes[i].key)) {
            game.stepWithKeyDown(wishes[i].key);
            return true;
        }
    }
    game.step();
    return false;
}

void SoakPlayer::playFrame() {
    Player* base = game.player;
    // A test driver's liberty: the hull is refilled through the game's own state before it can
    // give out, so that the soak plays every wave of both runs with one base.
    if (topUpsAllowed && base->getHealth() < TOP_UP_BELOW) {
        base->setHealth(base->getMaxHealth());
        ++topUps;
    }

    int turn = 0; // the turn key the aim asks for, or 0 for none
    if (Enemy* target = chooseTarget()) {
        const float error = aimError(target);
        const float tolerance = base->getCannon(0)->getRotationSpeed() / 2;
        if (error > tolerance) {
            turn = game.getKeyRight(); // clockwise: the angle grows
        } else if (error < -tolerance) {
            turn = game.getKeyLeft();
        }
    }
    // The debug key is let go once it has been down for a frame.
    if (debugCoinsWanted && game.getKeyboard()->keyPressed(ALLEGRO_KEY_F5)) {
        debugCoinsWanted = false;
    }
    const KeyWish wishes[] = {
        {ALLEGRO_KEY_F5, debugCoinsWanted},
        {game.getKeyLeft(), turn == game.getKeyLeft()},
        {game.getKeyRight(), turn == game.getKeyRight()},
        {game.getKeyFire1(), true},
        {game.getKeyFire2(), base->getCurrentWeapon(1) != Cannon::NO_WEAPON},
        {game.getKeyFire3(), base->getMissileLauncher()->getWeapon() != Cannon::NO_WEAPON},
    };
    stepTowards(wishes, static_cast<int>(std::size(wishes)));
}

Enemy* SoakPlayer::chooseTarget() {
    Player* base = game.player;
    Cannon* gun = base->getCannon(0);
    const float speed = base->getWeaponsP()[base->getCurrentWeapon(0)]->getPower();
    const float range = speed * (1 - std::pow(1 - BULLET_FRICTION, BULLET_LIFE)) / BULLET_FRICTION;
    Enemy* nearest = nullptr;
    float nearestDistance = 0;
    Enemy* readiest = nullptr; // in range, with the least turn to make
    float readiestTurn = 0;
    game.raiders.forEachCraft([&](Enemy* craft) {
        if (!craft->getEnable() || craft->getHealth() == 0) {
            return;
        }
        const float distance = std::hypot(craft->getX() - gun->getX(), craft->getY() - gun->getY());
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = craft;
            nearestDistance = distance;
        }
        const float turn = std::fabs(aimError(craft));
        if (distance < range && (readiest == nullptr || turn < readiestTurn)) {
            readiest = craft;
            readiestTurn = turn;
        }
    });
    return readiest != nullptr ? readiest : nearest;
}

float SoakPlayer::aimError(Enemy* craft) {
    Player* base = game.player;
    Cannon* gun = base->getCannon(0);
    const float speed = base->getWeaponsP()[base->getCurrentWeapon(0)]->getPower();
    // Where the craft will be when a bullet fired now reaches it, its speed held: a few rounds
    // of distance -> flight time -> new position. speedY is positive upwards.
    float aimX = craft->getX();
    float aimY = craft->getY();
    for (int i = 0; i < LEAD_ITERATIONS; ++i) {
        const float distance = std::hypot(aimX - gun->getX(), aimY - gun->getY());
        // Frames to cover `distance` with the speed falling by the friction each frame.
        const float reach = 1 - distance * BULLET_FRICTION / speed;
        if (reach <= 0) {
            break; // out of range: aim at the last estimate
        }
        const float frames = std::log(reach) / std::log(1 - BULLET_FRICTION);
        aimX = craft->getX() + craft->getSpeedX() * frames;
        aimY = craft->getY() - craft->getSpeedY() * frames - BULLET_DROP * frames * frames / 2;
    }
    const float wanted = QV_Util::degrees(std::atan2(aimY - gun->getY(), aimX - gun->getX()));
    return std::remainder(wanted - gun->getAngle(), 360.0f);
}

bool SoakPlayer::buyInShop(int cell, int cannon) {
    EXPECT_EQ(game.state, GameState::STATE_SHOP);
    return buy({cell, cannon});
}

void SoakPlayer::leaveShop() {
    moveShopCursor(shopExit());
    press(ALLEGRO_KEY_ENTER);
}

int SoakPlayer::leaveWaveEnd() {
    EXPECT_EQ(game.state, GameState::STATE_END_WAVE);
    releaseKeys();
    // The shop is visited when the coins with this wave's pay buy something.
    Player* base = game.player;
    const WaveResults results(game.currentStage, game.currentWave, base->getCargo(),
                              WaveMakeup::total(game.stages[game.currentStage], game.currentWave),
                              base->totalBulletsFired(), base->getBulletsHit(), game.score);
    if (nextPurchase(game.coins + results.getCoinsEarned()).cell < 0) {
        press(ALLEGRO_KEY_ENTER);
        passRunComplete();
        return 0;
    }
    press(game.getKeyDown());
    EXPECT_EQ(game.waveEndScreen.getChoice(), CHOICE_SHOP);
    press(ALLEGRO_KEY_ENTER);
    passRunComplete();
    EXPECT_EQ(game.state, GameState::STATE_SHOP);
    int purchases = 0;
    while (purchases < MAX_PURCHASES) {
        const Purchase purchase = nextPurchase(game.coins);
        if (purchase.cell < 0 || !buy(purchase)) {
            break;
        }
        ++purchases;
    }
    moveShopCursor(shopExit());
    press(ALLEGRO_KEY_ENTER);
    EXPECT_TRUE(game.state == GameState::STATE_START_WAVE || game.state == GameState::STATE_START_STAGE)
        << toNumber(game.state);
    return purchases;
}

SoakPlayer::Purchase SoakPlayer::nextPurchase(int coins) {
    Player* base = game.player;
    const Purchase none{-1, 0};
    // A more wanted weapon for the less armed gun (an unarmed gun is the least).
    const int weaker =
        preferenceRank(base->getCurrentWeapon(1)) > preferenceRank(base->getCurrentWeapon(0)) ? 1 : 0;
    for (int weapon : WEAPON_PREFERENCE) {
        if (preferenceRank(weapon) >= preferenceRank(base->getCurrentWeapon(weaker))) {
            break;
        }
        if (base->getWeaponsP()[weapon]->getCost() <= coins) {
            return {weapon, weaker};
        }
    }
    if (base->getCannon(0)->getRotationSpeed() < EARLY_ROTATION && affordable(ITEM_ROTATE, coins)) {
        return {FIRST_ITEM_CELL + ITEM_ROTATE, 0};
    }
    Item** items = base->getItemsP();
    const bool shieldWorn = (base->isShieldEnable() || base->getShieldDown()) &&
                            base->getShieldHealth() < base->getShieldMaxHealth();
    const struct {
        int item;
        bool useful;
    } plan[] = {
        {ITEM_REPAIR_HULL, base->getHealth() <= base->getMaxHealth() - HULL_REPAIR},
        {ITEM_SHIELDS, items[ITEM_SHIELDS]->getClicks() == 0},
        {ITEM_REPAIR_SHIELDS, shieldWorn},
        {ITEM_ROTATE, true},
        {ITEM_LAUNCHER, items[ITEM_LAUNCHER]->getClicks() == 0},
    };
    for (const auto& step : plan) {
        if (step.useful && affordable(step.item, coins)) {
            return {FIRST_ITEM_CELL + step.item, 0};
        }
    }
    return none;
}

bool SoakPlayer::affordable(int item, int coins) {
    Item* record = game.player->getItemsP()[item];
    return record->getClicks() <= record->getMaxClicks() && record->getCost() <= coins;
}

bool SoakPlayer::buy(const Purchase& purchase) {
    Player* base = game.player;
    const int coinsBefore = game.coins;
    moveShopCursor(purchase.cell);
    if (purchase.cell >= FIRST_ITEM_CELL) {
        const int price = base->getItemsP()[purchase.cell - FIRST_ITEM_CELL]->getCost();
        press(ALLEGRO_KEY_ENTER);
        EXPECT_EQ(game.coins, coinsBefore - price) << "item cell " << purchase.cell;
        return game.coins == coinsBefore - price;
    }
    const int stored = base->countInventory();
    press(ALLEGRO_KEY_ENTER);
    EXPECT_EQ(base->countInventory(), stored + 1) << "weapon " << purchase.cell;
    if (base->countInventory() != stored + 1) {
        return false;
    }
    const int replaced = base->getCurrentWeapon(purchase.cannon);
    chooseForLastStored(purchase.cannon);
    EXPECT_EQ(base->getCurrentWeapon(purchase.cannon), purchase.cell);
    if (replaced != Cannon::NO_WEAPON) {
        chooseForLastStored(CHOICE_SELL); // the old gun went to the end of the list
    }
    return base->getCurrentWeapon(purchase.cannon) == purchase.cell;
}

void SoakPlayer::chooseForLastStored(int choice) {
    const int last = game.player->countInventory() - 1;
    moveShopCursor(FIRST_CHOICE + CHOICES_PER_ENTRY * last + choice);
    press(ALLEGRO_KEY_ENTER);
}

int SoakPlayer::shopExit() {
    return FIRST_CHOICE + CHOICES_PER_ENTRY * game.player->countInventory();
}

void SoakPlayer::moveShopCursor(int place) {
    for (int taps = 0; taps < MAX_SHOP_TAPS; ++taps) {
        const int at = game.shopScreen.getCursor();
        if (at == place) {
            return;
        }
        const int exit = shopExit();
        int key = 0;
        if (at == exit) {
            // Up to the last cell, or right to the first stored weapon.
            key = place <= LAST_CELL ? game.getKeyUp() : game.getKeyRight();
        } else if (at >= FIRST_CHOICE) {
            const int choice = at - FIRST_CHOICE;
            const int wanted = place - FIRST_CHOICE;
            if (place <= LAST_CELL || place == exit) {
                // Up from a first choice leads into the grid; left from the first entry to the exit.
                key = place <= LAST_CELL ? game.getKeyUp() : game.getKeyLeft();
            } else if (choice / CHOICES_PER_ENTRY != wanted / CHOICES_PER_ENTRY) {
                key = choice < wanted ? game.getKeyRight() : game.getKeyLeft();
            } else {
                key = choice < wanted ? game.getKeyDown() : game.getKeyUp();
            }
        } else if (place > LAST_CELL) {
            // Out of the grid through its last cell: down to the exit, right to the inventory.
            if (at != LAST_CELL) {
                key = at % COLUMNS != 0 ? game.getKeyLeft() : game.getKeyDown();
            } else {
                key = place == exit ? game.getKeyDown() : game.getKeyRight();
            }
        } else if (at == LAST_CELL) {
            key = game.getKeyUp();
        } else if (at % COLUMNS != place % COLUMNS) {
            key = at % COLUMNS < place % COLUMNS ? game.getKeyRight() : game.getKeyLeft();
        } else {
            key = at < place ? game.getKeyDown() : game.getKeyUp();
        }
        press(key);
    }
    ADD_FAILURE() << "the shop's cursor did not reach place " << place << ", it is on "
                  << game.shopScreen.getCursor();
}

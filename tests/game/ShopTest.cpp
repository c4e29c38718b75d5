// The shop: moving through the grid, the inventory and the exit; buying weapons and items,
// refusals and their messages; a collapsed shield's repair; the price line as drawn; mounting,
// swapping and selling stored weapons; leaving.
#include "ImageFixture.h"
#include "ScreenSteps.h"
#include "TestGame.h"
#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/MissileLauncher.h"
#include "combat/Shield.h"
#include "game/GameState.h"
#include "game/Osd.h"
#include "game/Screen.h"
#include "pack/Catalogue.h"
#include "pack/ShopLayout.h"
#include "player/Item.h"
#include "player/Player.h"

#include "QV.h"
#include "QV_Bitmap.h"
#include "QV_Display.h"
#include "QV_Font.h"
#include "QV_Timer.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Stands for "the shop set no message". A case that expects this text back proves that the frame
// or purchase left the message line alone.
const char* const EARLIER = "EARLIER MESSAGE";
const char* const WELCOME = "WELCOME TO FAR FAR SHOP!";
// Cells 0 to 16 are the grid. Each stored weapon then takes three places from 17 on (mount on the
// first cannon, mount on the second, sell), and the exit follows the last of them, at 17 + 3 *
// stored. With nothing stored 17 is therefore the exit itself, with two weapons the exit is 23,
// with four it is 29.
constexpr int FIRST_CHOICE = 17;

// A new game's base with exactly these weapons stored.
void stock(TestGame& game, std::initializer_list<int> weapons) {
    game.player->reset();
    for (int weapon : weapons) {
        // A fatal assertion returns from this helper and not from the calling test, so a refused
        // weapon marks the test as failed while its remaining steps still run.
        ASSERT_TRUE(game.player->addToInventory(weapon));
    }
}

// Copies the occupied slots in slot order, so a comparison with a vector checks the order of the
// weapons as well as which ones are there.
std::vector<int> inventory(TestGame& game) {
    std::vector<int> stored;
    for (int slot = 0; slot < game.player->countInventory(); ++slot) {
        stored.push_back(game.player->getInventoryP()[slot]);
    }
    return stored;
}

// The shop of a running game, with an earlier message still on its line.
void openShop(TestGame& game, int cursor) {
    game.state = GameState::STATE_SHOP;
    // Any wave but 0 would do: leaving the shop at wave 0 starts a new stage instead of the next
    // wave. A test that needs another wave has to set it after this call.
    game.currentWave = 4;
    game.shopScreen.setCursor(cursor);
    game.shopScreen.setMessage(EARLIER);
    // A running timer keeps the message on its line. Were it stopped, the next frame would replace
    // EARLIER with the greeting, and the checks for an untouched message would fail.
    game.timer->start();
}

// Items follow the seven weapons in the grid, so item `index` is sold at cell 7 + index: the
// enemies scan at cell 12 is item 5, the shield repair at cell 14 is item 7.
Item* item(TestGame& game, int index) {
    return game.player->getItemsP()[index];
}

// The pixels of the region x, y, w, h of what `paint` draws on a black screen.
ImageFixture::Pixels drawnRegion(TestGame& game, int x, int y, int w, int h,
                                 const std::function<void()>& paint) {
    // The canvas has the size of the whole screen so that `paint` can use its usual screen
    // coordinates; the region is cut out afterwards.
    ALLEGRO_BITMAP* canvas = ImageFixture::beginCanvas(1024, 768, 0, 0);
    paint();
    const ImageFixture::Pixels screen = ImageFixture::endCanvas(canvas, game.getDisplay()->getDisplay());
    ImageFixture::Pixels region;
    region.width = w;
    region.height = h;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            // The pixels lie row after row, so row * width + column finds one. Nothing checks the
            // bounds here: the caller's region must lie within the canvas.
            region.rgba.push_back(screen.rgba[static_cast<size_t>(row * screen.width + column)]);
        }
    }
    return region;
}

bool panelShows(TestGame& game, const std::string& text) {
    // The texts are laid out anew before they are read, so the lines reflect the player's present
    // state, and the count returned bounds the loop.
    const int count = game.osd->layoutTexts();
    for (int i = 0; i < count; ++i) {
        // The whole line has to match: a panel line "12/MIN" would not pass for "2/MIN".
        if (game.osd->getLine(i).text == text) {
            return true;
        }
    }
    return false;
}

} // namespace

// Sends real key presses through the running game, so it also covers the way from the keyboard to
// the cursor. The choices of neighbouring entries lie three places apart: right from 19, the sell
// choice of entry 0, gives 22, the sell choice of entry 1.
TEST(ShopNavigation, MovesThroughGridInventoryAndExit) {
    const struct {
        const char* name;
        // Decides what the places from 17 on mean. From 17, right stays put with nothing stored,
        // because 17 is then the exit; with two weapons stored, left from the same 17 leads to the
        // exit at 23.
        int stored;
        int from;
        int key;
        int to;
    } cases[] = {
        {"down from 12 to 16", 0, 12, ALLEGRO_KEY_DOWN, 16},
        {"down from 13 without inventory stays", 0, 13, ALLEGRO_KEY_DOWN, 13},
        {"down from 14 without inventory stays", 0, 14, ALLEGRO_KEY_DOWN, 14},
        {"down from 13 into the inventory", 1, 13, ALLEGRO_KEY_DOWN, 17},
        {"down from 15 into the inventory", 2, 15, ALLEGRO_KEY_DOWN, 17},
        {"down from 16 to the exit", 0, 16, ALLEGRO_KEY_DOWN, 17},
        {"down from 16 to the exit past a full inventory", 4, 16, ALLEGRO_KEY_DOWN, 29},
        {"right from 16 into the inventory", 1, 16, ALLEGRO_KEY_RIGHT, 17},
        {"right from 16 without inventory stays", 0, 16, ALLEGRO_KEY_RIGHT, 16},
        {"down within the grid", 2, 1, ALLEGRO_KEY_DOWN, 5},
        {"up within the grid", 0, 9, ALLEGRO_KEY_UP, 5},
        {"up on the top row stays", 0, 2, ALLEGRO_KEY_UP, 2},
        {"left at a row's start stays", 0, 8, ALLEGRO_KEY_LEFT, 8},
        {"right at a row's end stays", 0, 11, ALLEGRO_KEY_RIGHT, 11},
        {"left from the first entry to the exit", 2, 17, ALLEGRO_KEY_LEFT, 23},
        {"left from the first entry's sell choice to the exit", 2, 19, ALLEGRO_KEY_LEFT, 23},
        {"left to the entry before", 2, 21, ALLEGRO_KEY_LEFT, 18},
        {"right to the entry after", 2, 18, ALLEGRO_KEY_RIGHT, 21},
        {"right from a sell choice to the next entry's", 2, 19, ALLEGRO_KEY_RIGHT, 22},
        {"right from the third entry's sell choice to the fourth's", 4, 25, ALLEGRO_KEY_RIGHT, 28},
        {"right from the last entry stays", 2, 21, ALLEGRO_KEY_RIGHT, 21},
        {"up from entry 0's first choice to 13", 1, 17, ALLEGRO_KEY_UP, 13},
        {"up from entry 1's first choice to 13", 2, 20, ALLEGRO_KEY_UP, 13},
        {"up from entry 2's first choice to 14", 3, 23, ALLEGRO_KEY_UP, 14},
        {"up from entry 3's first choice to 15", 4, 26, ALLEGRO_KEY_UP, 15},
        {"up within an entry", 2, 22, ALLEGRO_KEY_UP, 21},
        {"down within an entry", 2, 21, ALLEGRO_KEY_DOWN, 22},
        {"down from a sell choice stays", 2, 22, ALLEGRO_KEY_DOWN, 22},
        {"up from the exit to 16", 2, 23, ALLEGRO_KEY_UP, 16},
        {"right from the exit into the inventory", 2, 23, ALLEGRO_KEY_RIGHT, 17},
        {"right from the exit without inventory stays", 0, 17, ALLEGRO_KEY_RIGHT, 17},
        {"left from the exit stays", 2, 23, ALLEGRO_KEY_LEFT, 23},
        {"down from the exit stays", 2, 23, ALLEGRO_KEY_DOWN, 23},
        {"escape does nothing", 0, 5, ALLEGRO_KEY_ESCAPE, 5},
    };
    // One game serves all the cases, so each case restocks the base and reopens the shop before
    // its key press; otherwise it would start from what the case before left behind.
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        stock(game, {});
        for (int i = 0; i < c.stored; ++i) {
            game.player->addToInventory(1);
        }
        openShop(game, c.from);
        screens::press(game, c.key);
        EXPECT_EQ(game.shopScreen.getCursor(), c.to) << c.name;
        // Moving onto the exit must not leave the shop, and neither must escape: leaving takes a
        // confirm on the exit.
        EXPECT_EQ(game.state, GameState::STATE_SHOP) << c.name;
    }
}

// The cursor moves first and the confirm is looked at afterwards, in the same frame. Within the
// grid it therefore acts on the new cell: from 12 the cursor reaches 16 and the launcher there is
// bought. A move from one zone to another uses up the keys, so the same press neither leaves the
// shop nor buys.
TEST(ShopNavigation, ConfirmIsLostInTheFrameOfAMoveBetweenZones) {
    // With the confirm bound to the down key, a move and a confirm share one frame.
    const struct {
        const char* name;
        int stored;
        int from;
        int to;
        bool launcherBought;
    } cases[] = {
        {"from 16 to the exit: the shop is not left", 0, 16, 17, false},
        {"from 13 into the inventory: nothing mounted", 1, 13, 17, false},
        {"from 12 to 16 within the grid: the confirm buys", 0, 12, 16, true},
    };
    TestGame& game = TestGame::get();
    // The binding belongs to the shared game and has to be put back at the end. The checks in the
    // loop are non-fatal, so a failing case does not skip the restoring line.
    const int enter = game.keyEnter;
    game.keyEnter = ALLEGRO_KEY_DOWN;
    for (const auto& c : cases) {
        stock(game, {});
        for (int i = 0; i < c.stored; ++i) {
            game.player->addToInventory(2);
        }
        openShop(game, c.from);
        // Far more than the launcher costs, so a launcher that was not bought points to the lost
        // confirm and not to a lack of coins.
        game.coins = 100000;
        screens::press(game, ALLEGRO_KEY_DOWN);
        EXPECT_EQ(game.shopScreen.getCursor(), c.to) << c.name;
        EXPECT_EQ(game.state, GameState::STATE_SHOP) << c.name;
        EXPECT_EQ(game.player->countInventory(), c.stored) << c.name;
        EXPECT_EQ(game.player->getMissileLauncher()->getWeapon() != Catalogue::NO_WEAPON, c.launcherBought)
            << c.name;
    }
    game.keyEnter = enter;
}

// Each case starts from a new base, confirms on one cell a number of times and then compares
// coins, sound, message and state, with an optional check of what the purchase did to the base.
TEST(ShopPurchase, PaysRefusesAndActsOnTheBase) {
    using Check = std::function<void(TestGame&, const char*)>;
    const struct {
        const char* name;
        // Cells 0 to 6 sell the weapon of the same number, so cursor 1 stores weapon 1. Cells 7 to
        // 16 sell the items.
        int cursor;
        // The second confirm meets the item as the first one left it, including a changed price:
        // the radar costs 500 at first and 750 the next time, which is why two confirms use up
        // exactly 1250.
        int confirms;
        // Runs after the base is reset, as the reset would wipe out its changes. Null leaves the
        // new base as it is.
        std::function<void(TestGame&)> before;
        int coins;
        // Shows how many of the confirms were paid. The hull at 450 is repaired to its maximum of
        // 500 by the first confirm and the second is refused, so 1500 of the 3000 coins remain.
        int coinsAfter;
        // EARLIER means that the purchase said nothing. For a sold-out item the coins still
        // matter: 4999 bring the refusal for lack of coins, while 5000 leave both the coins and
        // the message as they were.
        std::string message;
        Check check;
    } cases[] = {
        {"a weapon goes into the inventory", 1, 1, nullptr, 2500, 500, "ITEM STORED IN THE INVENTORY!",
         [](TestGame& g, const char* n) { EXPECT_EQ(inventory(g), std::vector<int>{1}) << n; }},
        {"coins equal to the price are enough", 0, 1, nullptr, 500, 0, "ITEM STORED IN THE INVENTORY!",
         nullptr},
        {"a weapon dearer than the coins", 2, 1, nullptr, 5999, 5999, QV::errNoCoins(),
         [](TestGame& g, const char* n) { EXPECT_EQ(g.player->countInventory(), 0) << n; }},
        {"a full inventory takes no coins", 0, 1,
         [](TestGame& g) {
             // Four weapons fill the inventory. The 1000 coins would cover the price of 500, so
             // the refusal can come only from the lack of room.
             for (int i = 0; i < 4; ++i) {
                 g.player->addToInventory(3);
             }
         },
         1000, 1000, "INVENTORY FULL, YOU CANNOT BUY THIS ITEM!", nullptr},
        {"radar switched on", 7, 1, nullptr, 500, 0, EARLIER,
         [](TestGame& g, const char* n) { EXPECT_TRUE(g.player->isRadarEnable()) << n; }},
        {"radar then widened", 7, 2, nullptr, 1250, 0, EARLIER,
         [](TestGame& g, const char* n) { EXPECT_FLOAT_EQ(g.player->getRadarRange(), 1.1f) << n; }},
        {"an item dearer than the coins", 7, 1, nullptr, 499, 499, QV::errNoCoins(),
         [](TestGame& g, const char* n) { EXPECT_FALSE(g.player->isRadarEnable()) << n; }},
        {"shields switched on", 8, 1, nullptr, 2000, 0, EARLIER,
         [](TestGame& g, const char* n) {
             EXPECT_TRUE(g.player->isShieldEnable()) << n;
             EXPECT_EQ(g.player->getShieldHealth(), 200) << n;
             EXPECT_EQ(g.player->getShieldRechargeStep(), 3600) << n;
         }},
        {"shields bought twice recharge 2 a minute", 8, 2, nullptr, 5000, 0, EARLIER,
         [](TestGame& g, const char* n) {
             EXPECT_EQ(g.player->getShieldMaxHealth(), 220) << n;
             // The second purchase raises the maximum from 200 to 220 and also fills the shield up
             // to it.
             EXPECT_EQ(g.player->getShieldHealth(), 220) << n;
             // The step is the number of frames per point. At 60 frames a second, 3600 frames give
             // one point a minute and 1800 give two, which the panel shows as "2/MIN".
             EXPECT_EQ(g.player->getShieldRechargeStep(), 1800) << n;
             EXPECT_TRUE(panelShows(g, "2/MIN")) << n;
         }},
        {"hull raised and repaired", 9, 1, [](TestGame& g) { g.player->setHealth(100); }, 3000, 0, EARLIER,
         [](TestGame& g, const char* n) {
             EXPECT_EQ(g.player->getMaxHealth(), 550) << n;
             // The hull is filled to the new maximum, not just raised by the 50 points added: 100
             // becomes 550, not 150.
             EXPECT_EQ(g.player->getHealth(), 550) << n;
         }},
        {"targetting on both cannons", 10, 1, nullptr, 2000, 0, EARLIER,
         [](TestGame& g, const char* n) {
             EXPECT_TRUE(g.player->getCannon(0)->getEnableTargetting()) << n;
             EXPECT_TRUE(g.player->getCannon(1)->getEnableTargetting()) << n;
         }},
        {"cargo capacity's first purchase sets decay step 6", 11, 1, nullptr, 1500, 0, EARLIER,
         [](TestGame& g, const char* n) {
             EXPECT_EQ(g.player->getDecayStep(), 6) << n;
             EXPECT_EQ(g.player->getMaxCargo(), 1080) << n;
         }},
        {"enemies scan twice shows health, then offers shields", 12, 2, nullptr, 5000, 0, EARLIER,
         [](TestGame& g, const char* n) {
             EXPECT_TRUE(g.player->getScanEnemiesRemaining()) << n;
             EXPECT_TRUE(g.player->getScanEnemiesHealth()) << n;
             EXPECT_FALSE(g.player->getScanEnemiesShields()) << n;
             // Two of the three scans are bought by now, and the item already describes the third,
             // which is still switched off.
             EXPECT_EQ(item(g, 5)->getDescription(1), "SHIELDS") << n;
         }},
        {"a sold-out item too dear is refused", 12, 1, [](TestGame& g) { item(g, 5)->setClicks(3); }, 4999,
         4999, QV::errNoCoins(), nullptr},
        {"a sold-out item otherwise does nothing", 12, 1, [](TestGame& g) { item(g, 5)->setClicks(3); }, 5000,
         5000, EARLIER,
         [](TestGame& g, const char* n) { EXPECT_FALSE(g.player->getScanEnemiesShields()) << n; }},
        {"hull repairs keep their price", 13, 2, [](TestGame& g) { g.player->setHealth(100); }, 3000, 0,
         EARLIER,
         [](TestGame& g, const char* n) {
             // Each repair adds 100 points: 100 + 2 * 100 = 300.
             EXPECT_EQ(g.player->getHealth(), 300) << n;
             // Unlike the radar, a repair does not get dearer with each purchase; the second one
             // cost 1500 too.
             EXPECT_EQ(item(g, 6)->getCost(), 1500) << n;
         }},
        {"a hull repair stops at the maximum", 13, 2, [](TestGame& g) { g.player->setHealth(450); }, 3000,
         1500, "HULL IS NOT DAMAGED!",
         [](TestGame& g, const char* n) { EXPECT_EQ(g.player->getHealth(), 500) << n; }},
        {"shield repairs keep their price", 14, 2,
         [](TestGame& g) {
             g.player->activateShield(true);
             // Has to follow the activation, which fills the shield; in the other order the 10
             // would be overwritten.
             g.player->setShieldHealth(10);
         },
         2000, 0, EARLIER,
         [](TestGame& g, const char* n) {
             // Each repair adds 80 points: 10 + 2 * 80 = 170.
             EXPECT_EQ(g.player->getShieldHealth(), 170) << n;
             EXPECT_EQ(item(g, 7)->getCost(), 1000) << n;
         }},
        {"a full shield needs no repair", 14, 1, [](TestGame& g) { g.player->activateShield(true); }, 1000,
         1000, "MAXIMUM SHIELDS POWER!", nullptr},
        {"no shield to repair", 14, 1, nullptr, 1000, 1000, "SHIELDS DISABLED, ENABLE SHIELDS FIRST!",
         nullptr},
        {"cannons turn faster", 15, 1, nullptr, 750, 0, EARLIER,
         [](TestGame& g, const char* n) {
             EXPECT_FLOAT_EQ(g.player->getCannon(0)->getRotationSpeed(), 0.28f) << n;
             EXPECT_FLOAT_EQ(g.player->getCannon(1)->getRotationSpeed(), 0.28f) << n;
         }},
        {"missile launcher installed, then loaded faster", 16, 2, nullptr, 20000, 0, EARLIER,
         [](TestGame& g, const char* n) {
             MissileLauncher* launcher = g.player->getMissileLauncher();
             EXPECT_NE(launcher->getWeapon(), Catalogue::NO_WEAPON) << n;
             EXPECT_EQ(launcher->getReloadTime(), 1100) << n;
             // The running count has to stand at the shortened reload time too, not at the longer
             // one from before the second purchase.
             EXPECT_EQ(launcher->getReloadCount(), 1100) << n;
         }},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        stock(game, {});
        if (c.before) {
            c.before(game);
        }
        openShop(game, c.cursor);
        game.coins = c.coins;
        screens::silence(); // the cases follow each other faster than the sounds end
        const int rings = screens::startsDuring(game.samples[Sound::PURCHASE], [&] {
            for (int i = 0; i < c.confirms; ++i) {
                screens::press(game, ALLEGRO_KEY_ENTER);
            }
        });
        EXPECT_EQ(game.coins, c.coinsAfter) << c.name;
        // Compares whether the sound started at all, not how often, since a case may hold several
        // payments, or a payment followed by a refusal.
        EXPECT_EQ(rings > 0, c.coinsAfter < c.coins) << c.name << ": the till rings on every payment only";
        EXPECT_EQ(game.shopScreen.getMessage(), c.message) << c.name;
        EXPECT_EQ(game.state, GameState::STATE_SHOP) << c.name;
        if (c.check) {
            c.check(game, c.name);
        }
    }
}

// A shield struck down collapses and switches its recharge off. The shop repairs it all the
// same, and the repaired shield holds what the repair gave it: nothing recharges it until
// SHIELDS is bought again.
TEST(ShopPurchase, CollapsedShieldIsRepairedAndRechargesNoMore) {
    TestGame& game = TestGame::get();
    stock(game, {});
    Player* player = game.player;
    player->activateShield(true);
    // The recharge is switched on before the hit, so that its absence at the end can be put down
    // to the collapse.
    player->setShieldEnableRecharge(true);
    player->setShieldRechargeStep(2); // a point every other frame, were it on
    Bullet* bullet = player->getCannon(0)->getBulletsP()[0];
    // More than the 200 points a new shield holds, so a single hit is enough to bring it down.
    bullet->setDamage(1000);
    player->getShield()->hit(bullet);
    // The collapse is carried out by the shield's own frames after the hit. The loop ends as soon
    // as the shield is off, and the limit of 70 keeps a shield that never collapses from hanging
    // the test.
    for (int frame = 0; frame < 70 && player->isShieldEnable(); ++frame) {
        player->getShield()->run();
    }
    // Fatal, because the rest means nothing without a collapse. The shield is now disabled like
    // one that was never bought, for which the shop refuses a repair; being down is what sets it
    // apart.
    ASSERT_TRUE(player->getShieldDown());
    ASSERT_FALSE(player->isShieldEnable());

    openShop(game, 14);
    game.coins = 1000;
    screens::press(game, ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.coins, 0) << "the repair is paid";
    EXPECT_EQ(game.shopScreen.getMessage(), EARLIER) << "no refusal";
    EXPECT_TRUE(player->isShieldEnable());
    // The collapsed shield was at 0, so one repair of 80 points gives exactly 80.
    EXPECT_EQ(player->getShieldHealth(), 80);
    // At a point every other frame, a working recharge would add about 50 points in this time, so
    // an unchanged 80 shows that it is off.
    for (int frame = 0; frame < 100; ++frame) {
        player->getShield()->run();
    }
    EXPECT_EQ(player->getShieldHealth(), 80) << "a collapse ends the recharge";
    stock(game, {});
}

// The price line of an item cell, read from the shop's picture: the price while a purchase is
// left (clicks up to the maximum), in white when the coins reach it, and "  ALL SOLD!" in grey
// only once the clicks exceed it.
TEST(ShopPicture, PriceLineTurnsToSoldOutOnlyPastTheMaximumClicks) {
    TestGame& game = TestGame::get();
    constexpr int RADAR = 0; // item 0, cell 7: column 3 of the second row
    const int cellX = ShopLayout::cellX(Catalogue::WEAPONS + RADAR);
    const int lineY = ShopLayout::cellY(Catalogue::WEAPONS + RADAR) + ShopLayout::PRICE_Y;
    const int lineHeight = game.menuFont->getLineHeight();
    Item* radar = item(game, RADAR);
    constexpr int SOLD_OUT_GREY[3] = {150, 140, 130};
    // Builds the picture to compare with: the shop's background first, then the text over it at
    // the place, in the font and in the colour the shop should use. Drawing the text first would
    // hide it under the background.
    auto expected = [&](const std::string& text, bool grey) {
        return drawnRegion(game, cellX, lineY, ShopLayout::CELL_WIDTH, lineHeight, [&] {
            game.shopBitmap->draw();
            if (grey) {
                Screen::print(game.menuFont, cellX + ShopLayout::TEXT_X, lineY, text, SOLD_OUT_GREY[0],
                              SOLD_OUT_GREY[1], SOLD_OUT_GREY[2]);
            } else {
                Screen::print(game.menuFont, cellX + ShopLayout::TEXT_X, lineY, text);
            }
        });
    };
    const struct {
        const char* name;
        int clicksPastMaximum;
        bool soldOut;
    } cases[] = {
        {"clicks at the maximum", 0, false},
        {"one click past it", 1, true},
    };
    for (const auto& c : cases) {
        stock(game, {});
        // The cursor stands on cell 0, away from the radar's cell, whose pixels are compared.
        openShop(game, 0);
        // Plenty for the price, which is therefore drawn in white and not in the colour for too
        // few coins.
        game.coins = 1000000;
        radar->setClicks(radar->getMaxClicks() + c.clicksPastMaximum);
        const std::string price = "  BUY FOR " + std::to_string(radar->getCost());
        const std::string line = c.soldOut ? "  ALL SOLD!" : price;
        // Runs a real frame of the shop on the canvas and keeps just the strip with the price
        // line.
        const ImageFixture::Pixels shown =
            drawnRegion(game, cellX, lineY, ShopLayout::CELL_WIDTH, lineHeight, [&] { game.runState(); });
        EXPECT_EQ(shown.rgba, expected(line, c.soldOut).rgba) << c.name << ": " << line;
        // The strip must also differ from the other wording in the other colour. Without this, a
        // strip cut from a place where no text appears could match both pictures and prove
        // nothing.
        EXPECT_NE(shown.rgba, expected(c.soldOut ? price : "  ALL SOLD!", !c.soldOut).rgba) << c.name;
    }
    stock(game, {});
}

TEST(ShopInventory, MountsSwapsAndSells) {
    const struct {
        const char* name;
        std::vector<int> stored;
        // (cursor - 17) / 3 is the entry and the remainder its choice. For 21 that is entry 1 and
        // choice 1, mounting on the second cannon; for 22 it is entry 1 and choice 2, selling.
        int cursor;
        // A mounted weapon leaves its slot, the later ones move up, and the weapon it replaces
        // goes to the end: mounting 2 out of {2, 3} in place of weapon 0 leaves {3, 0}.
        std::vector<int> storedAfter;
        int cannon0;
        // -1 is an empty cannon. A new base has weapon 0 on the first cannon and nothing on the
        // second, so mounting on the second puts nothing back into the inventory.
        int cannon1;
        int coinsGained;
    } cases[] = {
        {"mount on the empty cannon 2", {1}, 18, {}, 0, 1, 0},
        {"mount on the armed cannon 1 swaps to the end", {2, 3}, 17, {3, 0}, 2, -1, 0},
        {"mount the second entry", {2, 3}, 21, {2}, 0, 3, 0},
        {"sell the only weapon", {6}, 19, {}, 0, -1, 2400},
        {"sell from the middle", {1, 2, 3}, 22, {1, 3}, 0, -1, 1200},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        game.player->reset();
        for (int weapon : c.stored) {
            game.player->addToInventory(weapon);
        }
        openShop(game, c.cursor);
        // Not zero, so that a sale which replaced the coins instead of adding to them would show.
        game.coins = 100;
        screens::press(game, ALLEGRO_KEY_ENTER);
        EXPECT_EQ(inventory(game), c.storedAfter) << c.name;
        EXPECT_EQ(game.player->getCurrentWeapon(0), c.cannon0) << c.name;
        EXPECT_EQ(game.player->getCurrentWeapon(1), c.cannon1) << c.name;
        EXPECT_EQ(game.coins, 100 + c.coinsGained) << c.name;
        // The cursor returns to 17 after each mount or sale, whichever entry was used. That is the
        // first choice while weapons remain and the exit once none do.
        EXPECT_EQ(game.shopScreen.getCursor(), FIRST_CHOICE) << c.name;
    }
    // After the only weapon was sold, the cursor stands on the exit.
    game.player->reset();
    game.player->addToInventory(6);
    openShop(game, 19);
    screens::press(game, ALLEGRO_KEY_ENTER);
    // The first press sold the weapon and turned place 17 into the exit, so this one leaves the
    // shop.
    screens::press(game, ALLEGRO_KEY_ENTER);
    EXPECT_EQ(game.state, GameState::STATE_START_WAVE);
}

TEST(ShopExit, LeadsToTheNextWaveOrStage) {
    const struct {
        const char* name;
        int wave;
        GameState state;
    } cases[] = {
        {"a stage's next wave", 4, GameState::STATE_START_WAVE},
        {"the first wave of a new stage", 0, GameState::STATE_START_STAGE},
    };
    TestGame& game = TestGame::get();
    for (const auto& c : cases) {
        stock(game, {1});
        // With one weapon stored the exit is at 17 + 3 = 20.
        openShop(game, 20);
        // Set after openShop, which puts the wave to 4.
        game.currentWave = c.wave;
        // Stopped here so that finding it started afterwards shows that leaving the shop did it.
        game.timer->stop();
        // Space confirms just as enter does in the other tests.
        screens::press(game, ALLEGRO_KEY_SPACE);
        EXPECT_EQ(game.state, c.state) << c.name;
        // The next visit to the shop begins at the first cell again.
        EXPECT_EQ(game.shopScreen.getCursor(), 0) << c.name;
        EXPECT_TRUE(game.timer->isStarted()) << c.name;
    }
}

TEST(ShopMessage, GreetsUnlessAMessageIsShownForThreeSeconds) {
    TestGame& game = TestGame::get();
    stock(game, {});
    openShop(game, 2);
    // A stopped timer means that the message has had its time, so the next step brings the
    // greeting.
    game.timer->stop();
    game.step();
    EXPECT_EQ(game.shopScreen.getMessage(), WELCOME);

    game.coins = 0;
    screens::press(game, ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.shopScreen.getMessage(), QV::errNoCoins());
    // The refusal starts the timer again. At 60 ticks a second the three seconds are 180 ticks.
    screens::expectActsAfterTicks(game, 180, [&] { return !game.timer->isStarted(); });
    EXPECT_EQ(game.shopScreen.getMessage(), QV::errNoCoins()) << "shown to the end of its time";
    // The frame in which the time runs out still shows the refusal; the greeting comes one step
    // later.
    game.step();
    EXPECT_EQ(game.shopScreen.getMessage(), WELCOME);
}

// The panel's read-outs in their forms, the hull bar as drawn, and the radar.
#include "ScreenSteps.h"
#include "TestGame.h"

#include "QV_Display.h"
#include "QV_Font.h"
#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/Shield.h"
#include "enemies/RaiderPools.h"
#include "game/Osd.h"
#include "pack/Catalogue.h"
#include "pack/PanelLayout.h"
#include "pack/ScreenLayout.h"
#include "player/Item.h"
#include "player/Player.h"
#include "world/Stage.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <string>

namespace {
constexpr int PANEL_Y = ScreenLayout::PANEL_TOP;
constexpr int TOP = PanelLayout::TEXT_TOP;
constexpr int READOUT_TOP = TOP - PanelLayout::READOUT_RAISE; // the cannons' rotation and sight
// The radar box on the screen.
constexpr int RADAR_LEFT = PanelLayout::RADAR_LEFT;
constexpr int RADAR_TOP = PANEL_Y + PanelLayout::RADAR_TOP;
constexpr int RADAR_RIGHT = RADAR_LEFT + PanelLayout::RADAR_WIDTH;
constexpr int RADAR_BOTTOM = RADAR_TOP + PanelLayout::RADAR_HEIGHT;

class Panel : public testing::Test {
  protected:
    void SetUp() override {
        game.state = GameState::STATE_START;
        game.step(); // a new game: the base as it starts
        game.state = GameState::STATE_NONE;
        lh = game.osd->getFont()->getLineHeight() + PanelLayout::ROW_GAP;
    }

    // The text drawn at (x, y) of the panel, or "" when none is.
    std::string textAt(int x, int y) {
        const int count = game.osd->layoutTexts();
        for (int i = 0; i < count; ++i) {
            const Osd::Line& line = game.osd->getLine(i);
            if (line.x == x && line.y == PANEL_Y + y) {
                return line.text;
            }
        }
        return "";
    }

    TestGame& game = TestGame::get();
    Player* player = TestGame::get().player;
    int lh = 0;
};

// Draws the radar alone into a picture of the screen's size and reads pixels back.
class RadarPicture {
  public:
    explicit RadarPicture(TestGame& game) {
        picture = al_create_bitmap(1024, 768);
        al_set_target_bitmap(picture);
        al_clear_to_color(al_map_rgb(255, 0, 255));
        game.osd->drawRadar();
        al_set_target_backbuffer(game.getDisplay()->getDisplay());
    }
    ~RadarPicture() { al_destroy_bitmap(picture); }
    std::string colourAt(int x, int y) {
        unsigned char r = 0, g = 0, b = 0;
        al_unmap_rgb(al_get_pixel(picture, x, y), &r, &g, &b);
        return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
    }
    // Software rendering may light a point a pixel off; look around it.
    bool whiteNear(int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (colourAt(x + dx, y + dy) == "255,255,255") {
                    return true;
                }
            }
        }
        return false;
    }

  private:
    ALLEGRO_BITMAP* picture;
};
// The length in pixels of the hull bar as the panel draws it: its fill colour, exactly, along
// the middle of the bar's row (the shield bar, of the same colour, is off).
int hullBarLength(TestGame& game) {
    constexpr int HULL_BAR_MIDDLE = 36; // pixels below the panel's top
    ALLEGRO_BITMAP* picture = al_create_bitmap(1024, 768);
    al_set_target_bitmap(picture);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    game.osd->draw();
    al_set_target_backbuffer(game.getDisplay()->getDisplay());
    int length = 0;
    for (int x = 0; x < 1024; ++x) {
        unsigned char r = 0, g = 0, b = 0;
        al_unmap_rgb(al_get_pixel(picture, x, PANEL_Y + HULL_BAR_MIDDLE), &r, &g, &b);
        length += r == 0 && g == 200 && b == 0 ? 1 : 0;
    }
    al_destroy_bitmap(picture);
    return length;
}
} // namespace

// The hull bar measures the health against the hull's maximum, which a HULL purchase raises:
// a repaired, stronger hull fills the bar exactly, and half its health fills half.
TEST_F(Panel, HullBarIsDrawnAgainstTheHullsMaximum) {
    ASSERT_FALSE(player->isShieldEnable());
    const int full = hullBarLength(game);
    ASSERT_GT(full, 0);
    player->setHealth(250);
    EXPECT_EQ(hullBarLength(game), full / 2) << "250 of 500";

    game.state = GameState::STATE_SHOP;
    game.shopScreen.setCursor(9); // HULL
    game.coins = player->getItemsP()[2]->getCost();
    screens::press(game, ALLEGRO_KEY_ENTER);
    game.state = GameState::STATE_NONE;
    ASSERT_EQ(player->getMaxHealth(), 550);
    ASSERT_EQ(player->getHealth(), 550);
    EXPECT_EQ(hullBarLength(game), full) << "550 of 550";
    player->setHealth(275);
    EXPECT_EQ(hullBarLength(game), full / 2) << "275 of 550";
    player->reset();
}

TEST_F(Panel, StartingBaseReadsItsFigures) {
    EXPECT_EQ(textAt(PanelLayout::COL_SCORE, TOP), "SCORE 0");
    EXPECT_EQ(textAt(PanelLayout::COL_CANNON1, TOP), "1. BASIC CANNON");
    EXPECT_EQ(textAt(PanelLayout::COL_CANNON2, TOP), "2. NO CANNON");
    EXPECT_EQ(textAt(PanelLayout::COL_ROTATION2, lh + READOUT_TOP), "")
        << "no rotation read-out for an empty slot";
    EXPECT_EQ(textAt(PanelLayout::COL_TARGETTING2, lh + READOUT_TOP), "");
    EXPECT_EQ(textAt(PanelLayout::COL_COINS, lh + TOP), "500/500");
    EXPECT_EQ(textAt(PanelLayout::COL_RATE, 3 * lh + TOP), "13/SEC") << "18 - decay step 5";
    EXPECT_EQ(textAt(PanelLayout::COL_LAUNCHER, 3 * lh + TOP), "---") << "no launcher";
    EXPECT_EQ(textAt(PanelLayout::COL_SCANNERS, TOP), "---") << "no radar";
    EXPECT_EQ(textAt(PanelLayout::COL_SCANNERS, 2 * lh + TOP), "OFF");
}

TEST_F(Panel, CannonReadOutsFollowItsSettings) {
    player->getCannon(0)->setRotationSpeed(0.4f);
    EXPECT_EQ(textAt(PanelLayout::COL_ROTATION1, lh + READOUT_TOP), "*52");
    EXPECT_EQ(textAt(PanelLayout::COL_TARGETTING1, lh + READOUT_TOP), "---");
    player->getCannon(0)->setEnableTargetting(true);
    player->getCannon(0)->incTargettingRange();
    EXPECT_EQ(textAt(PanelLayout::COL_TARGETTING1, lh + READOUT_TOP), "*1.5");
    player->changeWeapon(Catalogue::NO_WEAPON, 0);
    EXPECT_EQ(textAt(PanelLayout::COL_CANNON1, TOP), "1. NO CANNON");
    EXPECT_EQ(textAt(PanelLayout::COL_ROTATION1, lh + READOUT_TOP), "");
    EXPECT_EQ(textAt(PanelLayout::COL_TARGETTING1, lh + READOUT_TOP), "");
}

TEST_F(Panel, ShieldLineHasThreeForms) {
    const int row = 2 * lh + TOP;
    EXPECT_EQ(textAt(PanelLayout::COL_SHIELD, row), "---/---");
    EXPECT_EQ(textAt(PanelLayout::COL_RATE, row), "-/MIN");

    player->activateShield(true);
    player->setShieldRechargeStep(60 * 60 / 2);
    EXPECT_EQ(textAt(PanelLayout::COL_SHIELD, row), "200/200");
    EXPECT_EQ(textAt(PanelLayout::COL_RATE, row), "2/MIN");

    Bullet* bullet = player->getCannon(0)->getBulletsP()[0];
    bullet->setDamage(1000);
    player->getShield()->hit(bullet);
    for (int frame = 0; frame < 63; ++frame) {
        player->getShield()->run();
    }
    ASSERT_TRUE(player->getShieldDown());
    EXPECT_EQ(textAt(PanelLayout::COL_SHIELD, row), "0/200");
    EXPECT_EQ(textAt(PanelLayout::COL_RATE + 1, row), "0/MIN") << "one pixel further right";
    EXPECT_EQ(textAt(PanelLayout::COL_RATE, row), "");
}

TEST_F(Panel, RadarWithoutInstallationIsADarkBoxWithItsMark) {
    RadarPicture radar(game);
    EXPECT_EQ(radar.colourAt(RADAR_LEFT + 70, RADAR_TOP + 43), "6,6,6");
    EXPECT_EQ(radar.colourAt(RADAR_LEFT + 5, RADAR_TOP + 23), "160,160,160") << "the mark's stroke";
    EXPECT_EQ(radar.colourAt(RADAR_LEFT - 1, RADAR_TOP + 43), "255,0,255") << "nothing outside the box";
}

TEST_F(Panel, RadarShowsCraftUpToTheBoxEdgesIncluded) {
    player->setRadarEnable(true);
    Enemy* craft = game.raiders.pool(StageFiles::HUNTERS)[0];
    craft->restart(true);
    Stage* stage = game.stages[game.currentStage];
    craft->setX(static_cast<float>(stage->getMapWidth(1)));  // the box's right edge
    craft->setY(static_cast<float>(stage->getMapHeight(1))); // its bottom edge
    {
        RadarPicture radar(game);
        EXPECT_TRUE(radar.whiteNear(RADAR_RIGHT, RADAR_BOTTOM));
    }
    craft->setX(-200); // still coming in from the left: off the radar
    {
        RadarPicture radar(game);
        EXPECT_FALSE(radar.whiteNear(RADAR_LEFT, RADAR_BOTTOM));
    }
    craft->restart(false);
}

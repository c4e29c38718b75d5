// The armed object: its parts run, reset and scroll together; hull hits; the status bars.
#include "CombatFixture.h"

#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/Object.h"
#include "combat/Shield.h"
#include "pack/Catalogue.h"

#include "QV_Light.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// A craft as an enemy's reset leaves it: one cannon, three generators, enabled, at (300, 200).
std::unique_ptr<Object> enabledCraft(int health) {
    QV_Sprite* sheet = CombatFixture::sheet();
    // One sheet serves for all five sprite arguments, so every part has the same small frames and
    // the pixel positions below can be worked out by hand.
    auto craft = std::make_unique<Object>("", CombatFixture::display(), sheet, sheet, sheet, sheet, sheet, 1,
                                          3, QV_Sprite::HitMode::HIT_ROTATED);
    // A disabled craft neither runs its parts nor draws its bars, so the tests would see nothing
    // without this.
    craft->setEnable(true);
    craft->setHealth(health);
    craft->setX(300);
    craft->setY(200);
    return craft;
}

std::unique_ptr<Bullet> bulletOf(int damage) {
    // The bullet is never fired: a hit on the hull needs only its damage. The caller owns it and
    // lends a raw pointer for the call.
    auto bullet = std::make_unique<Bullet>("", CombatFixture::display(), CombatFixture::sheet());
    bullet->setDamage(damage);
    return bullet;
}

// The box starts inside out, so the first pixel sets all four edges. Edges are inclusive, which
// makes a width right - left + 1. With no pixels it stays inside out and the expectations on it
// fail.
struct Box {
    int left = 100000;
    int top = 100000;
    int right = -1;
    int bottom = -1;
};

Box boundsOf(const std::vector<CombatFixture::Pixel>& lit) {
    Box box;
    for (const auto& p : lit) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}
} // namespace

TEST(ObjectHit, TakesTheDamageFromTheHullButNeverBelowZero) {
    const struct {
        const char* name;
        int health;
        int damage;
        // The health expected after the hit: 20 - 6 = 14, while 20 - 35 stops at 0 instead of
        // reaching -15.
        int left;
    } cases[] = {
        {"less than the health", 20, 6, 14},
        {"exactly the health", 20, 20, 0},
        {"more than the health", 20, 35, 0},
    };
    for (const auto& c : cases) {
        auto craft = enabledCraft(c.health);
        auto bullet = bulletOf(c.damage);
        craft->hit(bullet.get());
        EXPECT_EQ(craft->getHealth(), c.left) << c.name;
    }
}

TEST(ObjectRun, ADisabledCraftFreezesItsBullets) {
    auto craft = enabledCraft(10);
    Cannon* cannon = craft->getCannon(0);
    cannon->setWeapon(Catalogue::UNLISTED_WEAPON);
    // The cannon is placed on the craft and aimed along +x, so the bullet starts at x 300 and any
    // larger x is movement.
    cannon->setX(300);
    cannon->setY(200);
    cannon->setAngle(0);
    cannon->setPower(4);
    cannon->shoot();
    Bullet* bullet = cannon->getBulletsP()[0];
    craft->run();
    const float moved = bullet->getX();
    EXPECT_GT(moved, 300);
    craft->setEnable(false);
    for (int i = 0; i < 10; ++i) {
        craft->run();
    }
    EXPECT_EQ(bullet->getX(), moved);
    // A single enabled run came before the freeze; the ten disabled ones must not use up any more
    // of the bullet's life.
    EXPECT_EQ(bullet->getLife(), 99) << "the flight time stands still too";
    craft->setEnable(true);
    // The same bullet flies on from where it stopped, so disabling suspends the shot and does not
    // end it.
    craft->run();
    EXPECT_GT(bullet->getX(), moved);
}

TEST(ObjectRun, RunsTheShieldWithTheCraft) {
    auto craft = enabledCraft(10);
    Shield* shield = craft->getShield();
    shield->setHealth(4);
    shield->setEnable(true);
    auto bullet = bulletOf(1);
    shield->hit(bullet.get());
    craft->run();
    // The hit alone leaves the shield in SHIELD_HIT, and only a run of the shield moves it on to
    // FADE_OUT. Seeing that state after a run of the craft shows that the craft passed the run on.
    EXPECT_EQ(shield->getAction(), Shield::Action::FADE_OUT);
    EXPECT_EQ(craft->getShieldHealth(), 3);
}

TEST(ObjectReset, LeavesTheCraftDisabledEmptyAndItsPartsResetButTheLightFlashing) {
    auto craft = enabledCraft(10);
    Cannon* cannon = craft->getCannon(0);
    cannon->setWeapon(Catalogue::UNLISTED_WEAPON);
    // The cannon, a bullet and the shield are all put into use first, so that each value expected
    // after the reset differs from the one before it.
    cannon->shoot();
    craft->getShield()->setHealth(4);
    craft->getShield()->setEnable(true);
    ASSERT_EQ(craft->getTotalCannons(), 1);
    // Slot 0 of the bullet pool is read further down, which needs a cannon with bullets behind it.
    ASSERT_EQ(craft->getTotalBullets(0), Object::BULLETS_PER_CANNON);

    craft->reset();
    EXPECT_FALSE(craft->getEnable());
    EXPECT_EQ(craft->getHealth(), 0);
    EXPECT_EQ(craft->getCenterX(), CombatFixture::SIZE / 2);
    EXPECT_EQ(craft->getCenterY(), CombatFixture::SIZE / 2);
    EXPECT_EQ(cannon->getWeapon(), Cannon::NO_WEAPON);
    EXPECT_EQ(cannon->getBulletsP()[0]->getAction(), Bullet::Action::NONE);
    EXPECT_EQ(craft->getShieldHealth(), 0);
    EXPECT_FALSE(craft->getShield()->getEnable());
}

// The light is protected, as every part a derived craft uses; a derived view reaches it.
class FlashingCraft : public Object {
  public:
    using Object::Object;
    QV_Light* light() { return lights[0]; }
};

TEST(ObjectReset, DoesNotStopAFlashInProgress) {
    QV_Sprite* sheet = CombatFixture::sheet();
    FlashingCraft craft("", CombatFixture::display(), sheet, sheet, sheet, sheet, sheet, 1, 3,
                        QV_Sprite::HitMode::HIT_ROTATED);
    craft.light()->startFlash();
    craft.setEnable(true);
    craft.run();
    // The value after one run of fading is kept for comparison. Had the reset started the flash
    // over, the run after it would end at this same value again and not 5 below it.
    const int alpha = craft.light()->getAlpha();
    craft.reset();
    EXPECT_EQ(craft.light()->getAction(), QV_Light::Action::LIGHT_FLASH);
    // The reset disabled the craft, and a disabled craft would not run its light.
    craft.setEnable(true);
    craft.run();
    EXPECT_EQ(craft.light()->getAlpha(), alpha - 5) << "the flash goes on fading";
}

TEST(ObjectBars, OnePixelPerPointOverTheImageBoxRelativeToTheScroll) {
    float scrollX = 100;
    float scrollY = 50;
    auto craft = enabledCraft(60);
    craft->setScrollXYP(&scrollX, &scrollY);
    craft->getShield()->setHealth(25);
    EXPECT_EQ(craft->getScrollX(), 100);
    EXPECT_EQ(craft->getScrollY(), 50);
    // The image box's top-left corner on screen: (300 - 100 - 4, 200 - 50 - 4).
    const struct {
        const char* name;
        // A pointer to the drawing method lets both bars share one set of expectations.
        void (Object::*bar)();
        int width;
        int top;
    } cases[] = {
        {"health bar", &Object::drawHealthbar, 60, 146 - 6},
        {"shields bar", &Object::drawShieldsbar, 25, 146 - 12},
    };
    for (const auto& c : cases) {
        // The raw pointer is needed because unique_ptr offers no ->* operator.
        const auto lit = CombatFixture::litPixels([&] { (craft.get()->*c.bar)(); });
        const Box box = boundsOf(lit);
        EXPECT_EQ(box.left, 196) << c.name;
        EXPECT_EQ(box.right - box.left + 1, c.width) << c.name;
        EXPECT_EQ(box.top, c.top) << c.name;
        EXPECT_EQ(box.bottom - box.top + 1, 4) << c.name;
        // The box alone would also fit an outline; the pixel count, 60 x 4 = 240 for the health
        // bar, requires a solid one.
        EXPECT_EQ(lit.size(), static_cast<size_t>(c.width * 4)) << c.name;
    }
    // Both health values are still above zero, so it is the disabled craft that hides the bars.
    craft->setEnable(false);
    EXPECT_TRUE(CombatFixture::litPixels([&] { craft->drawHealthbar(); }).empty());
    EXPECT_TRUE(CombatFixture::litPixels([&] { craft->drawShieldsbar(); }).empty());
}

TEST(ObjectScroll, ReachesTheCannonItsBulletsAndTheShield) {
    float scrollX = 100;
    float scrollY = 50;
    auto craft = enabledCraft(10);
    craft->setScrollXYP(&scrollX, &scrollY);
    Cannon* cannon = craft->getCannon(0);
    cannon->setWeapon(Catalogue::UNLISTED_WEAPON);
    // Blank frames for the cannon and its hull leave the bullet's single dot as the only thing its
    // draw call lights.
    cannon->setCurrentFrame(CombatFixture::EMPTY);
    cannon->setHullFrame(CombatFixture::EMPTY);
    cannon->setBulletFrame(CombatFixture::DOT);
    cannon->setX(300);
    cannon->setY(200);
    cannon->shoot();
    const auto bullets = CombatFixture::litPixels([&] { cannon->draw(); });
    ASSERT_EQ(bullets.size(), 1u);
    // No run separates the shot from the drawing, so the bullet is still at (300, 200), less the
    // scroll of (100, 50).
    EXPECT_EQ(bullets[0], (CombatFixture::Pixel{200, 150}));

    Shield* shield = craft->getShield();
    shield->setEnable(true);
    shield->setX(320);
    shield->setY(210);
    // The run selects the idle frame before the shield is drawn. Its place on screen is (320 -
    // 100, 210 - 50).
    shield->run();
    const auto idleShield = CombatFixture::litPixels([&] { shield->draw(); });
    ASSERT_EQ(idleShield.size(), 1u) << "the idle frame's one pixel, on the pivot";
    EXPECT_EQ(idleShield[0], (CombatFixture::Pixel{220, 160}));
}

/*
 * Steps a shield through the states held in action: hit() takes off points and records a hit or a
 * collapse, run() carries the effect on frame by frame until it is back at NONE, and draw() adds a
 * second layer while one lasts. reset() clears the points and their ceiling, so the owner sets its
 * values after it.
 */
#include "combat/Shield.h"

#include "combat/Bullet.h"

#include "QV_Display.h"
#include "QV_Util.h"

#include <cmath>
Shield::Shield(const std::string& name, QV_Display* displayP, QV_Sprite* templateSprite,
               HitMode shieldHitMode)
    : QV_Sprite(name, displayP, 0, 0, templateSprite, shieldHitMode), action(Action::NONE) {
    requireFrames(FRAME_FLASH + 1); // the highest of the three frames a shield shows
    reset();
}

void Shield::hit(Bullet* bullet) {
    action = Action::SHIELD_HIT;
    health -= bullet->getDamage();
    angle = QV_Util::degrees(std::atan2(bullet->getY() - y, bullet->getX() - x));
    if (health <= 0) {
        health = 0;
        alpha = COLLAPSE_ALPHA;
        currentFrame = FRAME_GLOW;
        action = Action::SHIELD_COLLAPSE;
        rechargeEnable = false;
    }
}

void Shield::run() {
    if (!enable) {
        return;
    }
    QV_Sprite::run();
    if (action == Action::NONE) {
        currentFrame = FRAME_IDLE;
    }
    if (action == Action::SHIELD_HIT) {
        currentFrame = FRAME_FLASH;
        alpha = FLASH_ALPHA;
        action = Action::FADE_OUT;
    }
    if (action == Action::FADE_OUT) {
        fadeFlash();
    }
    if (action == Action::SHIELD_COLLAPSE) {
        collapse();
    }
    recharge();
}

void Shield::fadeFlash() {
    // The steps must land on 0 exactly, as 250 less 25 times 10 does. A start of 255 would reach
    // 5, wrap to 251 and never meet 0.
    alpha = static_cast<uint8_t>(alpha - FLASH_FADE);
    if (alpha == 0) {
        action = Action::NONE;
    }
}

void Shield::collapse() {
    // From 1 the scale crosses zero on the 56th step (56 * 0.018 = 1.008) and ends near -0.134, so
    // it is put back to 1 below for the next use.
    scaleX -= COLLAPSE_SHRINK;
    scaleY -= COLLAPSE_SHRINK;
    alpha = static_cast<uint8_t>(alpha - COLLAPSE_FADE);
    if (alpha == 0) {
        enable = false;
        down = true;
        action = Action::NONE;
        scaleX = 1.0f;
        scaleY = 1.0f;
    }
}

void Shield::recharge() {
    if (!rechargeEnable || health <= 0) {
        return;
    }
    if (rechargeCount > rechargeStep) {
        rechargeCount = rechargeStep;
    }
    rechargeCount -= 1;
    if (rechargeCount == 0) {
        rechargeCount = rechargeStep;
        health += 1;
    }
    // At full health the countdown still runs and its point is cut off here, so the first point
    // after a hit can come in less than a full step. The ceiling must be set before the recharge
    // is turned on: at 0 it would empty the shield.
    if (health > maxHealth) {
        health = maxHealth;
    }
}

void Shield::draw() {
    QV_Sprite::draw();
    // The glow goes over the frame just drawn. Leaving FRAME_FLASH selected matters: a fade or
    // collapse does not choose the frame again in run(), so the next draw starts from it.
    if (action == Action::FADE_OUT || action == Action::SHIELD_COLLAPSE) {
        currentFrame = FRAME_GLOW;
        QV_Sprite::draw();
        currentFrame = FRAME_FLASH;
    }
}

void Shield::reset() {
    QV_Sprite::reset();
    action = Action::NONE;
    centerX = static_cast<float>(width / 2);
    centerY = static_cast<float>(height / 2);
    maxHealth = 0;
    health = 0;
    enable = false;
    down = false;
    currentFrame = FRAME_IDLE;
    rechargeStep = display->getMaxFPS() * RECHARGE_SECONDS;
    rechargeCount = rechargeStep;
    rechargeEnable = false;
}

void Shield::settle() {
    // Tested before action is cleared: a collapse cut short has to end off and down, as collapse()
    // would leave it. Health is not touched, so remaining points carry over.
    if (action == Action::SHIELD_COLLAPSE) {
        enable = false;
        down = true;
    }
    action = Action::NONE;
    alpha = 255;
    angle = 0;
    scaleX = 1.0f;
    scaleY = 1.0f;
    currentFrame = FRAME_IDLE;
}

void Shield::setScrollXYP(float* sx, float* sy) {
    setScrollXP(sx);
    setScrollYP(sy);
}

int Shield::getHealth() const {
    return health;
}
void Shield::setHealth(int value) {
    health = value;
}
int Shield::getMaxHealth() const {
    return maxHealth;
}
void Shield::setMaxHealth(int value) {
    maxHealth = value;
}
int Shield::getRechargeStep() const {
    return rechargeStep;
}
void Shield::setRechargeStep(int value) {
    rechargeStep = value;
}
void Shield::setRechargeEnable(bool on) {
    rechargeEnable = on;
}
bool Shield::isRechargeEnable() const {
    return rechargeEnable;
}
int Shield::getRechargeCount() const {
    return rechargeCount;
}
void Shield::setRechargeCount(int count) {
    rechargeCount = count;
}
bool Shield::getDown() const {
    return down;
}
void Shield::setDown(bool collapsed) {
    down = collapsed;
}

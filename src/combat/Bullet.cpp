/*
 * Carries one pooled shot from launch through flight and fade back to idle. A launch sets its
 * motion, opacity and life, and later runs use these up. `action` decides whether it can be
 * launched, run or drawn. A launch raises the pool's busy end, but going idle leaves it for the
 * pool's owner to lower.
 */
#include "combat/Bullet.h"

#include "QV_Util.h"

#include <cmath>
Bullet::Bullet(const std::string& name, QV_Display* displayP, QV_Sprite* templateSprite)
    : QV_Sprite(name, displayP, 0, 0, templateSprite, QV_Sprite::HitMode::HIT_BOX), action(Action::NONE),
      damage(0), poolBusyEndP(nullptr), poolIndex(0) {
    reset();
}

void Bullet::shoot(float fromX, float fromY, float heading, float speed, int flightTime, float fx, float fy,
                   float ax, float ay, float gx, float gy) {
    if (action != Action::NONE) {
        return;
    }
    x = fromX;
    y = fromY;
    // Each axis draws its own spread, so a shot's speed varies slightly along with its direction.
    const int spreadX = QV_Util::random(2 * SPREAD_DEGREES) - SPREAD_DEGREES;
    speedX = std::cos(QV_Util::radians(heading + static_cast<float>(spreadX))) * speed;
    const int spreadY = QV_Util::random(2 * SPREAD_DEGREES) - SPREAD_DEGREES;
    // Heading 270 has a sine of -1, which makes speedY positive: upward.
    speedY = -speed * std::sin(QV_Util::radians(heading + static_cast<float>(spreadY)));
    frictionX = fx;
    frictionY = fy;
    gravityX = gx;
    gravityY = gy;
    accelerationX = ax;
    accelerationY = ay;
    angle = heading;
    alpha = LAUNCH_ALPHA;
    life = flightTime;
    action = Action::BULLET_FLYING;
    // With an end of 3, index 5 raises it to 6, while index 1 leaves it alone.
    if (poolBusyEndP != nullptr && *poolBusyEndP <= poolIndex) {
        *poolBusyEndP = poolIndex + 1;
    }
}

void Bullet::run() {
    if (action == Action::NONE) {
        return;
    }
    QV_Sprite::run();
    if (action == Action::BULLET_FLYING) {
        life -= 1;
        if (life <= 0) {
            action = Action::FADE_OUT;
        }
    }
    // Not an else: the run that ends the flight also takes the first fade step, from 200 to 190.
    if (action == Action::FADE_OUT) {
        alpha = static_cast<uint8_t>(alpha - FADE_STEP);
        // Hit exactly because LAUNCH_ALPHA is a multiple of FADE_STEP; otherwise the unsigned
        // value could wrap past 0 and leave the bullet busy.
        if (alpha == 0) {
            action = Action::NONE;
        }
    }
}

void Bullet::draw() {
    if (action != Action::NONE) {
        QV_Sprite::draw();
    }
}

void Bullet::hit() {
    action = Action::NONE;
}

void Bullet::reset() {
    QV_Sprite::reset();
    action = Action::NONE;
    damage = 0;
    centerX = static_cast<float>(width / 2);
    centerY = static_cast<float>(height / 2);
}

int Bullet::getDamage() const {
    return damage;
}
void Bullet::setDamage(int value) {
    damage = value;
}
void Bullet::setPoolP(int* busyEndP, int index) {
    poolBusyEndP = busyEndP;
    poolIndex = index;
}

/*
 * Flies a shot in two stages, a climb and then homing, by changing only its accelerations; the
 * sprite's motion turns these into movement on the next run. The target is read afresh through two
 * pointers on each homing run, so the missile follows a moving craft, and the pointers must stay
 * valid while it flies.
 */
#include "combat/Missile.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <cmath>
Missile::Missile(const std::string& name, QV_Display* displayP, QV_Sprite* templateSprite)
    : Bullet(name, displayP, templateSprite), targetXP(nullptr), targetYP(nullptr), speedLimit(SPEED_LIMIT) {
    reset();
}

void Missile::shoot(float fromX, float fromY, float heading, float speed, int flightTime, float fx, float fy,
                    float ax, float ay, float gx, float gy, float* targetX, float* targetY) {
    // Bullet::shoot() does not report a refusal, so without this check a busy missile would get a
    // new target and start climbing again.
    if (action != Action::NONE) {
        return;
    }
    Bullet::shoot(fromX, fromY, heading, speed, flightTime, fx, fy, ax, ay, gx, gy);
    targetXP = targetX;
    targetYP = targetY;
    // Must follow Bullet::shoot(), which has just set BULLET_FLYING.
    action = Action::MISSILE_LAUNCH;
}

void Missile::run() {
    // Bypasses Bullet::run(), so the life count and the fade do not apply.
    QV_Sprite::run();
    if (action == Action::MISSILE_LAUNCH) {
        climb();
    }
    if (action == Action::MISSILE_HOMING) {
        steer();
    }
}

void Missile::climb() {
    if (speedY < CLIMB_FLOOR) {
        // Stays set until homing replaces it, so the push goes on above the floor.
        accelerationY = CLIMB_PUSH;
    }
    if (speedY > HOMING_SPEED) {
        action = Action::MISSILE_HOMING;
    }
}

void Missile::steer() {
    if (!hasTarget()) {
        // Accelerations persist between frames; without clearing them the last push would go on.
        accelerationX = 0;
        accelerationY = 0;
        return;
    }
    // Screen angle to the target; its sine is turned into the upward share, since speedY is
    // positive upward.
    const float toTarget = std::atan2(*targetYP - y, *targetXP - x);
    accelerationX = steering(speedX, std::cos(toTarget), STEER_X);
    accelerationY = steering(speedY, -std::sin(toTarget), STEER_Y);
}

float Missile::steering(float speed, float share, float push) const {
    const float strength = push * std::fabs(share);
    return speed > speedLimit * share ? -strength : strength;
}

void Missile::setTarget(float* targetX, float* targetY) {
    targetXP = targetX;
    targetYP = targetY;
}

bool Missile::hasTarget() {
    return targetXP != nullptr && targetYP != nullptr;
}

void Missile::debug() {
    if (action == Action::NONE || !hasTarget()) {
        return;
    }
    al_draw_filled_circle(*targetXP - scrollOffsetX(), *targetYP - scrollOffsetY(), DEBUG_RADIUS,
                          al_map_rgb(255, 255, 255));
}

void Missile::reset() {
    Bullet::reset();
    speedLimit = SPEED_LIMIT;
}

// Missile: a homing shot of the launcher's pool. Launched like a bullet, it climbs until it
// rises fast enough, then steers each frame towards a position it follows through pointers;
// it has no flight time and flies until it strikes something or is reset. State in `action`:
// NONE idle, MISSILE_LAUNCH, MISSILE_HOMING. Owns nothing; the target belongs to its craft.
#pragma once

#include "combat/Bullet.h"

#include <string>

class QV_Display;

class Missile : public Bullet {
  public:
    // Shares the template's frames (the launcher); no target yet.
    Missile(const std::string& name, QV_Display* display, QV_Sprite* templateSprite);

    // As Bullet::shoot, then climbing towards the position behind the two pointers (a craft's
    // x and y, which keep moving). Nothing when the missile is not idle.
    void shoot(float x, float y, float heading, float speed, int flightTime, float fx, float fy, float ax,
               float ay, float gx, float gy, float* targetXP, float* targetYP);
    // The free motion; climbing: pushed upward once its upward speed has fallen below 0.3,
    // homing as soon as it exceeds 2.1; homing: each axis pushed towards its share of
    // speedLimit along the line to the target, for the next frame's motion. Without a target
    // it flies straight on, unsteered.
    void run();
    // The position homed on from now on; null pointers: none, the missile flies straight on.
    void setTarget(float* targetX, float* targetY);
    bool hasTarget();
    // A white disc of radius 28 on the target while the missile flies (the debug overlay).
    void debug();
    // Bullet::reset(); the target pointers are kept.
    void reset();

  private:
    static constexpr float SPEED_LIMIT = 4.0f;   // pixels per frame
    static constexpr float CLIMB_FLOOR = 0.3f;   // upward speed below which the climb is pushed
    static constexpr float CLIMB_PUSH = 0.1f;    // upward acceleration of the climb
    static constexpr float HOMING_SPEED = 2.1f;  // upward speed at which homing begins
    static constexpr float STEER_X = 0.08f;      // horizontal steering acceleration
    static constexpr float STEER_Y = 0.1f;       // vertical steering, a little harder
    static constexpr float DEBUG_RADIUS = 28.0f; // pixels

    void climb();
    void steer();
    // The acceleration that pushes `speed` towards `share` x speedLimit, `push` x |share| strong.
    float steering(float speed, float share, float push) const;

    float* targetXP; // not owned
    float* targetYP;
    float speedLimit; // pixels per frame the steering drives towards
};

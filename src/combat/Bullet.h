// Bullet: one shot of a cannon's pool: a free-moving sprite that flies for a number of frames,
// fades out and returns to the pool. Keeps its state in `action` (Action). Owns nothing; a
// launch tells its pool, so that the pool knows how far into it busy bullets reach.
//
// A derived run() calls Bullet::run() or QV_Sprite::run() for the motion; a derived shoot()
// calls Bullet::shoot() to launch and then sets its own state.
#pragma once

#include "QV_Sprite.h"

#include <cstdint>
#include <string>

class QV_Display;

class Bullet : public QV_Sprite {
  public:
    // What a shot of a pool is doing. A missile (a derived shot) climbs and homes in place of
    // the bullet's flight and fade.
    enum class Action : int {
        NONE, // idle: in the pool, not moved, drawn or tested by collision passes
        BULLET_FLYING,
        FADE_OUT, // after the flight, still drawn and hit-tested
        MISSILE_LAUNCH,
        MISSILE_HOMING,
    };

    // Shares the template's frames (normally the cannon that fires it); the hit box.
    Bullet(const std::string& name, QV_Display* display, QV_Sprite* templateSprite);

    // Launches an idle bullet from (x, y) at `speed` pixels per frame along `angle` degrees,
    // each velocity component with its own spread of -1, 0 or +1 degree; `life` frames of
    // flight. Nothing when the bullet is not idle.
    void shoot(float x, float y, float heading, float speed, int flightTime, float fx, float fy, float ax,
               float ay, float gx, float gy);
    // The free motion while busy; a flying bullet counts down its life, then fades by 10 per
    // frame and becomes idle at 0 opacity: launched with life L it fades from the L-th run on
    // and is idle 19 runs later. It is still drawn and hit-tested while it fades. An idle bullet
    // stays where it is until it is launched again.
    void run();
    // Only when not idle.
    void draw();
    // Struck: idle at once, with no fade.
    void hit();
    // Idle, damage 0, pivot at the frame's centre.
    void reset();

    Action getAction() const { return action; }
    int getDamage() const;
    void setDamage(int value);
    // The pool's end of busy bullets and this bullet's index in the pool: every launch raises
    // that end to just past the index. Without a pool (null) a launch tells nobody.
    void setPoolP(int* busyEndP, int index);

  protected:
    Action action;
    int damage;        // hit points taken from what it strikes
    int* poolBusyEndP; // not owned; may be null
    int poolIndex;

  private:
    static constexpr uint8_t LAUNCH_ALPHA = 200;
    static constexpr int SPREAD_DEGREES = 1; // each velocity component: -1 .. +1 degree
    static constexpr uint8_t FADE_STEP = 10; // opacity lost per frame after the flight
};

// Cannon: a rotating gun that fires bullets from its own fixed pool along its angle when it is
// loaded, reloads for `reloadTime` frames and can draw a dotted laser sight along the path its
// bullets will fly. Owns the pool and the sight's dot sprite; one sheet holds the barrel,
// housing, dot and bullet frames, chosen by frame number. The firing sound is not owned. Knows
// how far into the pool busy bullets reach, so that runs and collision passes look no further.
//
// A derived run() calls QV_Sprite::run() for the gun itself, then runs its projectiles and
// its reload; a derived shoot() calls startShot() and, when that allows the shot,
// launchFromPool(); a derived restart() and draw() call Cannon::restart() and Cannon::draw().
// The gun never moves by itself: its owner places and turns it.
#pragma once

#include "QV_Sprite.h"
#include "pack/Catalogue.h"

#include <memory>
#include <string>
#include <vector>

class Bullet;
class QV_Display;
class QV_Sample;

class Cannon : public QV_Sprite {
  public:
    // No weapon mounted: the cannon cannot fire. Enemy cannons and the installed launcher
    // use Catalogue::UNLISTED_WEAPON, which names no catalogue entry but fires.
    static constexpr int NO_WEAPON = Catalogue::NO_WEAPON;

    // `totalBullets` bullets, built with this cannon as their template; the hit box.
    Cannon(const std::string& name, QV_Display* display, int bulletCount, QV_Sprite* templateSprite);
    ~Cannon();
    Cannon(const Cannon&) = delete;
    Cannon& operator=(const Cannon&) = delete;

    // The gun's sprite, every busy bullet in pool order, then the reload: loaded again on the
    // reloadTime-th run after a shot (every run with reloadTime 1).
    void run();
    // Barrel, the sight while loaded, the bullets, then the housing over them all.
    void draw();
    // When loaded and armed: starts the reload, launches the first idle bullet of the pool
    // and plays the firing sound. With every bullet busy nothing flies, but the reload starts
    // and the sound plays all the same.
    void shoot();
    // Start values; every bullet idle. Bullet damage and the firing sound are kept.
    void reset();
    // A new wave: pointing up, no shots counted, every bullet idle. The reload state is kept,
    // so a gun reloading at the end of a wave finishes its reload in the next.
    void restart();
    // By rotationSpeed degrees, counter-clockwise / clockwise on screen; no limit.
    void rotateLeft();
    void rotateRight();
    // The sight for a bullet fired now from (x, y) without spread: about 32 dots along the
    // first `targettingRange` frames of its flight, fading towards the far end. Nothing when
    // switched off or unarmed.
    void drawTargetting(float x, float y, float speed, float heading, float fx, float fy, float ax, float ay);
    // To the gun and every bullet of the pool.
    void setScrollXYP(float* sx, float* sy);
    // Sixteen frames more of simulated flight.
    void incTargettingRange();
    // targettingRange / 32: 1 at the start.
    float getTargettingRangeScale() const;

    bool getEnableTargetting() const;
    void setEnableTargetting(bool on);
    int getBulletsFired() const;
    int getTotalBullets() const;
    // Every bullet of the pool from this index on is idle.
    int getBusyEnd() const { return busyEnd; }
    int getReloadCount() const;
    void setReloadCount(int value);
    // Loaded: the next shoot() fires.
    bool isReady() const;
    void setReady(bool loaded);
    int getReloadTime() const;
    void setReloadTime(int value);
    float getRotationSpeed() const;
    void setRotationSpeed(float degrees);
    void setFriction(float x, float y);
    // Launch speed of a bullet, pixels per frame.
    void setPower(float value);
    void setBulletFrame(int frame);
    void setBulletDamage(int value);
    void setHullFrame(int frame);
    void setAimFrame(int frame);
    int getWeapon() const;
    void setWeapon(int value);
    Bullet** getBulletsP();
    // Played on every shot; null is silent.
    void setSampleShoot(QV_Sample* sample);

  protected:
    // The start of every shot: false when unarmed or still reloading; otherwise the reload
    // begins, whether or not anything is launched.
    bool startShot();
    // Launches up to bulletsPerShot idle projectiles of `pool`, in pool order, each through
    // launch(projectile), then gives it the bullet frame and damage and counts it as fired.
    template <class Projectile, class Launch>
    void launchFromPool(const std::vector<Projectile*>& pool, Launch launch) {
        int left = bulletsPerShot;
        for (Projectile* projectile : pool) {
            if (projectile->getAction() != Projectile::Action::NONE) {
                continue;
            }
            launch(projectile);
            projectile->setCurrentFrame(bulletFrame);
            projectile->setDamage(bulletDamage);
            bulletsFired += 1;
            if (left == 1) {
                return;
            }
            left -= 1;
        }
    }

    bool ready = false; // loaded; the sight shows only while loaded
    bool enableTargetting = false;
    int bulletsFired = 0; // since the last reset or restart
    int totalBullets;
    // Every bullet from this index of the pool on is idle: a launch raises it, a run lowers it
    // to just past the last bullet still busy.
    int busyEnd;
    int reloadCount = 0;        // frames since the last shot
    int reloadTime = 0;         // frames from a shot to readiness
    float rotationSpeed = 0.0f; // degrees per turn call
    float bulletFrictionX = 0.0f;
    float bulletFrictionY = 0.0f;
    float bulletAccelerationX = 0.0f;
    float bulletAccelerationY = 0.0f;
    float bulletGravityX = 0.0f;
    float bulletGravityY = 0.0f; // negative: a slow pull downward, since speedY is positive upward
    float power = 0.0f;          // pixels per frame
    int bulletsPerShot = 0;
    int bulletFrame = 0;
    int bulletDamage;
    int hullFrame = 0;             // the housing, drawn over the barrel
    int aimFrame = 0;              // the sight's dots
    int targettingRange = 0;       // frames of flight the sight simulates
    int weapon = 0;                // catalogue index, or NO_WEAPON
    std::vector<Bullet*> bulletsP; // owned, totalBullets of them
    std::unique_ptr<QV_Sprite> aimSprite;
    QV_Sample* sampleShoot; // not owned; may be null

  private:
    static constexpr float UP = 270.0f;          // degrees: the angle a wave starts with
    static constexpr int START_RELOAD_TIME = 10; // frames
    static constexpr float START_POWER = 1.0f;
    static constexpr float START_ROTATION_SPEED = 0.4f;
    static constexpr float BULLET_GRAVITY_Y = -0.0098f;
    static constexpr int BASE_TARGETTING_RANGE = 32; // frames; also about the number of dots
    static constexpr int TARGETTING_RANGE_STEP = 16;
};

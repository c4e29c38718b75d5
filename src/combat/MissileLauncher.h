// MissileLauncher: the base's launcher, a cannon whose bullet pool is empty and which fires
// homing missiles from a pool of its own instead, at a target given with each shot. Owns the
// missiles, which share its sheet. Plays no sound. Not installed while `weapon` is NO_WEAPON.
#pragma once

#include "combat/Cannon.h"

#include <string>
#include <vector>

class Missile;
class QV_Display;

class MissileLauncher : public Cannon {
  public:
    MissileLauncher(const std::string& name, QV_Display* display, int missileCount,
                    QV_Sprite* templateSprite);
    ~MissileLauncher();
    MissileLauncher(const MissileLauncher&) = delete;
    MissileLauncher& operator=(const MissileLauncher&) = delete;

    // When loaded and installed: starts the reload and launches the first idle missile, with a
    // whole-degree spread of -4 .. +4, at the position behind the two pointers.
    void shoot(float* targetXP, float* targetYP);
    // The launcher's sprite, every missile, then the reload, which compares before it counts:
    // loaded on the (reloadTime + 1)-th run after a shot, a frame later than a cannon.
    void run();
    // The missiles, then the launcher over them (barrel, sight, housing).
    void draw();
    // Cannon::restart(), every missile idle, and loaded on the first run of the wave.
    void restart();
    void setScrollXYP(float* sx, float* sy);
    void debug();

    Missile** getMissilesP();
    int getTotalMissiles() const;

  private:
    static constexpr int SPREAD_DEGREES = 4;

    std::vector<Missile*> missilesP; // owned, totalMissiles of them
    int totalMissiles;
};

/*
 * Reuses the cannon's loading gate, ballistics and drawing, but fires from a separate pool of
 * missiles. The inherited bullet pool is empty, so the base class's loops over bullets do nothing,
 * and each method that concerns the projectiles handles the missiles itself. The missiles are
 * given no pool pointer, so `busyEnd` stays 0 and says nothing about them.
 */
#include "combat/MissileLauncher.h"

#include "combat/Missile.h"

#include "QV_Util.h"

MissileLauncher::MissileLauncher(const std::string& name, QV_Display* displayP, int missileCount,
                                 QV_Sprite* templateSprite)
    : Cannon(name, displayP, 0, templateSprite), totalMissiles(missileCount) {
    for (int i = 0; i < totalMissiles; ++i) {
        missilesP.push_back(new Missile("", displayP, this));
    }
}

MissileLauncher::~MissileLauncher() {
    for (Missile* missile : missilesP) {
        delete missile;
    }
}

void MissileLauncher::shoot(float* targetXP, float* targetYP) {
    if (!startShot()) {
        return;
    }
    launchFromPool(missilesP, [this, targetXP, targetYP](Missile* missile) {
        // This spread turns the whole shot; Bullet::shoot() then adds its smaller spread to each
        // axis.
        const float heading =
            angle + static_cast<float>(QV_Util::random(2 * SPREAD_DEGREES) - SPREAD_DEGREES);
        missile->shoot(x, y, heading, power, life, bulletFrictionX, bulletFrictionY, bulletAccelerationX,
                       bulletAccelerationY, bulletGravityX, bulletGravityY, targetXP, targetYP);
    });
}

void MissileLauncher::run() {
    QV_Sprite::run();
    for (Missile* missile : missilesP) {
        missile->run();
    }
    // With a reload time of 10, the first run after a shot compares 0 and the eleventh compares 10
    // and loads.
    if (!ready) {
        // Compared before counting; at or past the time, so that a count left beyond a
        // shortened time cannot keep the launcher from ever loading.
        if (reloadCount >= reloadTime) {
            ready = true;
        }
        reloadCount += 1;
    }
}

void MissileLauncher::draw() {
    for (Missile* missile : missilesP) {
        missile->draw();
    }
    Cannon::draw();
}

void MissileLauncher::restart() {
    Cannon::restart();
    // Makes the comparison in run() succeed at once if the launcher was still reloading.
    reloadCount = reloadTime;
    for (Missile* missile : missilesP) {
        missile->reset();
    }
}

void MissileLauncher::setScrollXYP(float* sx, float* sy) {
    // The base call reaches only the gun and its empty bullet pool, so the missiles need their own
    // loop.
    Cannon::setScrollXYP(sx, sy);
    for (Missile* missile : missilesP) {
        missile->setScrollXP(sx);
        missile->setScrollYP(sy);
    }
}

void MissileLauncher::debug() {
    for (Missile* missile : missilesP) {
        missile->debug();
    }
}

Missile** MissileLauncher::getMissilesP() {
    // The launcher keeps ownership; getTotalMissiles() gives the array's length.
    return missilesP.data();
}
int MissileLauncher::getTotalMissiles() const {
    return totalMissiles;
}

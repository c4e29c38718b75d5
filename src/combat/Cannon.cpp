/*
 * Runs a gun together with a pool of bullets that is allocated once and reused. A shot passes the
 * gate in startShot(), which begins the reload, and then copies the gun's current ballistics into
 * an idle bullet. Bullets raise `busyEnd` through a pointer when launched, and run() lowers it
 * again, so both sides share that one number. The sight steps through the same ballistics without
 * launching anything. After a reset the gun is unarmed, so a weapon must be set before it can
 * fire.
 */
#include "combat/Cannon.h"

#include "combat/Bullet.h"

#include "QV_Motion.h"
#include "QV_Sample.h"
#include "QV_Util.h"

#include <cmath>
#include <cstdint>
Cannon::Cannon(const std::string& name, QV_Display* displayP, int bulletCount, QV_Sprite* templateSprite)
    : QV_Sprite(name, displayP, 0, 0, templateSprite, QV_Sprite::HitMode::HIT_BOX), totalBullets(bulletCount),
      busyEnd(0), bulletDamage(0), sampleShoot(nullptr) {
    for (int i = 0; i < totalBullets; ++i) {
        bulletsP.push_back(new Bullet("", displayP, this));
        // The bullet keeps the address of this cannon's `busyEnd`, so the cannon must stay where
        // it was built; copying is deleted.
        bulletsP.back()->setPoolP(&busyEnd, i);
    }
    // Must exist before reset(), which centres its pivot.
    aimSprite = std::make_unique<QV_Sprite>("", displayP, 0, 0, templateSprite, QV_Sprite::HitMode::HIT_BOX);
    reset();
}

Cannon::~Cannon() {
    for (Bullet* bullet : bulletsP) {
        delete bullet;
    }
}

void Cannon::run() {
    QV_Sprite::run();
    // Idle bullets do nothing when run.
    const int end = busyEnd;
    // Rebuilt from zero on each run, with the old end kept as the loop's limit. If bullets 0 and 4
    // were busy and 4 goes idle, the end drops from 5 to 1. A bullet struck between runs still
    // counts until the next one.
    busyEnd = 0;
    for (int i = 0; i < end; ++i) {
        Bullet* bullet = bulletsP[static_cast<size_t>(i)];
        bullet->run();
        if (bullet->getAction() != Bullet::Action::NONE) {
            busyEnd = i + 1;
        }
    }
    if (!ready) {
        reloadCount += 1;
        if (reloadCount >= reloadTime) {
            ready = true;
        }
    }
}

void Cannon::draw() {
    QV_Sprite::draw();
    if (ready) {
        drawTargetting(x, y, power, angle, bulletFrictionX, bulletFrictionY, bulletAccelerationX,
                       bulletAccelerationY);
    }
    for (Bullet* bullet : bulletsP) {
        bullet->draw();
    }
    // The housing is drawn with the gun's own sprite, so its frame is swapped in for one draw.
    // Without the restore the barrel would show the housing frame from then on.
    const int barrelFrame = currentFrame;
    currentFrame = hullFrame;
    QV_Sprite::draw();
    currentFrame = barrelFrame;
}

bool Cannon::startShot() {
    if (weapon == NO_WEAPON || !ready) {
        return false;
    }
    // The shot is spent before the pool is searched, so finding no idle bullet still costs a full
    // reload.
    ready = false;
    reloadCount = 0;
    return true;
}

void Cannon::shoot() {
    if (!startShot()) {
        return;
    }
    launchFromPool(bulletsP, [this](Bullet* bullet) {
        // `life` is the gun's own inherited field, used here as the bullet's flight time.
        bullet->shoot(x, y, angle, power, life, bulletFrictionX, bulletFrictionY, bulletAccelerationX,
                      bulletAccelerationY, bulletGravityX, bulletGravityY);
    });
    if (sampleShoot != nullptr) {
        sampleShoot->play();
    }
}

void Cannon::reset() {
    QV_Sprite::reset();
    bulletsFired = 0;
    ready = true;
    enableTargetting = false;
    reloadCount = 0;
    reloadTime = START_RELOAD_TIME;
    power = START_POWER;
    rotationSpeed = START_ROTATION_SPEED;
    bulletFrictionX = 0;
    bulletFrictionY = 0;
    bulletAccelerationX = 0;
    bulletAccelerationY = 0;
    bulletGravityX = 0;
    bulletGravityY = BULLET_GRAVITY_Y;
    bulletFrame = 0;
    bulletsPerShot = 1;
    hullFrame = 0;
    aimFrame = 0;
    motion = Motion::FIXED;
    weapon = NO_WEAPON;
    centerX = static_cast<float>(width / 2);
    centerY = static_cast<float>(height / 2);
    aimSprite->setCenterX(static_cast<float>(aimSprite->getWidth() / 2));
    aimSprite->setCenterY(static_cast<float>(aimSprite->getHeight() / 2));
    targettingRange = BASE_TARGETTING_RANGE;
    for (Bullet* bullet : bulletsP) {
        bullet->reset();
    }
    // Zero is right only because the loop above has just made every bullet idle; the two belong
    // together.
    busyEnd = 0;
}

void Cannon::restart() {
    // 270 degrees points up the screen: the cosine is 0 and the negated sine 1.
    angle = UP;
    bulletsFired = 0;
    for (Bullet* bullet : bulletsP) {
        bullet->reset();
    }
    busyEnd = 0;
}

void Cannon::rotateLeft() {
    angle -= rotationSpeed;
}
void Cannon::rotateRight() {
    angle += rotationSpeed;
}

// Replays a flight step by step with the values given, except gravity, which it reads from the
// gun.
void Cannon::drawTargetting(float fromX, float fromY, float speed, float heading, float fx, float fy,
                            float ax, float ay) {
    if (!enableTargetting || weapon == NO_WEAPON) {
        return;
    }
    const float sx = scrollOffsetX();
    const float sy = scrollOffsetY();
    float dotX = fromX;
    float dotY = fromY;
    float vx = std::cos(QV_Util::radians(heading)) * speed;
    float vy = -std::sin(QV_Util::radians(heading)) * speed;
    // About BASE_TARGETTING_RANGE dots, whatever the range: a longer sight spaces them out.
    const int spacing = targettingRange / BASE_TARGETTING_RANGE;
    // The range starts at 32 and only grows, so the spacing is at least 1. A range of 48 still
    // gives spacing 1 and 48 dots; 64 gives spacing 2 and 32 dots.
    for (int i = 0; i < targettingRange; ++i) {
        // Steps before the skip below, so that frames without a dot still advance the path. The
        // first dot lies one frame ahead of the start.
        QV_Motion::step(dotX, dotY, vx, vy, bulletGravityX, bulletGravityY, fx, fy, ax, ay);
        if (i % spacing != 0) {
            continue;
        }
        aimSprite->setCurrentFrame(aimFrame);
        // At the starting range the dots fade from 32 down to 1.
        aimSprite->setAlpha(static_cast<uint8_t>(targettingRange - i));
        // The dot sprite gets no scroll pointers from setScrollXYP(), so the offset is taken off
        // here.
        aimSprite->setX(dotX - sx);
        aimSprite->setY(dotY - sy);
        aimSprite->setAngle(heading);
        aimSprite->draw();
    }
}

void Cannon::setScrollXYP(float* sx, float* sy) {
    setScrollXP(sx);
    setScrollYP(sy);
    for (Bullet* bullet : bulletsP) {
        bullet->setScrollXP(sx);
        bullet->setScrollYP(sy);
    }
}

void Cannon::incTargettingRange() {
    targettingRange += TARGETTING_RANGE_STEP;
}

float Cannon::getTargettingRangeScale() const {
    // One step takes the range from 32 to 48, a scale of 1.5; dividing as integers would give 1.
    return static_cast<float>(targettingRange) / static_cast<float>(BASE_TARGETTING_RANGE);
}

bool Cannon::getEnableTargetting() const {
    return enableTargetting;
}
void Cannon::setEnableTargetting(bool on) {
    enableTargetting = on;
}
int Cannon::getBulletsFired() const {
    return bulletsFired;
}
int Cannon::getTotalBullets() const {
    return totalBullets;
}
int Cannon::getReloadCount() const {
    return reloadCount;
}
bool Cannon::isReady() const {
    return ready;
}
// Leaves the reload count alone: setting false resumes from the count reached, while the next shot
// starts it from 0.
void Cannon::setReady(bool loaded) {
    ready = loaded;
}
void Cannon::setReloadCount(int value) {
    reloadCount = value;
}
int Cannon::getReloadTime() const {
    return reloadTime;
}
// Also applies to a reload in progress: with a count of 8, a new time of 5 loads the gun on its
// next run.
void Cannon::setReloadTime(int value) {
    reloadTime = value;
}
float Cannon::getRotationSpeed() const {
    return rotationSpeed;
}
void Cannon::setRotationSpeed(float degrees) {
    rotationSpeed = degrees;
}

// Affects later shots and the sight; bullets in flight keep the values copied at launch.
void Cannon::setFriction(float fx, float fy) {
    bulletFrictionX = fx;
    bulletFrictionY = fy;
}

void Cannon::setPower(float value) {
    power = value;
}
void Cannon::setBulletFrame(int frame) {
    bulletFrame = frame;
}
void Cannon::setBulletDamage(int value) {
    bulletDamage = value;
}
void Cannon::setHullFrame(int frame) {
    hullFrame = frame;
}
void Cannon::setAimFrame(int frame) {
    aimFrame = frame;
}
int Cannon::getWeapon() const {
    return weapon;
}
void Cannon::setWeapon(int value) {
    weapon = value;
}
// The cannon keeps ownership. The pool is not resized after construction, so the array stays valid
// as long as the cannon does; with no bullets there is nothing to dereference.
Bullet** Cannon::getBulletsP() {
    return bulletsP.data();
}
void Cannon::setSampleShoot(QV_Sample* sample) {
    sampleShoot = sample;
}

/*
 * Creates a craft's parts as sprites of their own and passes each frame's run and the scroll
 * pointers on to them. run() only advances the parts; the derived class puts them in place, as
 * Enemy::run() does after calling it. Damage flows from hit() into health, which the bar methods
 * turn into a width on the screen.
 */
#include "combat/Object.h"

#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/Shield.h"

#include "QV_Light.h"
#include "QV_ParticleGenerator.h"
#include "QV_Util.h"

Object::Object(const std::string& name, QV_Display* displayP, QV_Sprite* particleSprite,
               QV_Sprite* cannonSprite, QV_Sprite* shieldSprite, QV_Sprite* lightSprite,
               QV_Sprite* bodyTemplate, int cannonCount, int generatorCount, HitMode bodyHitMode)
    : QV_Sprite(name, displayP, 0, 0, bodyTemplate, bodyHitMode), testBulletsP(nullptr), shield(nullptr),
      samplesP(nullptr), totalCannons(cannonCount), totalParticleGenerators(generatorCount), totalLights(1),
      health(0) {
    for (int i = 0; i < totalParticleGenerators; ++i) {
        particleGenerators.push_back(
            new QV_ParticleGenerator("", displayP, PARTICLES_PER_GENERATOR, particleSprite));
    }
    for (int i = 0; i < totalCannons; ++i) {
        cannons.push_back(new Cannon("", displayP, BULLETS_PER_CANNON, cannonSprite));
    }
    for (int i = 0; i < totalLights; ++i) {
        lights.push_back(new QV_Light("", displayP, lightSprite));
    }
    shield = new Shield("", displayP, shieldSprite, QV_Sprite::HitMode::HIT_FIRST_FRAME);
    // Comes last because reset() walks the part lists and dereferences the shield, which is null
    // until the line above. A derived reset() does not run from here, so Enemy's constructor calls
    // its own.
    reset();
}

Object::~Object() {
    for (QV_ParticleGenerator* generator : particleGenerators) {
        delete generator;
    }
    for (Cannon* cannon : cannons) {
        delete cannon;
    }
    for (QV_Light* light : lights) {
        delete light;
    }
    delete shield;
}

void Object::run() {
    if (!enable) {
        return;
    }
    QV_Sprite::run();
    for (QV_ParticleGenerator* generator : particleGenerators) {
        generator->run();
    }
    for (Cannon* cannon : cannons) {
        cannon->run();
    }
    for (QV_Light* light : lights) {
        light->run();
    }
    shield->run();
}

void Object::reset() {
    QV_Sprite::reset();
    centerX = static_cast<float>(width / 2);
    centerY = static_cast<float>(height / 2);
    health = 0;
    enable = false;
    for (QV_ParticleGenerator* generator : particleGenerators) {
        generator->reset();
    }
    for (Cannon* cannon : cannons) {
        cannon->reset();
    }
    shield->reset();
}

void Object::hit(Bullet* bullet) {
    health -= bullet->getDamage();
    // Damage 5 on 3 points gives -2, put back to 0. Enemy::hit() looks for exactly 0 to pay the
    // kill and play the explosion, so a negative value would miss both.
    if (health < 0) {
        health = 0;
    }
}

void Object::drawHealthbar() {
    drawBar(HEALTHBAR_RISE, health, 0, 200, 0);
}

// With bars 4 pixels high, this one covers 12 to 8 pixels above the image box and the health bar 6
// to 2, so they do not overlap.
void Object::drawShieldsbar() {
    drawBar(SHIELDSBAR_RISE, shield->getHealth(), 0, 50, 230);
}

void Object::drawBar(int rise, int length, int r, int g, int b) {
    if (!enable) {
        return;
    }
    // x and y mark the pivot, so taking off the scroll and then the centre gives the box's corner:
    // x 500, scroll 200 and centerX 32 put the left edge at 268. The angle is not used, so the bar
    // stays level while the craft turns.
    QV_Util::rectangle(x - scrollOffsetX() - centerX,
                       y - scrollOffsetY() - centerY - static_cast<float>(rise), static_cast<float>(length),
                       BAR_HEIGHT, r, g, b, true);
}

void Object::setScrollXYP(float* sx, float* sy) {
    setScrollXP(sx);
    setScrollYP(sy);
    for (QV_ParticleGenerator* generator : particleGenerators) {
        generator->setScrollXYP(sx, sy);
    }
    for (Cannon* cannon : cannons) {
        cannon->setScrollXYP(sx, sy);
    }
    for (QV_Light* light : lights) {
        light->setScrollXYP(sx, sy);
    }
    shield->setScrollXYP(sx, sy);
}

float Object::getScrollX() {
    return *scrollXP;
}
float Object::getScrollY() {
    return *scrollYP;
}

Cannon* Object::getCannon(int i) {
    return cannons[static_cast<size_t>(i)];
}
float Object::getCannonAngle(int i) {
    return getCannon(i)->getAngle();
}
int Object::getTotalBullets(int i) {
    return getCannon(i)->getTotalBullets();
}
int Object::getTotalCannons() const {
    return totalCannons;
}
Shield* Object::getShield() {
    return shield;
}
QV_Sprite::HitBox Object::getShieldHitBox() {
    return shield->getHitBox();
}
int Object::getShieldHealth() {
    return shield->getHealth();
}
int Object::getHealth() const {
    return health;
}
void Object::setHealth(int value) {
    health = value;
}
void Object::setSamplesP(SoundTable* samples) {
    samplesP = samples;
}

// A falling wreck changes the frame, start speed and particle time of this same generator, so
// Enemy::reset() calls this again to bring the hit burst back.
void Object::configureHullSparks(QV_ParticleGenerator* sparks) {
    sparks->setAcceleration(0, 0);
    sparks->setCurrentFrame(HULL_SPARKS_FRAME);
    sparks->setParticleATime(10);
    sparks->setStartSpeed(100, 100);
    sparks->setRandomEnable(true);
    sparks->setStartAlpha(250);
    sparks->setAlphaStep(10); // fades out in 25 frames
    sparks->setStartLife(0);
    sparks->setStartScale(1, 1); // the base's explosion swells its own
    sparks->setScaleStep(0, 0);
}

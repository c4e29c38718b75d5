// Object: the armed craft that the base and every enemy kind derive from. It is the craft's
// body sprite and owns its cannons (each with its bullet pool), its shield, its light and its
// particle generators; it keeps the hull's health and runs, resets and scrolls them together.
//
// No virtual functions: a derived reset() calls Object::reset() first (which leaves the craft
// disabled with health 0), then gives its values and enables it; a derived run() calls
// Object::run() first, then places its parts and adds its behaviour; a derived hit() calls
// Object::hit() first. Object::draw() is the body sprite's own draw; each derived draw() adds
// its parts (generators, cannons, shield, light) in its own order.
#pragma once

#include "QV_Sprite.h"
#include "pack/ParticleFrames.h"

#include <string>
#include <vector>

class Bullet;
class Cannon;
class QV_Display;
class QV_Light;
class QV_ParticleGenerator;
class Shield;
class SoundTable;

class Object : public QV_Sprite {
  public:
    static constexpr int BULLETS_PER_CANNON = 100;
    static constexpr int PARTICLES_PER_GENERATOR = 50;

    // The burst of sparks where a bullet strikes a hull, the base's and the enemies' alike.
    static void configureHullSparks(QV_ParticleGenerator* sparks);
    // The frame of the particle sheet that hull sparks show.
    static constexpr int HULL_SPARKS_FRAME = ParticleFrames::SPARK;

    // Without a body template the image `name` is loaded. The five sprites are shared sheets,
    // not owned. The base passes 2 cannons, 3 generators and HIT_FIRST_FRAME;
    // enemies 1, 3 and HIT_ROTATED.
    Object(const std::string& name, QV_Display* display, QV_Sprite* particleSprite, QV_Sprite* cannonSprite,
           QV_Sprite* shieldSprite, QV_Sprite* lightSprite, QV_Sprite* bodyTemplate, int cannonCount,
           int generatorCount, HitMode hitMode);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Nothing when disabled: the body, then generators, cannons (with their bullets), the
    // light and the shield. A disabled craft's bullets therefore stand still.
    void run();
    // Disabled, health 0, pivot at the frame's centre; generators, cannons and shield reset.
    // The light is left alone, so a flash in progress finishes.
    void reset();
    // A hull hit: health falls by the bullet's damage, not below 0. The shield is the caller's
    // business: the collision passes test it first.
    void hit(Bullet* bullet);
    // One pixel per hit point, 4 high, over the corner of the unrotated image box; nothing
    // when disabled.
    void drawHealthbar();
    void drawShieldsbar();

    // To the body, every generator, every cannon with its bullets, the light and the shield.
    void setScrollXYP(float* sx, float* sy);
    // The values behind the scroll pointers, which must be set.
    float getScrollX();
    float getScrollY();

    Cannon* getCannon(int i);
    float getCannonAngle(int i);
    int getTotalBullets(int i);
    int getTotalCannons() const;
    Shield* getShield();
    int getShieldHealth();
    int getHealth() const;
    void setHealth(int value);
    // The game's sound table; not owned, unused here: derived classes build their sounds from it.
    void setSamplesP(SoundTable* samples);

  protected:
    // Hands strike(projectile) each busy projectile of pool[0 .. end) that lies in the shield's
    // or the hull's hit box, in pool order. One outside both boxes could pass neither hit test,
    // so it is passed over before the exact tests, whatever the shield's health.
    template <class Projectile, class Strike> void strikeTest(Projectile** pool, int end, Strike strike) {
        const HitBox guard = getShieldHitBox();
        const HitBox hull = getHitBox();
        for (int i = 0; i < end; ++i) {
            Projectile* projectile = pool[i];
            if (projectile->getAction() != Projectile::Action::NONE &&
                (projectile->isInside(guard) || projectile->isInside(hull))) {
                strike(projectile);
            }
        }
    }
    HitBox getShieldHitBox();

    Bullet** testBulletsP;         // the pool a collision pass is testing; no meaning between passes
    std::vector<Cannon*> cannons;  // owned
    Shield* shield;                // owned
    std::vector<QV_Light*> lights; // owned; one
    SoundTable* samplesP;          // the game's table; not owned
    std::vector<QV_ParticleGenerator*> particleGenerators; // owned
    int totalCannons;
    int totalParticleGenerators;
    int totalLights;
    int health; // hull hit points; 0 is destroyed

  private:
    static constexpr int HEALTHBAR_RISE = 6; // pixels between the bar's top and the image box
    static constexpr int SHIELDSBAR_RISE = 12;
    static constexpr int BAR_HEIGHT = 4;

    // A bar `length` pixels wide whose top edge lies `rise` pixels above the image box.
    void drawBar(int rise, int length, int r, int g, int b);
};

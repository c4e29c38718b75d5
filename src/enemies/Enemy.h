// Enemy: the one behaviour of every hostile craft, driven by its kind's row of numbers: attack
// runs at a point set by the base, break-aways towards the top of the world, random fire on the
// attack run, the base's bullets (and missiles) against shield and hull, and the falling wreck.
// Owns its explosion sound instance, and its hull-hit one when its kind has one; the base is
// the game's.
//
// The kinds differ only in their rows (EnemyKind::ROWS): a craft of any kind is an Enemy given
// its kind's row.
#pragma once

#include "combat/Object.h"
#include "enemies/EnemyKind.h"

#include <string>

class Bullet;
class Player;
class QV_Display;
class QV_ParticleGenerator;
class QV_Sample;
class QV_Sprite;

class Enemy : public Object {
  public:
    // Where a flying craft is heading: none after reset (the first steer starts an attack run).
    enum class Action : int {
        NONE,
        ATTACK_RUN, // at a point above the base
        BREAK_AWAY, // towards the top of the world, until close enough to attack again
    };

    // `bodyTemplate` null loads `name`; otherwise the template's frames are shared.
    Enemy(const EnemyKind& kind, const std::string& name, QV_Display* display, QV_Sprite* particleSprite,
          QV_Sprite* cannonSprite, QV_Sprite* shieldSprite, QV_Sprite* lightSprite, Object* bodyTemplate);
    ~Enemy();
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    // Must be given before the first run of an enabled craft.
    void setPlayerP(Player* player);
    // Object::setSamplesP; the craft's own instances of its kind's explosion and, where the
    // kind has one, of the hull hit; the table's raider shot and shield hit, shared by every
    // craft and sounding once at a time.
    void setSamplesP(SoundTable* samples);
    // The kind's start values, no action, disabled.
    void reset();
    // The game's difficulty, taken at reset(): the kind's hull and its cannon's reload time in
    // percent (100 and 100: the kind's row as it stands).
    void setToughness(int hullPercent, int reloadPercent);
    // reset(); with `flag` the craft is also placed far left or right of the base and enabled.
    void restart(bool flag);
    // `on` gives the shield the kind's health and enables it; otherwise nothing changes.
    void activateShield(bool on);
    void run();
    void draw();
    // The base's bullets (and, for most kinds, missiles) against the shield, then the hull.
    void collisions();
    void hit(Bullet* bullet);

    // Of a kind that the base's missiles strike (the game lists such craft for the missiles'
    // target chooser).
    bool isStruckByMissiles() const;

    Action getAction() const { return action; }
    // The point steered to, world pixels.
    float getTargetX() const;
    float getTargetY() const;

  private:
    void aimCannon();
    void steer();
    void strike(Bullet* projectile);
    void fallAsWreck();

    const EnemyKind& kind;
    Player* playerP;
    QV_ParticleGenerator* trailGenerator;  // the exhaust trail
    QV_ParticleGenerator* smokeGenerator;  // moved with the craft, never started
    QV_ParticleGenerator* sparksGenerator; // hull hits, and the fire of the falling wreck
    QV_Sample* sampleHit;                  // owned; null for kinds without a hull-hit sound
    QV_Sample* sampleExplosion;            // owned
    QV_Sample* sampleFire;                 // the table's, shared
    QV_Sample* sampleShieldHit;            // the table's, shared
    Action action;
    float targetX;
    float targetY;
    float speedLimit;
    int hullPercent;   // of kind.health, by the difficulty
    int reloadPercent; // of kind.reloadTime, by the difficulty
};

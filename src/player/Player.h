// Player: the player's base, an armed craft fixed in the world. Reads the turn and fire keys,
// tests the enemies' bullets against its shield and hull, shows its damage, smokes and flashes
// when hit, counts down its death while it explodes, and lets its melange cargo decay. Owns its own sound
// instances, the weapon and item catalogue, the four inventory slots and the missile launcher;
// the enemy pools (which the base sees only as armed objects), the missiles' target chooser, the
// score and the remaining-enemies count belong to the game.
#pragma once

#include "combat/Object.h"
#include "pack/Catalogue.h"

#include <string>

class Bullet;
class Item;
class MissileLauncher;
class MissileTargetChooser;
class QV_Display;
class QV_Game;
class QV_Keyboard;
class QV_ParticleGenerator;
class QV_Sample;
class QV_Sprite;
class SoundTable;
class Weapon;

class Player : public Object {
  public:
    static constexpr int TOTAL_CANNONS = 2;
    static constexpr int TOTAL_WEAPONS = Catalogue::WEAPONS;
    static constexpr int TOTAL_ITEMS = Catalogue::ITEMS;
    static constexpr int INVENTORY_SLOTS = 4;

    // `samples` is the game's sound table (setSamplesP).
    Player(const std::string& name, QV_Display* display, QV_Game* game, QV_Sprite* particleSprite,
           QV_Sprite* cannonSprite, QV_Sprite* shieldSprite, QV_Sprite* lightSprite, SoundTable* samples);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // A new game: full hull and hold, the catalogue forgotten, the basic cannon on gun 0 only.
    void reset();
    // A new wave: hold refilled, guns up, bullets, missiles and particles cleared.
    void restart();
    void run();
    void draw();
    // The enemies' bullets against the shield, then the hull.
    void collisions();
    // One hull hit by `bullet`.
    void hit(Bullet* bullet);

    // Mounts catalogue weapon `weapon` on cannon `cannon` (0 or 1); -1 unarms it and leaves
    // its bullets in flight.
    void changeWeapon(int weapon, int cannon);
    // Stores into the first empty slot; false when all four are taken.
    bool addToInventory(int weapon);
    // Empties `slot` and moves the later slots down; false for a slot outside 0-3.
    bool removeFromInventory(int slot);
    int countInventory();
    int getCurrentWeapon(int cannon);
    // Both cannons' and the launcher's shots since the wave began.
    int totalBulletsFired();

    // Refilling sets both the shield's health and its maximum to 200; the shield is enabled
    // either way.
    void activateShield(bool refill);
    bool isShieldEnable();
    bool getShieldDown();
    void setShieldHealth(int value);
    int getShieldMaxHealth();
    void setShieldMaxHealth(int value);
    int getShieldRechargeStep();
    void setShieldRechargeStep(int step);
    // Any value other than 0 switches the recharge on.
    void setShieldEnableRecharge(int on);
    // The shield's whole state between waves, as a saved run keeps it.
    struct ShieldState {
        int health = 0;
        int maxHealth = 0;
        int rechargeStep = 1;  // frames a point
        int rechargeCount = 1; // frames to the next point
        bool recharging = false;
        bool enabled = false;
        bool down = false; // collapsed
    };
    ShieldState getShieldState();
    void setShieldState(const ShieldState& saved);
    // Whether catalogue item `item` can show `clicks` purchases: from its start count to one
    // past its last upgrade.
    static bool isPurchaseCount(int item, int clicks);

    // Builds the base's own instances of the hull-hit, shield-hit and large explosion sounds
    // and, per cannon, of the seven weapon sounds.
    void setSamplesP(SoundTable* samples);
    void setScrollXYP(float* sx, float* sy);

    int* getScoreP();
    void setScoreP(int* score);
    int* getRemainingEnemiesP();
    void setRemainingEnemiesP(int* remainingEnemies);
    // Frames left of the hull read-out's flash after a hull hit; 0: not flashing.
    int getHullFlash() const;
    int getBulletsHit() const;
    // Called by the enemies for every hit of the base's bullets or missiles on them.
    void incBulletsHit();
    int getMaxHealth() const;
    void setMaxHealth(int value);
    int* getInventoryP();
    int getCargo() const;
    int getMaxCargo() const;
    void setMaxCargo(int units);
    int getDecayStep() const;
    void setDecayStep(int step);
    // The game's difficulty for the games that follow, taken at reset(): both cannons start
    // turning at the usual rate times `gunTurnScale`, and every melange unit takes
    // `decaySlowing` frames more to decay (fewer when negative), cargo upgrades included.
    void setEase(float gunTurnScale, int decaySlowing);
    int getDecaySlowing() const;
    float getRadarRange() const;
    void incRadarRange();
    bool getScanEnemiesRemaining() const;
    void setScanEnemiesRemaining(bool on);
    bool getScanEnemiesHealth() const;
    void setScanEnemiesHealth(bool on);
    bool getScanEnemiesShields() const;
    void setScanEnemiesShields(bool on);
    bool isRadarEnable() const;
    void setRadarEnable(bool on);
    Weapon** getWeaponsP();
    Item** getItemsP();
    // What one purchase of an item gave: the price is taken when `paid`, and the purchase counts
    // (raising the price) when `counted`; otherwise `refusal` says why, or is null when the item
    // has nothing more to give.
    struct ItemSale {
        bool paid;
        bool counted;
        const char* refusal;
    };
    // One purchase of catalogue item `item` (0..TOTAL_ITEMS - 1), its price covered: the item's
    // effect on the base, from the purchases made before, counted on its record.
    ItemSale applyItem(int item);
    MissileLauncher* getMissileLauncher();
    // The game's chooser of the craft that the base's missiles home on; not owned. Without one
    // they fly straight on.
    void setMissileTargetChooserP(MissileTargetChooser* chooser);
    // The craft a missile at (x, y) homes on, as the chooser decides; null when there is none.
    Object* missileTarget(float fromX, float fromY);

    // The game's raiders as armed objects, `total` craft kind after kind; their bullets are
    // tested against the base in that order. The list is the game's, filled at loading; not
    // owned.
    Object** getRaidersP();
    int getTotalRaiders() const;
    void setRaidersP(Object** craft, int total);

  private:
    void readKeys();
    // Every missile in flight re-pointed at the target it should home on in this frame.
    void aimMissiles();
    void showDamage();
    // One frame of the destroyed base's explosion, from the first frame of its countdown.
    void explode();
    void decayCargo();
    void configureGenerators();
    void resetCatalogue();
    void collideCraft(Object* craft);

    QV_Game* game;         // for its key bindings; not owned
    QV_Keyboard* keyboard; // the game's; not owned
    QV_Sample* sampleHit;
    QV_Sample* sampleShieldHit;
    QV_Sample* sampleExplosion; // the base's own end
    QV_Sample* cannonSamples[TOTAL_CANNONS][TOTAL_WEAPONS];
    int* scoreP;
    int* remainingEnemiesP;
    int hullFlash; // frames
    int bulletsHit;
    int maxHealth;
    int inventoryP[INVENTORY_SLOTS]; // catalogue weapon indexes, packed at the front, -1 empty
    int cargo;                       // melange units aboard
    int maxCargo;
    int decayStep;      // frames per unit lost
    int decayCount;     // frames to the next unit lost
    float gunTurnScale; // of the start turn rate, by the difficulty
    int decaySlowing;   // frames added to decayStep by the difficulty
    float radarRange;
    bool scanEnemiesRemaining;
    bool scanEnemiesHealth;
    bool scanEnemiesShields;
    bool radarEnable;
    QV_ParticleGenerator* trailGenerator;  // drawn behind the base, never started by it
    QV_ParticleGenerator* smokeGenerator;  // a damaged base's smoke
    QV_ParticleGenerator* sparksGenerator; // where a bullet strikes the hull
    Weapon* weaponsP[TOTAL_WEAPONS];
    Item* itemsP[TOTAL_ITEMS];
    Object** raidersP;
    int totalRaiders;
    MissileTargetChooser* missileTargetChooserP;
    MissileLauncher* missileLauncher;
};

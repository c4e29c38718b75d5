/*
 * Runs the player's base: each frame it turns and fires the guns by the keys, tests the raiders'
 * bullets against shield and hull, lets the cargo decay and steers the missiles. Health sets the
 * damage look and the smoke, and at zero it ends control and starts a countdown filled with
 * blasts. Weapons and items are records filled from the catalogue's rows: mounting a weapon copies
 * its record into a gun, and buying an item runs its row's effect on the base. reset() begins a
 * new game; restart() readies the base for the next wave without touching the catalogue records.
 */
#include "player/Player.h"

#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/Missile.h"
#include "combat/MissileLauncher.h"
#include "combat/MissileTargetChooser.h"
#include "combat/Shield.h"
#include "combat/SoundTable.h"
#include "pack/BaseFrames.h"
#include "pack/BasePlace.h"
#include "pack/IconFrames.h"
#include "pack/ParticleFrames.h"
#include "pack/PlayerCannonFrames.h"
#include "player/CatalogueTable.h"
#include "player/Item.h"
#include "player/Weapon.h"

#include "QV_Display.h"
#include "QV_Game.h"
#include "QV_Keyboard.h"
#include "QV_Light.h"
#include "QV_ParticleGenerator.h"
#include "QV_Sample.h"
#include "QV_Util.h"

#include <algorithm>
namespace {

// The base's place in the world, and where its two guns sit on it (world pixels).
constexpr float BASE_X = BasePlace::X;
constexpr float BASE_Y = BasePlace::Y;
constexpr float GUNS_Y = BasePlace::GUNS_Y;

// Entries of the Object's particle generators.
constexpr int TRAIL = 0;
constexpr int SMOKE = 1;
constexpr int SPARKS = 2;
constexpr int TOTAL_GENERATORS = 3;
// The pixel test on the first frame of the base's image.
constexpr QV_Sprite::HitMode HIT_PIXELS = QV_Sprite::HitMode::HIT_FIRST_FRAME;

constexpr int START_HEALTH = 500;
constexpr int START_CARGO = 1000;
constexpr int START_DECAY_STEP = 5;  // frames per melange unit lost
// Longer than LAST_BLAST, so the chain of blasts, whose last falls on frame 144, is over before
// life reaches 0.
constexpr int DEATH_COUNTDOWN = 240; // frames from a destroyed hull to the game over
// Cargo decays only while the hold is fuller than a tenth of its capacity.
constexpr int DECAY_FLOOR_SHARE = 10;
// The hull smokes below this health, one puff every health + 1 frames.
constexpr int SMOKE_BELOW = 400;
constexpr int SMOKE_SPREAD = 80; // pixels across which the puffs start
constexpr int SMOKE_FRAME = ParticleFrames::SMOKE;
// Damage look: at or above LIGHT_DAMAGE the base shows its first frame, below it the second,
// below HEAVY_DAMAGE the third; gun 1's housing follows.
constexpr int LIGHT_DAMAGE = 200;
constexpr int HEAVY_DAMAGE = 100;
// showDamage() uses one look number for this table and for GUN1_HOUSINGS, so both need the same
// length; the static_assert below holds them to it.
constexpr int LOOK_FRAMES[BaseFrames::LOOKS] = {BaseFrames::INTACT, BaseFrames::INTACT + 1,
                                                BaseFrames::INTACT + 2};
constexpr int GUN1_HOUSINGS[PlayerCannonFrames::DAMAGE_LOOKS] = {
    PlayerCannonFrames::HOUSING_1, PlayerCannonFrames::HOUSING_1 + 1, PlayerCannonFrames::HOUSING_1 + 2};
static_assert(BaseFrames::LOOKS == PlayerCannonFrames::DAMAGE_LOOKS,
              "gun 1's housing follows every damage look");
constexpr int BOUGHT_SHIELD = 200; // health and maximum of a refilled shield
// Frames the hull read-out flashes after a hull hit.
constexpr int HULL_FLASH_FRAMES = 14;

// The base's end, over the first frames of its death countdown: a chain of blasts at random
// points of the hull, every BLAST_INTERVAL frames, each a burst of fire and of flying debris
// lit by the base's flash; the large explosion sounds with the first.
constexpr int BLAST_INTERVAL = 12;
constexpr int LAST_BLAST = 150;  // frames after the hull is gone
constexpr int BLAST_WIDTH = 150; // pixels across the base the blasts fall within
constexpr int BLAST_HEIGHT = 60;
constexpr int FIRE_FRAME = ParticleFrames::FIRE;
constexpr int DEBRIS_FRAME = ParticleFrames::SPARK; // flung far
constexpr int FIRE_PARTICLES = 45;
constexpr int DEBRIS_PARTICLES = 30;
constexpr float FIRE_SPEED = 140;
constexpr float DEBRIS_SPEED = 500;
constexpr float FIRE_START_SCALE = 1.2f; // fire balls start large and swell
constexpr float FIRE_SWELL = 0.04f;      // scale gained a frame
constexpr int FIRE_FADE = 5;             // alpha lost a frame
constexpr int DEBRIS_FADE = 4;

// Bullets of both guns: friction, and flight times in frames.
constexpr float BULLET_FRICTION = 0.003f;
constexpr int GUN_BULLET_LIFE[Player::TOTAL_CANNONS] = {140, 150};
constexpr float GUN_ROTATION_SPEED = 0.2f; // degrees a frame
constexpr int GUN_BARREL_FRAME[Player::TOTAL_CANNONS] = {PlayerCannonFrames::BARREL_0,
                                                         PlayerCannonFrames::BARREL_1};
constexpr int GUN_HOUSING_FRAME[Player::TOTAL_CANNONS] = {PlayerCannonFrames::HOUSING_0,
                                                          PlayerCannonFrames::HOUSING_1};
constexpr int GUN_AIM_FRAME[Player::TOTAL_CANNONS] = {PlayerCannonFrames::SIGHT_0,
                                                      PlayerCannonFrames::SIGHT_1};

// The launcher until the shop installs it: ten missiles of 20 damage, reloading in 20 s.
constexpr int LAUNCHER_MISSILES = 10;
constexpr int LAUNCHER_HOUSING_FRAME = PlayerCannonFrames::HATCH;
constexpr int LAUNCHER_DAMAGE = 20;
constexpr int LAUNCHER_MISSILE_FRAME = PlayerCannonFrames::MISSILE;
// Each launcher upgrade takes 100 frames off this, and the ten allowed bring it from 1200 to 200.
// Two more such cuts would leave no reload at all.
constexpr int LAUNCHER_RELOAD = 1200; // frames
constexpr float LAUNCHER_POWER = 1.6f;
constexpr int LAUNCHER_LIFE = 1000;

// Seconds a minute: a weapon's rate of fire is in shots per minute.
constexpr int SECONDS_PER_MINUTE = 60;

// A row that lists fewer texts than its array holds has null pointers in the rest, and a
// std::string cannot be built from null, so those slots are written as empty text.
void fillSlots(Item* item, int firstSlot, const char* const* texts, int count) {
    for (int i = 0; i < count; ++i) {
        item->setDescription(firstSlot + i, texts[i] != nullptr ? texts[i] : "");
    }
}

} // namespace

// The order matters: the records and the launcher are made first because reset() writes to them,
// and the samples come before reset() because mounting gun 0's first weapon hands it its sound.
// Guns, shield, lights and generators are Object's members.
Player::Player(const std::string& name, QV_Display* displayP, QV_Game* gameP, QV_Sprite* particleSprite,
               QV_Sprite* cannonSprite, QV_Sprite* shieldSprite, QV_Sprite* lightSprite, SoundTable* samples)
    : Object(name, displayP, particleSprite, cannonSprite, shieldSprite, lightSprite, nullptr, TOTAL_CANNONS,
             TOTAL_GENERATORS, HIT_PIXELS),
      game(gameP), keyboard(gameP->getKeyboard()), sampleHit(nullptr), sampleShieldHit(nullptr),
      sampleExplosion(nullptr), cannonSamples(), scoreP(nullptr), remainingEnemiesP(nullptr), hullFlash(0),
      bulletsHit(0), maxHealth(0), inventoryP(), cargo(0), maxCargo(0), decayStep(0), decayCount(0),
      gunTurnScale(1.0f), decaySlowing(0), radarRange(0), scanEnemiesRemaining(false),
      scanEnemiesHealth(false), scanEnemiesShields(false), radarEnable(false),
      trailGenerator(particleGenerators[TRAIL]), smokeGenerator(particleGenerators[SMOKE]),
      sparksGenerator(particleGenerators[SPARKS]), weaponsP(), itemsP(), raidersP(nullptr), totalRaiders(0),
      missileTargetChooserP(nullptr), missileLauncher(nullptr) {
    for (int i = 0; i < TOTAL_WEAPONS; ++i) {
        const CatalogueTable::WeaponRow& row = CatalogueTable::WEAPON_ROWS[i];
        weaponsP[i] = new Weapon(row.name, row.cost, row.firerate, row.bulletFrame, row.bulletDamage,
                                 row.power, IconFrames::weapon(i));
    }
    for (int i = 0; i < TOTAL_ITEMS; ++i) {
        const CatalogueTable::ItemRow& row = CatalogueTable::ITEM_ROWS[i];
        itemsP[i] = new Item(row.name, row.baseCost, IconFrames::item(i));
    }
    missileLauncher = new MissileLauncher("", displayP, LAUNCHER_MISSILES, cannonSprite);
    // Frames are not checked when drawn: sheets with fewer frames than the base selects are
    // refused here, at loading.
    requireFrames(BaseFrames::FRAMES);
    cannons[0]->requireFrames(PlayerCannonFrames::FRAMES);
    particleSprite->requireFrames(std::max(SMOKE_FRAME, HULL_SPARKS_FRAME) + 1);
    setSamplesP(samples);
    reset();
}

// Frees what this class created. The raiders, the target chooser, the score and the enemy count
// are borrowed through setters and have to outlive their use here.
Player::~Player() {
    for (Weapon* weapon : weaponsP) {
        delete weapon;
    }
    for (Item* item : itemsP) {
        delete item;
    }
    delete missileLauncher;
    delete sampleHit;
    delete sampleShieldHit;
    delete sampleExplosion;
    for (auto& cannonSet : cannonSamples) {
        for (QV_Sample* sample : cannonSet) {
            delete sample;
        }
    }
}

// sampleHit doubles as the mark that the samples exist, so a second call does not leak a second
// set. With no table the pointers stay null, which is why they are tested before playing.
void Player::setSamplesP(SoundTable* samples) {
    Object::setSamplesP(samples);
    if (samples == nullptr || sampleHit != nullptr) {
        return;
    }
    const SoundTable& table = *samples;
    QV_Audio* audio = table[Sound::METAL_HIT]->getAudio();
    sampleHit = new QV_Sample("", audio, table[Sound::METAL_HIT]);
    sampleShieldHit = new QV_Sample("", audio, table[Sound::SHIELD_HIT]);
    sampleExplosion = new QV_Sample("", audio, table[Sound::EXPLOSION_LARGE]);
    for (int c = 0; c < TOTAL_CANNONS; ++c) {
        for (int w = 0; w < TOTAL_WEAPONS; ++w) {
            cannonSamples[c][w] = new QV_Sample("", audio, table[SoundTable::weaponSound(w)]);
        }
    }
}

// The launcher is held apart from the cannons array, so it has to be given the scroll pointers
// separately.
void Player::setScrollXYP(float* sx, float* sy) {
    Object::setScrollXYP(sx, sy);
    missileLauncher->setScrollXYP(sx, sy);
}

// Restores a new game, purchases included. The catalogue is refilled before changeWeapon(0, 0)
// copies weapon 0's record into gun 0; gun 1 starts without a weapon. The values from setEase()
// are only read here, so they carry over into the new game.
void Player::reset() {
    QV_Sprite::reset();
    motion = Motion::FIXED;
    // run() counts this down from 240 to 0 once health is 0.
    life = DEATH_COUNTDOWN;
    hullFlash = 0;
    bulletsHit = 0;
    maxCargo = START_CARGO;
    cargo = START_CARGO;
    decayStep = START_DECAY_STEP + decaySlowing;
    decayCount = decayStep;
    maxHealth = START_HEALTH;
    health = START_HEALTH;
    radarRange = 1.0f;
    scanEnemiesRemaining = false;
    scanEnemiesHealth = false;
    scanEnemiesShields = false;
    radarEnable = false;
    centerX = width / 2;
    centerY = height / 2;
    x = BASE_X;
    y = BASE_Y;
    currentFrame = LOOK_FRAMES[0];
    shield->reset();
    resetCatalogue();
    for (int& slot : inventoryP) {
        slot = Cannon::NO_WEAPON;
    }
    for (int c = 0; c < TOTAL_CANNONS; ++c) {
        cannons[c]->reset();
    }
    changeWeapon(0, 0);
    changeWeapon(Cannon::NO_WEAPON, 1);
    for (int c = 0; c < TOTAL_CANNONS; ++c) {
        Cannon* cannon = cannons[c];
        cannon->setCurrentFrame(GUN_BARREL_FRAME[c]);
        cannon->setHullFrame(GUN_HOUSING_FRAME[c]);
        cannon->setAimFrame(GUN_AIM_FRAME[c]);
        // The ease scales only this starting speed. The shop adds a flat 0.08 per purchase, so at
        // a scale of 1 its eleven purchases raise 0.2 to 1.08.
        cannon->setRotationSpeed(GUN_ROTATION_SPEED * gunTurnScale);
        cannon->setX(BASE_X);
        cannon->setY(GUNS_Y);
    }
    missileLauncher->reset();
    missileLauncher->setHullFrame(LAUNCHER_HOUSING_FRAME);
    // Without a weapon the launcher counts as not installed; the item's first purchase sets one,
    // and the figures below are ready for it.
    missileLauncher->setWeapon(Cannon::NO_WEAPON);
    missileLauncher->setBulletDamage(LAUNCHER_DAMAGE);
    missileLauncher->setBulletFrame(LAUNCHER_MISSILE_FRAME);
    missileLauncher->setReloadTime(LAUNCHER_RELOAD);
    missileLauncher->setFriction(BULLET_FRICTION, BULLET_FRICTION);
    missileLauncher->setPower(LAUNCHER_POWER);
    missileLauncher->setLife(LAUNCHER_LIFE);
    missileLauncher->setX(x);
    missileLauncher->setY(y);
    configureGenerators();
}

// Item::reset() writes general defaults, so it must come before the row's own figures: the scan
// item ends with a limit of 2 instead of 10, the hull item with a start count of 1. Rewriting the
// slots also takes back the text that a scan purchase put into slot 4.
void Player::resetCatalogue() {
    for (int i = 0; i < TOTAL_WEAPONS; ++i) {
        weaponsP[i]->reset();
        for (int line = 0; line < Weapon::DESCRIPTION_LINES; ++line) {
            const char* text = CatalogueTable::WEAPON_ROWS[i].description[line];
            weaponsP[i]->setDescription(line, text != nullptr ? text : "");
        }
    }
    for (int i = 0; i < TOTAL_ITEMS; ++i) {
        const CatalogueTable::ItemRow& row = CatalogueTable::ITEM_ROWS[i];
        Item* item = itemsP[i];
        item->reset();
        item->setClicks(row.startClicks);
        item->setMaxClicks(row.maxClicks);
        item->setPercentage(row.percentage);
        item->setEnablePercentage(row.showPercentage);
        fillSlots(item, 0, row.notBought, Item::GROUP_LINES);
        fillSlots(item, Item::GROUP_LINES, row.bought, Item::GROUP_LINES);
        fillSlots(item, 2 * Item::GROUP_LINES, row.fullyUpgraded, Item::GROUP_LINES);
        fillSlots(item, Item::FIRST_GENERAL_SLOT, row.general,
                  Item::DESCRIPTION_SLOTS - Item::FIRST_GENERAL_SLOT);
    }
}

// Has to follow any reset of the generators, and it also takes the sparks generator back from the
// fire settings of explode(). Smoke starts at no size and grows by 0.01 a step, so a puff is at
// half size after 50 steps.
void Player::configureGenerators() {
    smokeGenerator->setAcceleration(0, 0.02f);
    smokeGenerator->setCurrentFrame(SMOKE_FRAME);
    smokeGenerator->setStartAlpha(140);
    smokeGenerator->setStartScale(0, 0);
    smokeGenerator->setScaleStep(0.01f, 0.01f);
    configureHullSparks(sparksGenerator);
}

// Clears the wave's counters and particles and fills the hold to maxCargo, but changes neither
// health nor the purchase counts. The generators are configured only after their reset, so that
// their settings stand.
void Player::restart() {
    bulletsHit = 0;
    hullFlash = 0;
    for (int c = 0; c < TOTAL_CANNONS; ++c) {
        cannons[c]->restart();
    }
    for (int g = 0; g < totalParticleGenerators; ++g) {
        particleGenerators[g]->reset();
    }
    // A flash of the last wave's hits ends with it: left running, it would stand still over the
    // screens between and go on in the next wave, deaf to that wave's first hit.
    lights[0]->reset();
    missileLauncher->restart();
    decayCount = decayStep;
    cargo = maxCargo;
    configureGenerators();
    shield->settle();
    shield->setX(x);
    shield->setY(y);
}

// Copies the weapon's record into the gun, so a later change to the record reaches the gun only
// when the weapon is mounted again. A number outside the catalogue, such as NO_WEAPON, is stored
// but the rest of the gun's settings are left as they were. The gun index must be below
// TOTAL_CANNONS.
void Player::changeWeapon(int weapon, int cannon) {
    Cannon* gun = cannons[cannon];
    gun->setWeapon(weapon);
    if (weapon < 0 || weapon >= TOTAL_WEAPONS) {
        return;
    }
    Weapon* mounted = weaponsP[weapon];
    gun->setBulletFrame(mounted->getBulletFrame());
    gun->setBulletDamage(mounted->getBulletDamage());
    // Turns shots a minute into whole frames between shots: at 60 frames a second the basic cannon
    // gets 3600 / 200 = 18 and the plasma cannon 3600 / 1400 = 2. The rate must not be 0, and one
    // above the frames in a minute would give a reload of 0.
    gun->setReloadTime(display->getMaxFPS() * SECONDS_PER_MINUTE / mounted->getFirerate());
    gun->setPower(mounted->getPower());
    // Both guns are set, not just the one mounted, so gun 1 has its friction and flight time while
    // it is still without a weapon.
    for (int c = 0; c < TOTAL_CANNONS; ++c) {
        cannons[c]->setFriction(BULLET_FRICTION, BULLET_FRICTION);
        cannons[c]->setLife(GUN_BULLET_LIFE[c]);
    }
    gun->setSampleShoot(cannonSamples[cannon][weapon]);
}

// Keys and collisions stop once health is gone, while cargo decay and the launcher go on. The
// damage look is chosen after the collisions, so it shows this frame's hits.
void Player::run() {
    if (!enable) {
        return;
    }
    Object::run();
    if (health > 0) {
        readKeys();
        collisions();
    }
    if (health < SMOKE_BELOW) {
        // The + 1 keeps the interval at one frame when health is 0; taking off half the spread
        // centres the puffs on the base.
        smokeGenerator->start(x + QV_Util::random(SMOKE_SPREAD) - SMOKE_SPREAD / 2, y, health + 1, 0);
    }
    showDamage();
    if (hullFlash > 0) {
        --hullFlash;
    }
    if (health == 0) {
        // Comes before the countdown step because explode() has to see life at 240 once: that
        // frame brings the sound and the first blast.
        explode();
        if (life > 0) {
            --life;
        }
    }
    decayCargo();
    // Aimed first, so the launcher runs with the targets chosen in this frame.
    aimMissiles();
    missileLauncher->run();
}

// The keys are tested one by one, not as alternatives, so turning and firing can happen in the
// same frame. Both guns turn together but fire by separate keys.
void Player::readKeys() {
    if (keyboard->keyPressed(game->getKeyLeft())) {
        for (int c = 0; c < TOTAL_CANNONS; ++c) {
            cannons[c]->rotateLeft();
        }
    }
    if (keyboard->keyPressed(game->getKeyRight())) {
        for (int c = 0; c < TOTAL_CANNONS; ++c) {
            cannons[c]->rotateRight();
        }
    }
    if (keyboard->keyPressed(game->getKeyFire1())) {
        cannons[0]->shoot();
    }
    if (keyboard->keyPressed(game->getKeyFire2())) {
        cannons[1]->shoot();
    }
    if (keyboard->keyPressed(game->getKeyFire3())) {
        Object* target = missileTarget(x, y);
        missileLauncher->shoot(target != nullptr ? target->getXP() : nullptr,
                               target != nullptr ? target->getYP() : nullptr);
    }
}

// Null when no chooser is set or when the chooser returns none; both callers then pass on null
// pointers.
Object* Player::missileTarget(float fromX, float fromY) {
    return missileTargetChooserP != nullptr ? missileTargetChooserP->choose(fromX, fromY) : nullptr;
}

// Chooses again each frame, from the missile's own position, so a missile does not keep pointers
// into a craft that is no longer picked.
void Player::aimMissiles() {
    Missile** missiles = missileLauncher->getMissilesP();
    for (int i = 0; i < missileLauncher->getTotalMissiles(); ++i) {
        Missile* missile = missiles[i];
        if (missile->getAction() == Missile::Action::NONE) {
            continue;
        }
        Object* target = missileTarget(missile->getX(), missile->getY());
        missile->setTarget(target != nullptr ? target->getXP() : nullptr,
                           target != nullptr ? target->getYP() : nullptr);
    }
}

// Works from the frames since death, 240 - life. Fire uses the sparks generator and debris the
// trail generator because draw() paints the trail before the base and the sparks after it.
void Player::explode() {
    const int sinceDeath = DEATH_COUNTDOWN - life;
    if (sinceDeath == 0 && sampleExplosion != nullptr) {
        sampleExplosion->play();
    }
    // Once life rests at 0 the difference stays at 240, itself a multiple of 12, so without the
    // upper limit a new blast would start every frame.
    if (sinceDeath % BLAST_INTERVAL != 0 || sinceDeath > LAST_BLAST) {
        return;
    }
    const float bx = x + static_cast<float>(QV_Util::random(BLAST_WIDTH) - BLAST_WIDTH / 2);
    const float by = y + static_cast<float>(QV_Util::random(BLAST_HEIGHT) - BLAST_HEIGHT / 2);
    // Fire in front of the base, debris flung from behind it.
    sparksGenerator->setCurrentFrame(FIRE_FRAME);
    sparksGenerator->setRandomEnable(true);
    sparksGenerator->setStartSpeed(FIRE_SPEED, FIRE_SPEED);
    sparksGenerator->setParticleATime(FIRE_PARTICLES);
    sparksGenerator->setStartScale(FIRE_START_SCALE, FIRE_START_SCALE);
    sparksGenerator->setScaleStep(FIRE_SWELL, FIRE_SWELL);
    sparksGenerator->setAlphaStep(FIRE_FADE);
    sparksGenerator->start(bx, by, 1, 1);
    trailGenerator->setCurrentFrame(DEBRIS_FRAME);
    trailGenerator->setRandomEnable(true);
    trailGenerator->setStartSpeed(DEBRIS_SPEED, DEBRIS_SPEED);
    trailGenerator->setParticleATime(DEBRIS_PARTICLES);
    trailGenerator->setStartAlpha(250);
    trailGenerator->setAlphaStep(DEBRIS_FADE);
    trailGenerator->start(bx, by, 1, 1);
    // The same light serves hull hits and blasts, so it is moved before it flashes.
    lights[0]->setX(bx);
    lights[0]->setY(by);
    lights[0]->startFlash();
}

// The lower limit is tested first, since a health of 90 is also below 200 and would stop at the
// second look. The look is worked out anew from health each time, so a repair brings the better
// one back.
void Player::showDamage() {
    int look = 0;
    if (health < HEAVY_DAMAGE) {
        look = 2;
    } else if (health < LIGHT_DAMAGE) {
        look = 1;
    }
    currentFrame = LOOK_FRAMES[look];
    cannons[1]->setHullFrame(GUN1_HOUSINGS[look]);
}

// With a capacity of 1000 the loss stops at 100 units. decayStep must be at least 1: a count
// reloaded with 0 would step to -1 and miss the test for 0.
void Player::decayCargo() {
    if (cargo * DECAY_FLOOR_SHARE <= maxCargo) {
        return;
    }
    if (--decayCount == 0) {
        decayCount = decayStep;
        --cargo;
    }
}

void Player::collisions() {
    for (int i = 0; i < totalRaiders; ++i) {
        collideCraft(raidersP[i]);
    }
}

// strikeTest() is given the function below, which asks the shield first, and only while it has
// health, and then the hull. A craft that is not enabled is skipped along with its guns.
void Player::collideCraft(Object* craft) {
    if (!craft->getEnable()) {
        return;
    }
    for (int c = 0; c < craft->getTotalCannons(); ++c) {
        Cannon* gun = craft->getCannon(c);
        testBulletsP = gun->getBulletsP();
        strikeTest(testBulletsP, gun->getBusyEnd(), [this](Bullet* bullet) {
            const float bx = bullet->getX();
            const float by = bullet->getY();
            if (shield->getHealth() > 0 && shield->hitTest(bx, by)) {
                bullet->hit();
                shield->hit(bullet);
                if (sampleShieldHit != nullptr) {
                    sampleShieldHit->playAlone();
                }
            }
            // A bullet the shield has just stopped still strikes the hull it lies over.
            if (hitTest(bx, by)) {
                bullet->hit();
                hit(bullet);
            }
        });
    }
}

void Player::hit(Bullet* bullet) {
    Object::hit(bullet);
    hullFlash = HULL_FLASH_FRAMES;
    smokeGenerator->setGenerateTime(health * 4);
    sparksGenerator->setAcceleration(accelerationX, accelerationY);
    sparksGenerator->start(bullet->getX(), bullet->getY(), 1, 1);
    lights[0]->setX(bullet->getX());
    lights[0]->setY(bullet->getY());
    lights[0]->startFlash();
    if (sampleHit != nullptr) {
        sampleHit->play();
    }
}

// The order is the depth: debris lies behind the base, gun 1 over gun 0, and the shield and the
// flash over the rest.
void Player::draw() {
    if (!enable) {
        return;
    }
    trailGenerator->draw();
    Object::draw();
    for (int c = 0; c < TOTAL_CANNONS; ++c) {
        cannons[c]->draw();
    }
    missileLauncher->draw();
    sparksGenerator->draw();
    smokeGenerator->draw();
    shield->draw();
    lights[0]->draw();
}

// False means that no slot was free and nothing was stored.
bool Player::addToInventory(int weapon) {
    for (int& slot : inventoryP) {
        if (slot == Cannon::NO_WEAPON) {
            slot = weapon;
            return true;
        }
    }
    return false;
}

// Closes the gap so that stored weapons stay packed from slot 0: taking slot 1 out of 3, 5, 2
// leaves 3, 2 and a free slot. Later weapons change their slot number, so a number kept from
// before is stale.
bool Player::removeFromInventory(int slot) {
    if (slot < 0 || slot >= INVENTORY_SLOTS) {
        return false;
    }
    for (int i = slot; i < INVENTORY_SLOTS - 1; ++i) {
        inventoryP[i] = inventoryP[i + 1];
    }
    inventoryP[INVENTORY_SLOTS - 1] = Cannon::NO_WEAPON;
    return true;
}

int Player::countInventory() {
    int count = 0;
    for (int slot : inventoryP) {
        if (slot != Cannon::NO_WEAPON) {
            ++count;
        }
    }
    return count;
}

int Player::getCurrentWeapon(int cannon) {
    return cannons[cannon]->getWeapon();
}

int Player::totalBulletsFired() {
    int fired = missileLauncher->getBulletsFired();
    for (int c = 0; c < TOTAL_CANNONS; ++c) {
        fired += cannons[c]->getBulletsFired();
    }
    return fired;
}

// With refill, health and maximum both become 200 whatever they were; without it both figures
// stay. Only the first shield purchase refills: upgrades and repairs pass false and set the health
// themselves.
void Player::activateShield(bool refill) {
    if (refill) {
        shield->setHealth(BOUGHT_SHIELD);
        shield->setMaxHealth(BOUGHT_SHIELD);
    }
    shield->setEnable(true);
}

bool Player::isShieldEnable() {
    return shield->getEnable();
}
bool Player::getShieldDown() {
    return shield->getDown();
}
void Player::setShieldHealth(int value) {
    shield->setHealth(value);
}
int Player::getShieldMaxHealth() {
    return shield->getMaxHealth();
}
void Player::setShieldMaxHealth(int value) {
    shield->setMaxHealth(value);
}
int Player::getShieldRechargeStep() {
    return shield->getRechargeStep();
}
void Player::setShieldRechargeStep(int step) {
    shield->setRechargeStep(step);
}
void Player::setShieldEnableRecharge(int on) {
    shield->setRechargeEnable(on != 0);
}

// The values are matched to ShieldState by position, so this order has to follow the order of its
// fields.
Player::ShieldState Player::getShieldState() {
    return {shield->getHealth(),        shield->getMaxHealth(),     shield->getRechargeStep(),
            shield->getRechargeCount(), shield->isRechargeEnable(), shield->getEnable(),
            shield->getDown()};
}

void Player::setShieldState(const ShieldState& saved) {
    shield->setHealth(saved.health);
    shield->setMaxHealth(saved.maxHealth);
    shield->setRechargeStep(saved.rechargeStep);
    shield->setRechargeCount(saved.rechargeCount);
    shield->setRechargeEnable(saved.recharging);
    shield->setEnable(saved.enabled);
    shield->setDown(saved.down);
}

// The upper limit is where Item::click() stops: radar accepts 0 to 11, hull 1 to 11. The item
// number itself must be a valid catalogue index.
bool Player::isPurchaseCount(int item, int clicks) {
    const CatalogueTable::ItemRow& row = CatalogueTable::ITEM_ROWS[item];
    return clicks >= row.startClicks && clicks <= row.maxClicks + 1;
}

int* Player::getScoreP() {
    return scoreP;
}
void Player::setScoreP(int* score) {
    scoreP = score;
}
int* Player::getRemainingEnemiesP() {
    return remainingEnemiesP;
}
void Player::setRemainingEnemiesP(int* remainingEnemies) {
    remainingEnemiesP = remainingEnemies;
}
int Player::getHullFlash() const {
    return hullFlash;
}
int Player::getBulletsHit() const {
    return bulletsHit;
}
void Player::incBulletsHit() {
    ++bulletsHit;
}
int Player::getMaxHealth() const {
    return maxHealth;
}
void Player::setMaxHealth(int value) {
    maxHealth = value;
}
int* Player::getInventoryP() {
    return inventoryP;
}
int Player::getCargo() const {
    return cargo;
}
int Player::getMaxCargo() const {
    return maxCargo;
}
void Player::setMaxCargo(int units) {
    maxCargo = units;
}
int Player::getDecayStep() const {
    return decayStep;
}
// decayCount is left alone, so the unit being counted keeps its old interval and the new step
// applies from the next loss or restart().
void Player::setDecayStep(int step) {
    decayStep = step;
}
// Only stores the values: the guns' speed and the decay step take them up at the next reset(), so
// call this before it. The cargo purchase also adds the slowing to its new step.
void Player::setEase(float turnScale, int slowing) {
    gunTurnScale = turnScale;
    decaySlowing = slowing;
}
int Player::getDecaySlowing() const {
    return decaySlowing;
}
float Player::getRadarRange() const {
    return radarRange;
}
// The first radar purchase switches it on at 1.0; the ten upgrades after it lead to about 2.0.
void Player::incRadarRange() {
    radarRange += 0.1f;
}
bool Player::getScanEnemiesRemaining() const {
    return scanEnemiesRemaining;
}
void Player::setScanEnemiesRemaining(bool on) {
    scanEnemiesRemaining = on;
}
bool Player::getScanEnemiesHealth() const {
    return scanEnemiesHealth;
}
void Player::setScanEnemiesHealth(bool on) {
    scanEnemiesHealth = on;
}
bool Player::getScanEnemiesShields() const {
    return scanEnemiesShields;
}
void Player::setScanEnemiesShields(bool on) {
    scanEnemiesShields = on;
}
bool Player::isRadarEnable() const {
    return radarEnable;
}
void Player::setRadarEnable(bool on) {
    radarEnable = on;
}
Weapon** Player::getWeaponsP() {
    return weaponsP;
}
Item** Player::getItemsP() {
    return itemsP;
}

// The effect is given the purchases made before this one, so the count goes up only after it
// returns: the first shield purchase sees 0 and switches the shield on, the second sees 1 and
// raises its maximum from 200 to 220. Repairs are not counted, so their price stays the same.
Player::ItemSale Player::applyItem(int item) {
    Item* record = itemsP[item];
    const ItemSale sale = CatalogueTable::ITEM_ROWS[item].effect(this, record, record->getClicks(),
                                                                 display->getMaxFPS() * SECONDS_PER_MINUTE);
    if (sale.counted) {
        record->click();
    }
    return sale;
}
MissileLauncher* Player::getMissileLauncher() {
    return missileLauncher;
}
void Player::setMissileTargetChooserP(MissileTargetChooser* chooser) {
    missileTargetChooserP = chooser;
}
Object** Player::getRaidersP() {
    return raidersP;
}
int Player::getTotalRaiders() const {
    return totalRaiders;
}
// The array stays the caller's, and total must not exceed its length, since collisions() uses that
// many entries without a null check.
void Player::setRaidersP(Object** craft, int total) {
    raidersP = craft;
    totalRaiders = total;
}

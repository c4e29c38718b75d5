#include "enemies/Enemy.h"

#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/Missile.h"
#include "combat/MissileLauncher.h"
#include "combat/Shield.h"
#include "pack/Catalogue.h"
#include "pack/EnemyCannonFrames.h"
#include "pack/ParticleFrames.h"
#include "player/Player.h"

#include "QV_Audio.h"
#include "QV_ParticleGenerator.h"
#include "QV_Sample.h"
#include "QV_Util.h"

#include <algorithm>
#include <cmath>
namespace {

// One cannon, three generators (trail, smoke, sparks) and the pixel test on the rotated image.
constexpr int TOTAL_CANNONS = 1;
constexpr int TOTAL_GENERATORS = 3;
constexpr int TRAIL = 0;
constexpr int SMOKE = 1;
constexpr int SPARKS = 2;

// Every craft starts drifting slowly left and down (speedY is positive upwards).
constexpr float START_SPEED_X = -0.05f;
constexpr float START_SPEED_Y = -0.02f;
constexpr float START_ACCELERATION_X = 0.0015f;
constexpr float START_ACCELERATION_Y = -0.00002f;

// Steering pushes each axis towards its share of the speed limit by these amounts a frame.
constexpr float STEER_X = 0.02f;
constexpr float STEER_Y = 0.03f;
// Break-aways aim at the top edge of the world, anywhere this far either side of the base.
constexpr int BREAK_AWAY_SPREAD = 2000;
constexpr float WORLD_TOP = 0;

// Craft enter far to the left (-1300 to -300) or right (2900 to 3900) of the base, 0 to 200 high.
constexpr int SPAWN_WIDTH = 1000;
constexpr int SPAWN_LEFT = -1300;
constexpr int SPAWN_RIGHT = 2900;
constexpr int SPAWN_HEIGHT = 200;

// One chance in 41 a frame to pull the trigger on an attack run.
constexpr int FIRE_CHANCE = 40;
constexpr int PERCENT = 100; // the difficulty's toughness that leaves a kind's row as it stands

// Enemy cannons fire, with a weapon that names no catalogue entry.
constexpr int ENEMY_WEAPON = Catalogue::UNLISTED_WEAPON;
constexpr int CANNON_FRAME = EnemyCannonFrames::BARREL;
constexpr int AIM_FRAME = EnemyCannonFrames::SIGHT;
// Frames of the particle sheet: the flight trail, the smoke of a damaged craft and the sparks
// of a falling wreck (a hit's sparks are every craft's, HULL_SPARKS_FRAME).
constexpr int TRAIL_FRAME = ParticleFrames::FIRE;
constexpr int SMOKE_FRAME = ParticleFrames::SMOKE;
constexpr int WRECK_SPARKS_FRAME = ParticleFrames::FIRE;
constexpr float BULLET_FRICTION = 0.003f;

// The wreck falls faster each frame and is gone once below this depth.
constexpr float WRECK_FALL = -0.3f;
constexpr float WRECK_GONE_BELOW = 5000;

} // namespace

Enemy::Enemy(const EnemyKind& kindRow, const std::string& name, QV_Display* displayP,
             QV_Sprite* particleSprite, QV_Sprite* cannonSprite, QV_Sprite* shieldSprite,
             QV_Sprite* lightSprite, Object* bodyTemplate)
    : Object(name, displayP, particleSprite, cannonSprite, shieldSprite, lightSprite, bodyTemplate,
             TOTAL_CANNONS, TOTAL_GENERATORS, HitMode::HIT_ROTATED),
      kind(kindRow), playerP(nullptr), trailGenerator(particleGenerators[TRAIL]),
      smokeGenerator(particleGenerators[SMOKE]), sparksGenerator(particleGenerators[SPARKS]),
      sampleHit(nullptr), sampleExplosion(nullptr), sampleFire(nullptr), sampleShieldHit(nullptr),
      action(Action::NONE), targetX(0), targetY(0), speedLimit(0), hullPercent(PERCENT),
      reloadPercent(PERCENT) {
    // Frames are not checked when drawn: sheets with fewer frames than the craft selects are
    // refused here, at loading.
    requireFrames(kind.lastFlightFrame + 1);
    cannons[0]->requireFrames(std::max({CANNON_FRAME, AIM_FRAME, kind.hullFrame, kind.bulletFrame}) + 1);
    particleSprite->requireFrames(
        std::max({TRAIL_FRAME, SMOKE_FRAME, WRECK_SPARKS_FRAME, HULL_SPARKS_FRAME}) + 1);
    reset();
}

Enemy::~Enemy() {
    delete sampleHit;
    delete sampleExplosion;
}

void Enemy::setPlayerP(Player* player) {
    playerP = player;
}

void Enemy::setSamplesP(SoundTable* samples) {
    Object::setSamplesP(samples);
    if (samples == nullptr || sampleExplosion != nullptr) {
        return;
    }
    const SoundTable& table = *samples;
    QV_Audio* audio = table[Sound::METAL_HIT]->getAudio();
    if (kind.hullHitSound) {
        sampleHit = new QV_Sample("", audio, table[Sound::METAL_HIT]);
    }
    sampleExplosion = new QV_Sample("", audio, table[kind.explosionSample]);
    sampleFire = table[Sound::ENEMY_FIRE];
    sampleShieldHit = table[Sound::SHIELD_HIT];
}

void Enemy::reset() {
    Object::reset();
    action = Action::NONE;
    targetX = 0;
    targetY = 0;
    speedLimit = kind.resetSpeedLimit;
    health = kind.health * hullPercent / PERCENT;
    speedX = START_SPEED_X;
    speedY = START_SPEED_Y;
    accelerationX = START_ACCELERATION_X;
    accelerationY = START_ACCELERATION_Y;

    trailGenerator->setAcceleration(accelerationX, accelerationY);
    trailGenerator->setCurrentFrame(TRAIL_FRAME);
    trailGenerator->setStartAlpha(40);
    trailGenerator->setStartScale(0, 0);
    trailGenerator->setScaleStep(0.01f, 0.01f);
    trailGenerator->start(x, y, 2, 0);

    smokeGenerator->setAcceleration(0.01f, -0.0001f);
    smokeGenerator->setCurrentFrame(SMOKE_FRAME);

    configureHullSparks(sparksGenerator);

    Cannon* cannon = cannons[0];
    cannon->setWeapon(ENEMY_WEAPON);
    cannon->setBulletDamage(kind.bulletDamage);
    cannon->setCurrentFrame(CANNON_FRAME);
    cannon->setHullFrame(kind.hullFrame);
    cannon->setAimFrame(AIM_FRAME);
    cannon->setBulletFrame(kind.bulletFrame);
    cannon->setFriction(BULLET_FRICTION, BULLET_FRICTION);
    cannon->setPower(kind.power);
    cannon->setReloadTime(kind.reloadTime * reloadPercent / PERCENT);
    cannon->setLife(kind.bulletLife);
    cannon->setX(x);
    cannon->setY(y);
    cannon->setEnableTargetting(false);
}

void Enemy::setToughness(int hull, int reload) {
    hullPercent = hull;
    reloadPercent = reload;
}

void Enemy::restart(bool flag) {
    reset();
    if (!flag) {
        return;
    }
    if (QV_Util::random(1) != 0) {
        x = QV_Util::random(SPAWN_WIDTH) + SPAWN_LEFT;
    } else {
        x = QV_Util::random(SPAWN_WIDTH) + SPAWN_RIGHT;
    }
    y = QV_Util::random(SPAWN_HEIGHT);
    startAnimation(1, kind.lastFlightFrame, 0);
    enable = true;
}

void Enemy::activateShield(bool on) {
    if (!on) {
        return;
    }
    shield->setHealth(kind.shieldHealth);
    shield->setEnable(true);
}

void Enemy::run() {
    if (!enable) {
        return;
    }
    Object::run();
    shield->setX(x);
    shield->setY(y);
    cannons[0]->setX(x);
    cannons[0]->setY(y);
    aimCannon();
    if (QV_Util::random(FIRE_CHANCE) == 0 && action == Action::ATTACK_RUN) {
        const int fired = cannons[0]->getBulletsFired();
        cannons[0]->shoot();
        if (sampleFire != nullptr && cannons[0]->getBulletsFired() > fired) {
            sampleFire->playAlone();
        }
    }
    steer();
    trailGenerator->setSource(x, y);
    sparksGenerator->setSource(x, y + QV_Util::random(6) - 3);
    smokeGenerator->setSource(x - 32, y + QV_Util::random(6) - 3);
    if (health > 0) {
        collisions();
        if (health > 0) {
            return;
        }
    }
    fallAsWreck();
}

void Enemy::aimCannon() {
    if (kind.aimAtBase) {
        cannons[0]->setAngle(QV_Util::degrees(std::atan2(playerP->getY() - y, playerP->getX() - x)));
    } else {
        cannons[0]->setAngle(angle);
    }
}

// Distances are measured to the point chosen in the previous frame; the new point is chosen
// after the state changes, and the steering below still heads for the old one.
void Enemy::steer() {
    const float dx = targetX - x;
    const float dy = targetY - y;
    const float heading = std::atan2(dy, dx);
    const float c = std::cos(heading);
    const float s = -std::sin(heading); // the upward share
    const float d = std::sqrt(dx * dx + dy * dy);

    if (action == Action::BREAK_AWAY && d < kind.reattackDistance) {
        action = Action::NONE;
    }
    if (action == Action::ATTACK_RUN && d < kind.breakAwayDistance) {
        action = Action::BREAK_AWAY;
    }
    if (action == Action::NONE) {
        action = Action::ATTACK_RUN;
    }
    if (action == Action::ATTACK_RUN) {
        targetX = playerP->getX();
        targetY = playerP->getY() - kind.attackHeight;
        speedLimit = kind.attackSpeedLimit;
    }
    if (action == Action::BREAK_AWAY) {
        targetX = playerP->getX() + QV_Util::random(2 * BREAK_AWAY_SPREAD) - BREAK_AWAY_SPREAD;
        targetY = WORLD_TOP;
        speedLimit = kind.breakAwaySpeedLimit;
    }
    accelerationX = speedX > speedLimit * c ? -STEER_X * std::fabs(c) : STEER_X * std::fabs(c);
    accelerationY = speedY > speedLimit * s ? -STEER_Y * std::fabs(s) : STEER_Y * std::fabs(s);
}

void Enemy::fallAsWreck() {
    accelerationY = WRECK_FALL;
    if (y > WRECK_GONE_BELOW) {
        enable = false;
        int* remaining = playerP->getRemainingEnemiesP();
        if (remaining != nullptr) {
            --*remaining;
        }
    }
    sparksGenerator->setCurrentFrame(WRECK_SPARKS_FRAME);
    sparksGenerator->setStartSpeed(200, 150);
    sparksGenerator->setParticleATime(50);
    sparksGenerator->start(x, y, 1, 1);
}

void Enemy::collisions() {
    for (int i = 0; i < playerP->getTotalCannons(); ++i) {
        Cannon* gun = playerP->getCannon(i);
        testBulletsP = gun->getBulletsP();
        strikeTest(testBulletsP, gun->getBusyEnd(), [this](Bullet* bullet) { strike(bullet); });
    }
    if (!kind.hitByMissiles) {
        return;
    }
    MissileLauncher* launcher = playerP->getMissileLauncher();
    strikeTest(launcher->getMissilesP(), launcher->getTotalMissiles(),
               [this](Missile* missile) { strike(missile); });
}

// The shield first; a projectile it stops still strikes the hull if it lies over it.
void Enemy::strike(Bullet* projectile) {
    const float px = projectile->getX();
    const float py = projectile->getY();
    if (shield->getHealth() > 0 && shield->hitTest(px, py)) {
        projectile->hit();
        shield->hit(projectile);
        playerP->incBulletsHit();
        if (sampleShieldHit != nullptr) {
            sampleShieldHit->playAlone();
        }
    }
    if (hitTest(px, py)) {
        projectile->hit();
        hit(projectile);
    }
}

void Enemy::hit(Bullet* bullet) {
    const bool wasFlying = health > 0;
    Object::hit(bullet);
    playerP->incBulletsHit();
    smokeGenerator->setGenerateTime(health * 4);
    sparksGenerator->setAcceleration(accelerationX, accelerationY);
    sparksGenerator->start(bullet->getX(), bullet->getY(), 1, 1);
    // Every hit that leaves the hull at 0 pays the kill: two bullets landing in the frame of the
    // kill pay it twice, a bonus for concentrated fire.
    int* score = playerP->getScoreP();
    if (health == 0 && score != nullptr) {
        *score += kind.killScore;
    }
    if (wasFlying && health == 0 && sampleExplosion != nullptr) {
        sampleExplosion->play();
    }
    if (sampleHit != nullptr) {
        sampleHit->play();
    }
}

void Enemy::draw() {
    if (!enable) {
        return;
    }
    trailGenerator->draw();
    Object::draw();
    cannons[0]->draw();
    sparksGenerator->draw();
    smokeGenerator->draw();
    shield->draw();
    if (playerP->getScanEnemiesHealth()) {
        drawHealthbar();
    }
    if (playerP->getScanEnemiesShields()) {
        drawShieldsbar();
    }
}

bool Enemy::isStruckByMissiles() const {
    return kind.hitByMissiles;
}

float Enemy::getTargetX() const {
    return targetX;
}
float Enemy::getTargetY() const {
    return targetY;
}

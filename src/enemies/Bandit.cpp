#include "enemies/Bandit.h"

#include "pack/EnemyCannonFrames.h"

const EnemyKind Bandit::KIND = {
    20,                               // health after reset
    8,                                // shield health when activated
    200,                              // score for the kill
    3.0f,                             // speed limit after reset
    true,                             // cannon points at the base (else along the heading)
    400,                              // attack point this far above the base
    2.0f,                             // speed limit on the attack run
    300,                              // attack run breaks away within this distance
    100,                              // break-away attacks again within this distance
    3.0f,                             // speed limit in break-away
    true,                             // struck by the base's missiles
    false,                            // metal hit sound on every hull hit
    Object::SAMPLE_EXPLOSION_MEDIUM,  // explosion when destroyed
    3,                                // flight animation: frames 1 to this
    1,                                // cannon: bullet damage
    EnemyCannonFrames::BANDIT_TURRET, // cannon: housing frame
    EnemyCannonFrames::BOLT,          // cannon: bullet frame
    9.0f,                             // cannon: bullet speed, pixels a frame
    25,                               // cannon: reload time, frames
    160,                              // cannon: bullet flight time, frames
};

Bandit::Bandit(std::string name, QV_Display* displayP, QV_Sprite* particleSprite, QV_Sprite* cannonSprite,
               QV_Sprite* shieldSprite, QV_Sprite* lightSprite, Object* bodyTemplate)
    : Enemy(KIND, name, displayP, particleSprite, cannonSprite, shieldSprite, lightSprite, bodyTemplate) {}

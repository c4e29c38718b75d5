#include "enemies/Armadillo.h"

#include "pack/EnemyCannonFrames.h"

const EnemyKind Armadillo::KIND = {
    25,                              // health after reset
    10,                              // shield health when activated
    200,                             // score for the kill
    3.0f,                            // speed limit after reset
    false,                           // cannon points at the base (else along the heading)
    0,                               // attack point this far above the base
    3.0f,                            // speed limit on the attack run
    300,                             // attack run breaks away within this distance
    100,                             // break-away attacks again within this distance
    4.0f,                            // speed limit in break-away
    true,                            // struck by the base's missiles
    false,                           // metal hit sound on every hull hit
    Object::SAMPLE_EXPLOSION_MEDIUM, // explosion when destroyed
    3,                               // flight animation: frames 1 to this
    2,                               // cannon: bullet damage
    EnemyCannonFrames::BARREL,       // cannon: housing frame
    EnemyCannonFrames::SLUG,         // cannon: bullet frame
    8.0f,                            // cannon: bullet speed, pixels a frame
    60,                              // cannon: reload time, frames
    160,                             // cannon: bullet flight time, frames
};

Armadillo::Armadillo(std::string name, QV_Display* displayP, QV_Sprite* particleSprite,
                     QV_Sprite* cannonSprite, QV_Sprite* shieldSprite, QV_Sprite* lightSprite,
                     Object* bodyTemplate)
    : Enemy(KIND, name, displayP, particleSprite, cannonSprite, shieldSprite, lightSprite, bodyTemplate) {}

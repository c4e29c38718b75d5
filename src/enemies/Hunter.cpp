#include "enemies/Hunter.h"

#include "pack/EnemyCannonFrames.h"

const EnemyKind Hunter::KIND = {
    8,                              // health after reset
    4,                              // shield health when activated
    100,                            // score for the kill
    2.0f,                           // speed limit after reset
    false,                          // cannon points at the base (else along the heading)
    0,                              // attack point this far above the base
    2.0f,                           // speed limit on the attack run
    250,                            // attack run breaks away within this distance
    200,                            // break-away attacks again within this distance
    3.0f,                           // speed limit in break-away
    false,                          // struck by the base's missiles
    true,                           // metal hit sound on every hull hit
    Object::SAMPLE_EXPLOSION_SMALL, // explosion when destroyed
    2,                              // flight animation: frames 1 to this
    1,                              // cannon: bullet damage
    EnemyCannonFrames::BARREL,      // cannon: housing frame
    EnemyCannonFrames::PELLET,      // cannon: bullet frame
    5.5f,                           // cannon: bullet speed, pixels a frame
    100,                            // cannon: reload time, frames
    140,                            // cannon: bullet flight time, frames
};

Hunter::Hunter(std::string name, QV_Display* displayP, QV_Sprite* particleSprite, QV_Sprite* cannonSprite,
               QV_Sprite* shieldSprite, QV_Sprite* lightSprite, Object* bodyTemplate)
    : Enemy(KIND, name, displayP, particleSprite, cannonSprite, shieldSprite, lightSprite, bodyTemplate) {}

#include "enemies/EnemyKind.h"

#include "pack/EnemyCannonFrames.h"

const EnemyKind EnemyKind::ROWS[StageFiles::KINDS] = {
    {
        // hunters
        8,                         // health after reset
        4,                         // shield health when activated
        100,                       // score for the kill
        2.0f,                      // speed limit after reset
        false,                     // cannon points at the base (else along the heading)
        0,                         // attack point this far above the base
        2.0f,                      // speed limit on the attack run
        250,                       // attack run breaks away within this distance
        200,                       // break-away attacks again within this distance
        3.0f,                      // speed limit in break-away
        false,                     // struck by the base's missiles
        true,                      // metal hit sound on every hull hit
        Sound::EXPLOSION_SMALL,    // explosion when destroyed
        2,                         // flight animation: frames 1 to this
        1,                         // cannon: bullet damage
        EnemyCannonFrames::BARREL, // cannon: housing frame
        EnemyCannonFrames::PELLET, // cannon: bullet frame
        5.5f,                      // cannon: bullet speed, pixels a frame
        100,                       // cannon: reload time, frames
        140,                       // cannon: bullet flight time, frames
    },
    {
        // armadillos
        25,                        // health after reset
        10,                        // shield health when activated
        200,                       // score for the kill
        3.0f,                      // speed limit after reset
        false,                     // cannon points at the base (else along the heading)
        0,                         // attack point this far above the base
        3.0f,                      // speed limit on the attack run
        300,                       // attack run breaks away within this distance
        100,                       // break-away attacks again within this distance
        4.0f,                      // speed limit in break-away
        true,                      // struck by the base's missiles
        false,                     // metal hit sound on every hull hit
        Sound::EXPLOSION_MEDIUM,   // explosion when destroyed
        3,                         // flight animation: frames 1 to this
        2,                         // cannon: bullet damage
        EnemyCannonFrames::BARREL, // cannon: housing frame
        EnemyCannonFrames::SLUG,   // cannon: bullet frame
        8.0f,                      // cannon: bullet speed, pixels a frame
        60,                        // cannon: reload time, frames
        160,                       // cannon: bullet flight time, frames
    },
    {
        // bandits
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
        Sound::EXPLOSION_MEDIUM,          // explosion when destroyed
        3,                                // flight animation: frames 1 to this
        1,                                // cannon: bullet damage
        EnemyCannonFrames::BANDIT_TURRET, // cannon: housing frame
        EnemyCannonFrames::BOLT,          // cannon: bullet frame
        9.0f,                             // cannon: bullet speed, pixels a frame
        25,                               // cannon: reload time, frames
        160,                              // cannon: bullet flight time, frames
    },
    {
        // cruisers
        60,                                // health after reset
        25,                                // shield health when activated
        200,                               // score for the kill
        3.0f,                              // speed limit after reset
        true,                              // cannon points at the base (else along the heading)
        400,                               // attack point this far above the base
        1.0f,                              // speed limit on the attack run
        300,                               // attack run breaks away within this distance
        100,                               // break-away attacks again within this distance
        2.0f,                              // speed limit in break-away
        true,                              // struck by the base's missiles
        false,                             // metal hit sound on every hull hit
        Sound::EXPLOSION_LARGE,            // explosion when destroyed
        3,                                 // flight animation: frames 1 to this
        6,                                 // cannon: bullet damage
        EnemyCannonFrames::CRUISER_TURRET, // cannon: housing frame
        EnemyCannonFrames::BOLT,           // cannon: bullet frame
        8.0f,                              // cannon: bullet speed, pixels a frame
        100,                               // cannon: reload time, frames
        160,                               // cannon: bullet flight time, frames
    },
};

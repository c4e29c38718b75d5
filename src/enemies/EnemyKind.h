// EnemyKind: the numbers and choices of one raider kind, which are all that tells the kinds
// apart (Enemy is the one behaviour of them all). ROWS holds every kind, indexed by the kind of
// the stage's wave table (StageFiles::Kind).
#pragma once

#include "combat/SoundTable.h"
#include "pack/StageFiles.h"

// Distances are world pixels, speeds pixels a frame, times frames.
struct EnemyKind {
    int health;       // hull after reset
    int shieldHealth; // shield when the stage gives the craft one
    int killScore;    // added to the game's score when the hull reaches 0
    float resetSpeedLimit;
    bool aimAtBase;     // the cannon points at the base; otherwise along the craft's heading
    float attackHeight; // the attack run aims this far above the base
    float attackSpeedLimit;
    float breakAwayDistance; // an attack run breaks away within this distance of its point
    float reattackDistance;  // a break-away attacks again within this distance of its point
    float breakAwaySpeedLimit;
    bool hitByMissiles;
    bool hullHitSound;     // plays the metal hit on every hull hit
    Sound explosionSample; // played when the hull reaches 0
    int lastFlightFrame;   // the flight animation loops frames 1 to this
    // The cannon.
    int bulletDamage;
    int hullFrame;
    int bulletFrame;
    float power; // bullet launch speed
    int reloadTime;
    int bulletLife; // frames a bullet flies before it fades

    // Hunters: small and quick, diving at the base and firing along their heading; missiles pass
    // through them. Armadillos: armoured and fast on their attack runs, firing along their
    // heading. Bandits: hovering 400 pixels above the base and shooting down at it, reloading
    // fast. Cruisers: heavy and slow, hovering above the base, with heavy bullets.
    static const EnemyKind ROWS[StageFiles::KINDS];
};

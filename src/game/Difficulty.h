// Difficulty: the three levels a player chooses on the OPTIONS page, one row of levers each.
// NORMAL is the game as it is tuned, every lever at rest; EASY eases a newcomer in (quicker
// cannons, a slower decay, a purse to start with, softer raiders that fire less) and HARD
// presses a veteran (a quicker decay, tougher raiders that fire more). config.cfg stores the
// level's number, 0 to 2.
#pragma once

#include "QV_Game.h"

namespace Difficulty {

enum class Level { Easy, Normal, Hard };
constexpr int COUNT = 3;
static_assert(COUNT == QV_Game::DIFFICULTY_LEVELS);

struct Levers {
    const char* name;        // on the OPTIONS row and beside each score in the high-score table
    const char* summary;     // the OPTIONS page's message while its row is selected
    float gunTurnScale;      // of the cannons' start turn rate (shop upgrades add to it as ever)
    int decaySlowing;        // frames added to each melange unit's decay time: more pays more
    int startCoins;          // added to the coins a run's first stage hands out
    int raiderHullPercent;   // of every kind's hull
    int raiderReloadPercent; // of every kind's frames between shots: more fires less
};

inline constexpr Levers LEVERS[COUNT] = {
    {"EASY", "DIFFICULTY EASY: QUICK CANNONS, SLOW DECAY, 1000 COINS, WEAK RAIDERS", 1.5f, 3, 1000, 75, 150},
    {"NORMAL", "DIFFICULTY NORMAL: THE GAME AS IT IS TUNED", 1.0f, 0, 0, 100, 100},
    {"HARD", "DIFFICULTY HARD: QUICK DECAY, TOUGH RAIDERS THAT FIRE MORE", 1.0f, -1, 0, 150, 70},
};

// The level of config.cfg's number, which QV_Game keeps within 0..COUNT - 1.
constexpr Level levelOf(int number) {
    return static_cast<Level>(number);
}
constexpr const Levers& leversOf(Level level) {
    return LEVERS[static_cast<int>(level)];
}

} // namespace Difficulty

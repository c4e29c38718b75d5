// WaveMakeup: how many craft of each enemy kind take part in a wave of a stage: the stage's
// count, but never more than the game's pool of that kind holds, so that every craft counted
// for a wave can be fought and the wave can end.
#pragma once

#include "enemies/Armadillo.h"
#include "enemies/Bandit.h"
#include "enemies/Cruiser.h"
#include "enemies/Hunter.h"
#include "pack/StageFiles.h"

class Stage;

class WaveMakeup {
  public:
    // The game's pools, by the kinds of the stage's wave table (StageFiles::Kind).
    static constexpr int POOL_SIZES[StageFiles::KINDS] = {Hunter::POOL_SIZE, Armadillo::POOL_SIZE,
                                                          Bandit::POOL_SIZE, Cruiser::POOL_SIZE};

    static int count(Stage* stage, int kind, int wave);
    // The craft of all four kinds in the wave.
    static int total(Stage* stage, int wave);
};

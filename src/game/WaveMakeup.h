// WaveMakeup: how many craft of each enemy kind take part in a wave of a stage: the stage's
// count, but never more than the game's pool of that kind holds, so that every craft counted
// for a wave can be fought and the wave can end.
#pragma once

#include "pack/StageFiles.h"

class Stage;

class WaveMakeup {
  public:
    static int count(Stage* stage, int kind, int wave);
    // The craft of all four kinds in the wave.
    static int total(Stage* stage, int wave);
};

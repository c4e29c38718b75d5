/*
 * Sizes a wave from the stage's figures, one kind at a time.
 */
#include "game/WaveMakeup.h"

#include "world/Stage.h"

#include <algorithm>

int WaveMakeup::count(Stage* stage, int kind, int wave) {
    return std::min(stage->getEnemiesNumber(kind, wave), StageFiles::KIND_ROWS[kind].pool);
}

int WaveMakeup::total(Stage* stage, int wave) {
    int craft = 0;
    for (int kind = 0; kind < StageFiles::KINDS; ++kind) {
        // Adds capped counts, the same ones armPool enables craft by.
        craft += count(stage, kind, wave);
    }
    return craft;
}

/*
 * Runs the four groups of sheet painters in turn, stopping at the first one that reports failure.
 */
#include "image/SheetMaker.h"

#include "image/BaseSheets.h"
#include "image/EffectSheets.h"
#include "image/EnemySheets.h"
#include "image/IconSheet.h"

bool SheetMaker::makeAll(const std::string& dataDir) {
    return EnemySheets::makeAll(dataDir) && BaseSheets::makeAll(dataDir) && EffectSheets::makeAll(dataDir) &&
           IconSheet::make(dataDir);
}

/*
 * Runs the four sheet makers in turn and stops at the first failure, leaving later sheets
 * unwritten.
 */
#include "SheetMaker.h"

#include "BaseSheets.h"
#include "EffectSheets.h"
#include "EnemySheets.h"
#include "IconSheet.h"

bool SheetMaker::makeAll(const std::string& dataDir) {
    return EnemySheets::makeAll(dataDir) && BaseSheets::makeAll(dataDir) && EffectSheets::makeAll(dataDir) &&
           IconSheet::make(dataDir);
}

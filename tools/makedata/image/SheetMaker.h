// SheetMaker: writes every sprite sheet of the objects folder except the stage map: the
// enemies and their cannons, the outpost and its guns, effects, shields and icons, each with
// its sprite data file.
#pragma once

#include <string>

class SheetMaker {
  public:
    static bool makeAll(const std::string& dataDir);
};

// SoundMaker: designs the game's sound effects (the seven weapons' shots, the hull and
// shield hits, the menu click, the explosions of three sizes, the raiders' shots, the
// shop's purchase, a wave's end and the game's) as patches and writes them, with the two
// pieces of MusicMaker, into the data pack as Ogg Vorbis files.
#pragma once

#include <string>

class SoundMaker {
  public:
    // Writes <dataDir>sounds/*.ogg and <dataDir>musics/menu.ogg and play.ogg; false after a failure
    // (already reported on standard error).
    static bool makeAll(const std::string& dataDir);
};

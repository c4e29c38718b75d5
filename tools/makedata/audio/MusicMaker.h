// MusicMaker: composes and renders the game's two pieces for a desert outpost at dusk (lute,
// reed flute, pad, bass, hand drums and wind over a Hijaz scale on D): the slow menu music
// and the longer, driving music of the fight. Each is mixed as a circle, so its end flows
// into its start when it is replayed or looped.
#pragma once

#include <string>

class MusicMaker {
  public:
    // Write the music as a stereo Ogg file; false after a failure (reported on stderr).
    static bool makeMenu(const std::string& path);
    static bool makePlay(const std::string& path);
};

// MusicMaker: composes and renders the menu music, a slow loop for a desert outpost at
// dusk (lute, reed flute, pad, bass, hand drums and wind over a Hijaz scale on D). The
// piece is mixed as a circle, so its end flows into its start when the menu replays it.
#pragma once

#include <string>

class MusicMaker {
  public:
    // Writes the music as a stereo Ogg file; false after a failure (reported on stderr).
    static bool make(const std::string& path);
};

// OggWriter: encodes the generator's signals as Ogg Vorbis files. The stream serial number
// is fixed, so the same signal always gives the same bytes.
#pragma once

#include "audio/Synth.h"

#include <string>
#include <vector>

class OggWriter {
  public:
    // Writes one channel per signal (all of the same length) at Synth::RATE, with VBR
    // `quality` from -0.1 to 1, and creates missing folders. Prints the path and returns
    // false when the file cannot be encoded or written.
    static bool save(const std::vector<Synth::Signal>& channels, float quality, const std::string& path);
};

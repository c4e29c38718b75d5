// SoundFixture: small sound files for tests, written into the test workspace.
#pragma once

#include <string>

class SoundFixture {
  public:
    // A WAV of `seconds` of a quiet square tone at 44100 Hz, in the fixture folder `name`.
    static std::string toneFile(const std::string& name, float seconds);
};

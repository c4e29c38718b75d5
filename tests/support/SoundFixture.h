// SoundFixture: small sound files for tests, written into the test workspace, and whether a
// sound is heard.
#pragma once

#include <string>

class QV_Audio;
class QV_Sample;

class SoundFixture {
  public:
    // An instance of `audio`'s sound pool is playing `sample`'s sound data (or a copy's).
    static bool sounding(QV_Audio* audio, QV_Sample* sample);
    // A WAV of `seconds` of a quiet square tone at 44100 Hz, in the fixture folder `name`.
    static std::string toneFile(const std::string& name, float seconds);
};

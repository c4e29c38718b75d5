/*
 * Writes a generated square wave to a WAV file, and searches an audio object's instance pool for a
 * given sound. The two halves share no state.
 */
#include "SoundFixture.h"

#include "QV_Audio.h"
#include "QV_Sample.h"
#include "TestWorkspace.h"

#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {
constexpr unsigned int RATE = 44100;     // Hz
constexpr int16_t LEVEL = 800;           // about -32 dBFS
constexpr unsigned int HALF_PERIOD = 50; // samples: a 441 Hz tone
} // namespace

std::string SoundFixture::toneFile(const std::string& name, float seconds) {
    const std::string path = TestWorkspace::freshDir("tone-" + name) + name + ".wav";
    // The fraction of a frame is dropped: 0.5 seconds gives 22050 frames.
    const auto frames = static_cast<unsigned int>(seconds * RATE);
    auto* data = static_cast<int16_t*>(al_malloc(frames * sizeof(int16_t)));
    for (unsigned int i = 0; i < frames; ++i) {
        data[i] = (i / HALF_PERIOD) % 2 == 0 ? LEVEL : static_cast<int16_t>(-LEVEL);
    }
    // The last argument hands the buffer to the sample, so destroying the sample frees it too;
    // that is why it comes from al_malloc.
    ALLEGRO_SAMPLE* sample =
        al_create_sample(data, frames, RATE, ALLEGRO_AUDIO_DEPTH_INT16, ALLEGRO_CHANNEL_CONF_1, true);
    EXPECT_TRUE(al_save_sample(path.c_str(), sample));
    al_destroy_sample(sample);
    return path;
}

bool SoundFixture::sounding(QV_Audio* audio, QV_Sample* sample) {
    for (int i = 0; i < audio->getTotalSoundInstances(); ++i) {
        ALLEGRO_SAMPLE_INSTANCE* instance = audio->getSoundInstance(i);
        ALLEGRO_SAMPLE* playing = al_get_sample(instance);
        // Compares the data buffers, not the sample objects, so that another sample sharing the
        // same buffer also matches.
        if (al_get_sample_instance_playing(instance) && playing != nullptr &&
            al_get_sample_data(playing) == al_get_sample_data(sample->getSample())) {
            return true;
        }
    }
    return false;
}

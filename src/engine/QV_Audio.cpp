/*
 * Sets up Allegro's output chain, in which sample instances and a separate music mixer feed one
 * main mixer, and that mixer feeds the voice. The constructor either completes the whole chain or
 * takes it down again and leaves the object off, with both totals at zero. The later methods lean
 * on that state: their loops then run no times and the music mixer is not touched. Holding and
 * releasing share one flag per instance and one for the music mixer.
 */
#include "QV_Audio.h"

#include <allegro5/allegro_audio.h>

#include <cstdio>

namespace {
constexpr unsigned int OUTPUT_FREQUENCY = 44100; // Hz

// Creates and attaches one instance table, `made` counting the instances created so far so
// that a failure can release them; every step is checked before the next. The text of the
// step that failed, or null.
const char* createInstances(ALLEGRO_SAMPLE_INSTANCE** table, int count, ALLEGRO_MIXER* mixer, int& made,
                            const char* createFailure, const char* attachFailure) {
    for (int i = 0; i < count; ++i) {
        table[i] = al_create_sample_instance(nullptr);
        if (table[i] == nullptr) {
            return createFailure;
        }
        // Counted before the attach, so an instance that fails to attach is still released. If
        // creation fails at i = 2 the count is 2; if the attach fails there it is 3.
        ++made;
        if (!al_attach_sample_instance_to_mixer(table[i], mixer)) {
            return attachFailure;
        }
    }
    return nullptr;
}
} // namespace

QV_Audio::QV_Audio(QV_Display* displayP, int soundCount, int musicCount)
    : display(displayP), voice(nullptr), mixer(nullptr), musicMixer(nullptr), soundInstances(nullptr),
      musicInstances(nullptr), held(nullptr), musicHeld(false), totalSoundInstances(0),
      totalMusicInstances(0), on(false), traced(true), gains{1.0f, 1.0f} {
    const char* failure = open(soundCount, musicCount);
    if (failure != nullptr) {
        std::fprintf(stderr, "Sound is off: %s\n", failure);
        close();
        return;
    }
    totalSoundInstances = soundCount;
    totalMusicInstances = musicCount;
    // One flag per instance, sounds first and then musics, in the order anyInstance() uses. The
    // empty parentheses start every flag as false, which releaseAll() needs when nothing has been
    // held yet.
    held = new bool[soundCount + musicCount]();
    on = true;
}

// Returns the text of the first step that failed, or null. What was made before the failure stays
// in the members for close() to release.
const char* QV_Audio::open(int soundCount, int musicCount) {
    if (!al_install_audio()) {
        return "no sound device (the audio driver failed to start)";
    }
    voice = al_create_voice(OUTPUT_FREQUENCY, ALLEGRO_AUDIO_DEPTH_INT16, ALLEGRO_CHANNEL_CONF_2);
    if (voice == nullptr) {
        return "the output voice could not be created";
    }
    mixer = al_create_mixer(OUTPUT_FREQUENCY, ALLEGRO_AUDIO_DEPTH_FLOAT32, ALLEGRO_CHANNEL_CONF_2);
    if (mixer == nullptr) {
        return "the mixer could not be created";
    }
    if (!al_attach_mixer_to_voice(mixer, voice)) {
        return "the mixer could not be attached to the voice";
    }
    musicMixer = al_create_mixer(OUTPUT_FREQUENCY, ALLEGRO_AUDIO_DEPTH_FLOAT32, ALLEGRO_CHANNEL_CONF_2);
    if (musicMixer == nullptr) {
        return "the music mixer could not be created";
    }
    // Nested in the main mixer so that the streams can be halted on their own while the main mixer
    // keeps running.
    if (!al_attach_mixer_to_mixer(musicMixer, mixer)) {
        return "the music mixer could not be attached to the mixer";
    }
    // Null entries until created, so that close() knows what to release.
    soundInstances = new ALLEGRO_SAMPLE_INSTANCE*[soundCount]();
    musicInstances = new ALLEGRO_SAMPLE_INSTANCE*[musicCount]();
    totalSoundInstances = 0;
    const char* failure = createInstances(soundInstances, soundCount, mixer, totalSoundInstances,
                                          "a sample instance for sounds could not be created",
                                          "a sounds sample instance could not be attached to the mixer");
    // When the sounds failed the musics are not tried, and their total stays 0.
    if (failure == nullptr) {
        failure = createInstances(musicInstances, musicCount, mixer, totalMusicInstances,
                                  "a sample instance for musics could not be created",
                                  "a musics sample instance could not be attached to the mixer");
    }
    return failure;
}

// Releases from the sources towards the output: instances, music mixer, main mixer, voice.
// Pointers and totals are cleared on the way, so a second call does nothing.
void QV_Audio::close() {
    // Only what was made is released: after a failed step, Allegro's checks abort on any call
    // that is handed what that step did not give.
    for (int i = 0; i < totalSoundInstances; ++i) {
        al_destroy_sample_instance(soundInstances[i]);
    }
    for (int i = 0; i < totalMusicInstances; ++i) {
        al_destroy_sample_instance(musicInstances[i]);
    }
    delete[] soundInstances;
    delete[] musicInstances;
    soundInstances = nullptr;
    musicInstances = nullptr;
    totalSoundInstances = 0;
    totalMusicInstances = 0;
    if (musicMixer != nullptr) {
        al_destroy_mixer(musicMixer);
        musicMixer = nullptr;
    }
    if (mixer != nullptr) {
        al_destroy_mixer(mixer);
        mixer = nullptr;
    }
    if (voice != nullptr) {
        al_destroy_voice(voice);
        voice = nullptr;
    }
}

QV_Display* QV_Audio::getDisplay() {
    return display;
}
bool QV_Audio::isOn() const {
    return on;
}
// The index must be below getTotalSoundInstances(); while sound is off that total is 0 and there
// is no table to read.
ALLEGRO_SAMPLE_INSTANCE* QV_Audio::getSoundInstance(int i) {
    return soundInstances[i];
}
int QV_Audio::getTotalSoundInstances() const {
    return totalSoundInstances;
}

// Treats both tables as one run of indices. With 16 sounds, 15 is the last sound and 16 is music
// 0.
ALLEGRO_SAMPLE_INSTANCE* QV_Audio::anyInstance(int i) {
    return i < totalSoundInstances ? soundInstances[i] : musicInstances[i - totalSoundInstances];
}

bool QV_Audio::attachMusic(ALLEGRO_AUDIO_STREAM* stream) {
    // Testing `on` first keeps a null mixer from reaching Allegro while sound is off.
    return on && al_attach_audio_stream_to_mixer(stream, musicMixer);
}

// Flags only the instances that were playing, so releaseAll() leaves the silent ones silent. A
// second call keeps the earlier flags and adds whatever has started since.
void QV_Audio::holdAll() {
    for (int i = 0; i < totalSoundInstances + totalMusicInstances; ++i) {
        // Unlike stopping, clearing the playing flag keeps the position.
        if (al_get_sample_instance_playing(anyInstance(i))) {
            al_set_sample_instance_playing(anyInstance(i), false);
            held[i] = true;
        }
    }
    // A stream stopped would drop what it had decoded ahead; its mixer held skips nothing.
    if (on && !musicHeld) {
        al_set_mixer_playing(musicMixer, false);
        musicHeld = true;
    }
}

// Clears each flag as it resumes the instance, so a repeated call restarts nothing. musicHeld is
// set only while sound is on, so the music mixer exists here.
void QV_Audio::releaseAll() {
    for (int i = 0; i < totalSoundInstances + totalMusicInstances; ++i) {
        if (held[i]) {
            al_set_sample_instance_playing(anyInstance(i), true);
            held[i] = false;
        }
    }
    if (musicHeld) {
        al_set_mixer_playing(musicMixer, true);
        musicHeld = false;
    }
}

bool QV_Audio::isMusicHeld() const {
    return musicHeld;
}

// Stores the factor as given and touches no mixer or instance. Both channels start at 1.
void QV_Audio::setGain(Channel channel, float gain) {
    gains[channel] = gain;
}
float QV_Audio::getGain(Channel channel) {
    return gains[channel];
}

void QV_Audio::setTraced(bool tracedP) {
    traced = tracedP;
}

bool QV_Audio::isTraced() const {
    return traced;
}

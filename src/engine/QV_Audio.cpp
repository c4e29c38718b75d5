#include "QV_Audio.h"

#include "QV_Display.h"
#include "QV_Util.h"

#include <allegro5/allegro_audio.h>

#include <string>

namespace {
constexpr unsigned int OUTPUT_FREQUENCY = 44100; // Hz

// Creates and attaches one instance table; every step is checked before the next.
ALLEGRO_SAMPLE_INSTANCE** createInstances(int count, ALLEGRO_MIXER* mixer, ALLEGRO_DISPLAY* display,
                                          const std::string& kind) {
    auto** table = new ALLEGRO_SAMPLE_INSTANCE*[count];
    for (int i = 0; i < count; ++i) {
        table[i] = al_create_sample_instance(nullptr);
        if (table[i] == nullptr) {
            QV_Util::fatalError(display, "Failed to create sample instance for " + kind + "!");
        }
        if (!al_attach_sample_instance_to_mixer(table[i], mixer)) {
            QV_Util::fatalError(display, "Failed to attach " + kind + " sample instance to mixer!");
        }
    }
    return table;
}
} // namespace

QV_Audio::QV_Audio(QV_Display* displayP, int soundCount, int musicCount)
    : display(displayP), voice(nullptr), mixer(nullptr), soundInstances(nullptr), musicInstances(nullptr),
      totalSoundInstances(0), totalMusicInstances(0), gains{1.0f, 1.0f} {
    ALLEGRO_DISPLAY* box = display != nullptr ? display->getDisplay() : nullptr;
    if (!al_install_audio()) {
        QV_Util::fatalError(box, "Failed to initialize audio!");
    }
    voice = al_create_voice(OUTPUT_FREQUENCY, ALLEGRO_AUDIO_DEPTH_INT16, ALLEGRO_CHANNEL_CONF_2);
    if (voice == nullptr) {
        QV_Util::fatalError(box, "Failed to initialize voice!");
    }
    mixer = al_create_mixer(OUTPUT_FREQUENCY, ALLEGRO_AUDIO_DEPTH_FLOAT32, ALLEGRO_CHANNEL_CONF_2);
    if (mixer == nullptr) {
        QV_Util::fatalError(box, "Failed to initialize mixer!");
    }
    if (!al_attach_mixer_to_voice(mixer, voice)) {
        QV_Util::fatalError(box, "Failed to attach mixer to voice!");
    }
    totalSoundInstances = soundCount;
    totalMusicInstances = musicCount;
    soundInstances = createInstances(totalSoundInstances, mixer, box, "sounds");
    musicInstances = createInstances(totalMusicInstances, mixer, box, "musics");
}

QV_Display* QV_Audio::getDisplay() { return display; }
ALLEGRO_SAMPLE_INSTANCE* QV_Audio::getSoundInstance(int i) { return soundInstances[i]; }
int QV_Audio::getTotalSoundInstances() { return totalSoundInstances; }
void QV_Audio::setGain(Channel channel, float gain) { gains[channel] = gain; }
float QV_Audio::getGain(Channel channel) { return gains[channel]; }

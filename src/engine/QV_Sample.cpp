#include "QV_Sample.h"

#include "QV_Audio.h"
#include "QV_Display.h"
#include "QV_Preload.h"
#include "QV_Util.h"

#include <allegro5/allegro_audio.h>

#include <cstdio>

QV_Sample::QV_Sample(std::string path, QV_Audio* audioP, QV_Sample* templateSample)
    : audio(audioP), sample(nullptr), instance(nullptr), channel(QV_Audio::SOUND) {
    if (templateSample != nullptr) {
        sample = templateSample->getSample();
        return;
    }
    sample = QV_Preload::takeSample(path);
    if (sample == nullptr) {
        sample = al_load_sample(path.c_str());
    }
    if (sample == nullptr) {
        QV_Display* display = audio != nullptr ? audio->getDisplay() : nullptr;
        QV_Util::fatalError(display != nullptr ? display->getDisplay() : nullptr,
                            "File '" + path + "' not found or bad audio format!");
    }
}

void QV_Sample::play() {
    start(ALLEGRO_PLAYMODE_ONCE);
}

void QV_Sample::loop() {
    start(ALLEGRO_PLAYMODE_LOOP);
}

void QV_Sample::playAlone() {
    if (!isPlaying()) {
        play();
    }
}

void QV_Sample::stop() {
    if (isPlaying()) {
        al_stop_sample_instance(instance);
    }
}

void QV_Sample::start(int playmode) {
    const int total = audio->getTotalSoundInstances();
    int chosen = -1;
    for (int i = 0; i < total; ++i) {
        std::fputs("\nplay ", stdout);
        if (!al_get_sample_instance_playing(audio->getSoundInstance(i))) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        return;
    }
    instance = audio->getSoundInstance(chosen);
    al_set_sample(instance, sample);
    al_set_sample_instance_playmode(instance, static_cast<ALLEGRO_PLAYMODE>(playmode));
    al_set_sample_instance_gain(instance, audio->getGain(channel));
    al_play_sample_instance(instance);
    ALLEGRO_SAMPLE* attached = al_get_sample(instance);
    std::printf("-> %d [%p] = [%p]\n", chosen, attached != nullptr ? al_get_sample_data(attached) : nullptr,
                al_get_sample_data(sample));
    std::fflush(stdout);
}

bool QV_Sample::isPlaying() {
    if (instance == nullptr || !al_get_sample_instance_playing(instance)) {
        return false;
    }
    ALLEGRO_SAMPLE* attached = al_get_sample(instance);
    return attached != nullptr && al_get_sample_data(attached) == al_get_sample_data(sample);
}

void QV_Sample::setChannel(QV_Audio::Channel c) {
    channel = c;
}

void QV_Sample::updateGain() {
    if (isPlaying()) {
        al_set_sample_instance_gain(instance, audio->getGain(channel));
    }
}

QV_Audio* QV_Sample::getAudio() {
    return audio;
}
ALLEGRO_SAMPLE* QV_Sample::getSample() {
    return sample;
}

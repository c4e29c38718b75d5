#include "QV_Sample.h"

#include "QV_Audio.h"
#include "QV_Display.h"
#include "QV_Preload.h"
#include "QV_Stream.h"
#include "QV_Util.h"

#include <allegro5/allegro_audio.h>

#include <cstdio>

QV_Sample::QV_Sample(std::string path, QV_Audio* audioP, QV_Sample* templateSample)
    : audio(audioP), sample(nullptr), instance(nullptr), stream(nullptr), channel(QV_Audio::SOUND) {
    if (templateSample != nullptr) {
        sample = templateSample->sample;
        stream = templateSample->stream;
        channel = templateSample->channel;
        return;
    }
    loadSound(path);
}

QV_Sample::QV_Sample(std::string path, QV_Audio* audioP, QV_Audio::Channel channelP)
    : audio(audioP), sample(nullptr), instance(nullptr), stream(nullptr), channel(channelP) {
    if (channel != QV_Audio::MUSIC) {
        loadSound(path);
        return;
    }
    stream = new QV_Stream(path, audio);
    if (!stream->isLoaded()) {
        failToLoad(path);
    }
}

void QV_Sample::loadSound(const std::string& path) {
    sample = QV_Preload::takeSample(path);
    if (sample == nullptr) {
        sample = al_load_sample(path.c_str());
    }
    if (sample == nullptr) {
        failToLoad(path);
    }
}

void QV_Sample::failToLoad(const std::string& path) {
    QV_Display* display = audio != nullptr ? audio->getDisplay() : nullptr;
    QV_Util::fatalError(display != nullptr ? display->getDisplay() : nullptr,
                        "File '" + path + "' not found or bad audio format!");
}

void QV_Sample::play() {
    if (stream != nullptr) {
        startStream(false);
    } else {
        start(ALLEGRO_PLAYMODE_ONCE);
    }
}

void QV_Sample::loop() {
    if (stream != nullptr) {
        startStream(true);
    } else {
        start(ALLEGRO_PLAYMODE_LOOP);
    }
}

void QV_Sample::playAlone() {
    if (!isPlaying()) {
        play();
    }
}

void QV_Sample::stop() {
    // Music held by a pause reads as not playing, yet must not go on when the pause ends.
    if (stream != nullptr) {
        if (audio->isOn()) {
            stream->stop();
        }
    } else if (isPlaying()) {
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

void QV_Sample::startStream(bool repeat) {
    if (!audio->isOn()) {
        return;
    }
    // The music's one place is probed, and always taken: a piece playing starts again.
    std::fputs("\nplay ", stdout);
    stream->start(repeat, audio->getGain(channel));
    const void* data = stream->getStream();
    std::printf("-> %d [%p] = [%p]\n", audio->getTotalSoundInstances(), data, data);
    std::fflush(stdout);
}

bool QV_Sample::isPlaying() {
    if (stream != nullptr) {
        return stream->isPlaying();
    }
    if (instance == nullptr || !al_get_sample_instance_playing(instance)) {
        return false;
    }
    ALLEGRO_SAMPLE* attached = al_get_sample(instance);
    return attached != nullptr && al_get_sample_data(attached) == al_get_sample_data(sample);
}

void QV_Sample::updateGain() {
    if (stream != nullptr) {
        if (audio->isOn()) {
            stream->setGain(audio->getGain(channel));
        }
    } else if (isPlaying()) {
        al_set_sample_instance_gain(instance, audio->getGain(channel));
    }
}

QV_Audio* QV_Sample::getAudio() {
    return audio;
}
ALLEGRO_SAMPLE* QV_Sample::getSample() {
    return sample;
}
ALLEGRO_AUDIO_STREAM* QV_Sample::getStream() {
    return stream != nullptr ? stream->getStream() : nullptr;
}

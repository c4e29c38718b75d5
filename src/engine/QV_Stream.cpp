#include "QV_Stream.h"

#include "QV_Audio.h"
#include "QV_Sample.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_memfile.h>

#include <cstdlib>
#include <limits>
#include <vector>

namespace {
// Decoded ahead of the mixer: 8 fragments of 1024 samples, about 23 ms each at 44.1 kHz, so
// that the decoding thread may be late by 0.18 s before a gap is heard, and a piece played once
// ends at most one fragment of silence after its last sample.
constexpr size_t FRAGMENTS = 8;
constexpr unsigned int FRAGMENT_SAMPLES = 1024;
// Larger than any piece of music the game has, small enough that a wrong path (a device, a
// huge file) is refused rather than read.
constexpr size_t MAX_FILE_BYTES = 64 * 1024 * 1024;
// Decoded as it plays, so its length costs nothing: no bound but the file's size.
constexpr double MAX_SECONDS = std::numeric_limits<double>::infinity();

// Every stream made, to be ended at exit (below). Made once, never destroyed.
std::vector<ALLEGRO_AUDIO_STREAM*>& madeStreams() {
    static auto* streams = new std::vector<ALLEGRO_AUDIO_STREAM*>();
    return *streams;
}

// The library's own shutdown at exit destroys the event queue that each stream's decoding
// thread waits on, and then waits for that thread for ever. The streams are ended first: this
// handler is registered after the library's (which the system set-up registers) and so runs
// before it.
void endStreams() {
    for (ALLEGRO_AUDIO_STREAM* stream : madeStreams()) {
        al_destroy_audio_stream(stream);
    }
    madeStreams().clear();
}

} // namespace

QV_Stream::QV_Stream(const std::string& path, QV_Audio* audioP) : audio(audioP), stream(nullptr) {
    std::string format;
    if (!QV_Sample::readSound(path, MAX_FILE_BYTES, MAX_SECONDS, bytes, format, problem)) {
        return;
    }
    ALLEGRO_FILE* file = al_open_memfile(bytes.data(), static_cast<int64_t>(bytes.size()), "r");
    // The stream takes the file over and closes it when it is destroyed.
    stream =
        file != nullptr ? al_load_audio_stream_f(file, format.c_str(), FRAGMENTS, FRAGMENT_SAMPLES) : nullptr;
    if (stream == nullptr) {
        if (file != nullptr) {
            al_fclose(file);
        }
        problem = "File '" + path + "' has bad data!";
        return;
    }
    // Looped, a piece without a sample would have the decoding thread rewind it for ever for
    // the next fragment, and the program could never end.
    if (!(al_get_audio_stream_length_secs(stream) > 0)) {
        al_destroy_audio_stream(stream);
        stream = nullptr;
        problem = "File '" + path + "' has bad data (it holds no sound)!";
        return;
    }
    if (madeStreams().empty()) {
        std::atexit(endStreams);
    }
    madeStreams().push_back(stream);
    // A new stream plays at once: it is held still until started.
    al_set_audio_stream_playing(stream, false);
    if (audio != nullptr) {
        audio->attachMusic(stream);
    }
}

bool QV_Stream::isLoaded() {
    return stream != nullptr;
}

const std::string& QV_Stream::getProblem() {
    return problem;
}

void QV_Stream::start(bool loop, float gain) {
    // Stopping drops what was decoded ahead of the old position; decoding then goes on from
    // the beginning.
    al_set_audio_stream_playing(stream, false);
    al_rewind_audio_stream(stream);
    al_set_audio_stream_playmode(stream, loop ? ALLEGRO_PLAYMODE_LOOP : ALLEGRO_PLAYMODE_ONCE);
    al_set_audio_stream_gain(stream, gain);
    al_set_audio_stream_playing(stream, true);
}

void QV_Stream::stop() {
    al_set_audio_stream_playing(stream, false);
}

bool QV_Stream::isPlaying() {
    return stream != nullptr && al_get_audio_stream_playing(stream) &&
           (audio == nullptr || !audio->isMusicHeld());
}

void QV_Stream::setGain(float gain) {
    al_set_audio_stream_gain(stream, gain);
}

ALLEGRO_AUDIO_STREAM* QV_Stream::getStream() {
    return stream;
}

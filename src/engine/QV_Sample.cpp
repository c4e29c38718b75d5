/*
 * Loads and plays one sound or one piece of music. A sound is decoded whole and played through an
 * instance borrowed from the pool in QV_Audio, while music goes through a QV_Stream; the playing
 * methods choose between them by whether `stream` is null. Loading takes the copy QV_Preload has
 * ready or else decodes the file on the spot, and a failure of both ends in failToLoad. Since pool
 * instances pass from sound to sound, isPlaying checks that the instance still carries this one
 * before it is stopped or its gain changed.
 */
#include "QV_Sample.h"

#include "QV_Audio.h"
#include "QV_Display.h"
#include "QV_File.h"
#include "QV_Preload.h"
#include "QV_Stream.h"
#include "QV_Util.h"
#include "QV_VorbisCheck.h"

#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_memfile.h>

#include <cstdio>

namespace {
// A sound is decoded whole, so its length is bounded: five minutes of stereo hold 53 MB. The
// game's sounds last a few seconds, its pieces of music (streamed) under two minutes.
constexpr double MAX_SOUND_SECONDS = 300;
// Limits the file itself, apart from the playing time: a small compressed file can still unpack
// into a very long sound.
constexpr size_t MAX_SOUND_BYTES = 4 * 1024 * 1024;

// The file's extension with its dot, which tells the library the format ("" when none).
std::string extensionOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: "data.v2/click" has no extension,
    // "sounds/click.ogg" has ".ogg".
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : path.substr(dot);
}

// Ignores case, for ASCII letters only and whatever the locale, so "Click.OGG" counts as well.
bool isOggName(const std::string& path) {
    std::string extension = extensionOf(path);
    for (char& c : extension) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return extension == ".ogg";
}

std::string longerThanAllowed(const std::string& path) {
    return "File '" + path + "' has bad data (it lasts longer than the game allows)!";
}
} // namespace

QV_Sample::QV_Sample(const std::string& path, QV_Audio* audioP, QV_Sample* templateSample)
    : audio(audioP), sample(nullptr), instance(nullptr), stream(nullptr), channel(QV_Audio::SOUND) {
    // With a template, `path` is not read: both objects point to the same sample or stream and
    // share the channel. The instance stays null, so a sound counts as playing here only once this
    // object has started it.
    if (templateSample != nullptr) {
        sample = templateSample->sample;
        stream = templateSample->stream;
        channel = templateSample->channel;
        return;
    }
    loadSound(path);
}

QV_Sample::QV_Sample(const std::string& path, QV_Audio* audioP, QV_Audio::Channel channelP)
    : audio(audioP), sample(nullptr), instance(nullptr), stream(nullptr), channel(channelP) {
    // Only music is streamed; any other channel gets a sound decoded whole.
    if (channel != QV_Audio::MUSIC) {
        loadSound(path);
        return;
    }
    stream = new QV_Stream(path, audio);
    if (!stream->isLoaded()) {
        failToLoad(stream->getProblem());
    }
}

// Reads the file into `bytes` within the caller's limits and names its `format` for the decoder.
// Each false return has set `message`.
bool QV_Sample::readSound(const std::string& path, size_t maxBytes, double maxSeconds, std::string& bytes,
                          std::string& format, std::string& message) {
    std::string problem;
    const QV_File::Read read = QV_File::readSmall(path, maxBytes, bytes, problem);
    if (read == QV_File::Read::Missing) {
        message = "File '" + path + "' not found!";
        return false;
    }
    if (read != QV_File::Read::Done) {
        message = "File '" + path + "' cannot be read (" + problem + ")!";
        return false;
    }
    // The library's memory file takes no empty file.
    if (bytes.empty()) {
        message = "File '" + path + "' has bad data (the file is empty)!";
        return false;
    }
    format = extensionOf(path);
    // The contents count as well as the name: Ogg data in a file called ".wav" is checked too and
    // handed on as ".ogg". Other formats leave here with their length untested, which decode makes
    // up for.
    if (!isOggName(path) && !QV_VorbisCheck::looksLikeOgg(bytes)) {
        return true;
    }
    format = ".ogg";
    const QV_VorbisCheck::Stream checked = QV_VorbisCheck::check(bytes);
    if (!checked.problem.empty()) {
        message = "File '" + path + "' has bad data (" + checked.problem + ")!";
        return false;
    }
    // Before it is decoded: a sound is decoded whole.
    if (static_cast<double>(checked.samples) / static_cast<double>(checked.rate) > maxSeconds) {
        message = longerThanAllowed(path);
        return false;
    }
    return true;
}

// Runs on the preloading worker threads as well as from loadSound, so it reports through `message`
// and leaves showing the error to its caller.
ALLEGRO_SAMPLE* QV_Sample::decode(const std::string& path, std::string& message) {
    std::string bytes;
    std::string format;
    if (!readSound(path, MAX_SOUND_BYTES, MAX_SOUND_SECONDS, bytes, format, message)) {
        return nullptr;
    }
    // The memory file reads straight from `bytes`, which therefore has to outlive it; it is closed
    // below before the function returns.
    ALLEGRO_FILE* file = al_open_memfile(bytes.data(), static_cast<int64_t>(bytes.size()), "r");
    // A memory file has no name, so the extension tells the library which loader to use.
    ALLEGRO_SAMPLE* decoded = file != nullptr ? al_load_sample_f(file, format.c_str()) : nullptr;
    if (file != nullptr) {
        al_fclose(file);
    }
    if (decoded == nullptr) {
        message = "File '" + path + "' has bad data!";
        return nullptr;
    }
    const double seconds =
        static_cast<double>(al_get_sample_length(decoded)) / al_get_sample_frequency(decoded);
    // Catches the formats readSound could not measure beforehand. The decoded sample is freed
    // here, as the caller gets null.
    if (seconds > MAX_SOUND_SECONDS) {
        al_destroy_sample(decoded);
        message = longerThanAllowed(path);
        return nullptr;
    }
    return decoded;
}

void QV_Sample::loadSound(const std::string& path) {
    // May wait while a worker is still decoding this file. Null also covers a file that failed
    // there; decoding it again below produces the message.
    sample = QV_Preload::takeSample(path);
    std::string message;
    if (sample == nullptr) {
        sample = decode(path, message);
    }
    if (sample == nullptr) {
        failToLoad(message);
    }
}

void QV_Sample::failToLoad(const std::string& message) {
    // Without an audio object or its display, the error is reported with a null display.
    QV_Display* display = audio != nullptr ? audio->getDisplay() : nullptr;
    QV_Util::fatalError(display != nullptr ? display->getDisplay() : nullptr, message);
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
        // Reached only while the instance still carries this sound; otherwise another sound that
        // has since taken it would be cut off.
        al_stop_sample_instance(instance);
    }
}

// Takes the first idle instance of the pool. Starting a sound that is still playing overlaps it on
// a second instance, and `instance` then refers to the newer one, so stop and updateGain no longer
// reach the older.
void QV_Sample::start(int playmode) {
    const int total = audio->getTotalSoundInstances();
    int chosen = -1;
    const bool traced = audio->isTraced();
    for (int i = 0; i < total; ++i) {
        if (traced) {
            std::fputs("\nplay ", stdout);
        }
        if (!al_get_sample_instance_playing(audio->getSoundInstance(i))) {
            chosen = i;
            break;
        }
    }
    // With the whole pool busy the sound is dropped, and `instance` keeps its earlier value.
    if (chosen < 0) {
        return;
    }
    instance = audio->getSoundInstance(chosen);
    al_set_sample(instance, sample);
    al_set_sample_instance_playmode(instance, static_cast<ALLEGRO_PLAYMODE>(playmode));
    al_set_sample_instance_gain(instance, audio->getGain(channel));
    al_play_sample_instance(instance);
    if (traced) {
        ALLEGRO_SAMPLE* attached = al_get_sample(instance);
        std::printf("-> %d [%p] = [%p]\n", chosen,
                    attached != nullptr ? al_get_sample_data(attached) : nullptr, al_get_sample_data(sample));
        std::fflush(stdout);
    }
}

// Does nothing while the audio is off, so a piece asked for then has to be started again later.
void QV_Sample::startStream(bool repeat) {
    if (!audio->isOn()) {
        return;
    }
    // The music's one place is probed, and always taken: a piece playing starts again.
    const bool traced = audio->isTraced();
    if (traced) {
        std::fputs("\nplay ", stdout);
    }
    stream->start(repeat, audio->getGain(channel));
    if (traced) {
        const void* data = stream->getStream();
        // The number printed is the one after the pool's: with 8 instances numbered 0 to 7, music
        // shows as 8.
        std::printf("-> %d [%p] = [%p]\n", audio->getTotalSoundInstances(), data, data);
        std::fflush(stdout);
    }
}

bool QV_Sample::isPlaying() {
    if (stream != nullptr) {
        return stream->isPlaying();
    }
    if (instance == nullptr || !al_get_sample_instance_playing(instance)) {
        return false;
    }
    ALLEGRO_SAMPLE* attached = al_get_sample(instance);
    // Compares the sample data, not the objects, so a sound made from a template counts as the
    // same sound as its template.
    return attached != nullptr && al_get_sample_data(attached) == al_get_sample_data(sample);
}

void QV_Sample::updateGain() {
    if (stream != nullptr) {
        if (audio->isOn()) {
            stream->setGain(audio->getGain(channel));
        }
    } else if (isPlaying()) {
        // An instance that has passed to another sound keeps its gain, since that sound may belong
        // to a different channel.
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
    // Null for a sound decoded whole, which has no stream.
    return stream != nullptr ? stream->getStream() : nullptr;
}

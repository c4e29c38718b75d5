// QV_Sample: one loaded sound. A sound is decoded whole and plays itself on the first idle
// instance of the audio pool, so that sounds overlap up to the pool's size and a further one
// is dropped rather than cutting another short; copies built from a template share its sound
// data. Music is held compressed and streamed instead (QV_Stream), one stream per piece, off
// the pool: a piece restarts rather than overlapping itself.
#pragma once

#include "QV_Audio.h"

#include <cstddef>
#include <string>

class QV_Stream;
struct ALLEGRO_AUDIO_STREAM;
struct ALLEGRO_SAMPLE;
struct ALLEGRO_SAMPLE_INSTANCE;

class QV_Sample {
  public:
    // A sound. With a template nothing is loaded. A file that cannot be loaded ends the program
    // with the message of readSound() or decode().
    QV_Sample(const std::string& path, QV_Audio* audio, QV_Sample* templateSample);
    // A sound at the sound volume, or a piece of music, streamed, at the music volume; the same
    // failure.
    QV_Sample(const std::string& path, QV_Audio* audio, QV_Audio::Channel channel);
    // Starts the sound on the first idle instance; writes the search trace to standard output.
    // Music starts from its beginning, writing one probe of its own place (numbered after the
    // pool's instances). With the sound off nothing is started and nothing is written.
    void play();
    // The same, but the sound repeats from its start without a gap until stopped: music that
    // is written to join its end to its start.
    void loop();
    // Starts the sound only when this copy is not sounding already: one copy shared by many
    // sources then sounds once at a time, and they cannot fill the pool.
    void playAlone();
    // Stops the sound on the instance it was last started on, if that instance still holds it.
    void stop();
    // Playing on the instance it was last started on, and that instance still holds this sound.
    bool isPlaying();
    // Brings the sound now playing to its channel's present gain: a volume change is heard at
    // once, not only from the next start.
    void updateGain();
    QV_Audio* getAudio();
    // The decoded sound; null for music.
    ALLEGRO_SAMPLE* getSample();
    // The music's stream; null for a sound.
    ALLEGRO_AUDIO_STREAM* getStream();

    // The file of a sound or a piece of music, of at most `maxBytes`, read into `bytes` for the
    // library to decode in place, with the name of the format that decodes it in `format`
    // (".ogg", ".wav", ...). An Ogg file (by its name or its first bytes) is given to the
    // decoder only once QV_VorbisCheck found it whole, sound and at most `maxSeconds` long.
    // An empty file is refused whatever its format. False otherwise, with the whole message in
    // `message`: "File '<path>' not found!", "... cannot be read (<why>)!" or "... has bad data
    // (<what>)!".
    static bool readSound(const std::string& path, size_t maxBytes, double maxSeconds, std::string& bytes,
                          std::string& format, std::string& message);
    // A sound decoded whole, owned by the caller; null with `message` set when the file cannot
    // be read, is damaged or lasts longer than a sound of the game may. Safe on any thread.
    static ALLEGRO_SAMPLE* decode(const std::string& path, std::string& message);

  private:
    // Reports a file that could not be loaded, and ends the program.
    void loadSound(const std::string& path);
    [[noreturn]] void failToLoad(const std::string& message);
    void start(int playmode);
    void startStream(bool repeat);

    QV_Audio* audio;
    ALLEGRO_SAMPLE* sample;
    ALLEGRO_SAMPLE_INSTANCE* instance;
    QV_Stream* stream; // owned by the sample that loaded it, shared by copies
    QV_Audio::Channel channel;
};

// QV_Stream: one piece of music held as its compressed file in memory and decoded while it
// plays, a few fragments ahead, on an audio stream of its own on the audio's music mixer. A
// long piece thus costs the size of its file, not of its decoded length. Made while loading
// and kept until the process ends; starting, stopping and looping it allocate nothing.
#pragma once

#include <string>

class QV_Audio;
struct ALLEGRO_AUDIO_STREAM;

class QV_Stream {
  public:
    // Reads the file, checks it (QV_Sample::readSound) and opens its decoder; isLoaded() says
    // whether all worked, getProblem() why not. With the sound off the stream is made all the
    // same (a damaged file is found out), but never heard.
    QV_Stream(const std::string& path, QV_Audio* audio);
    QV_Stream(const QV_Stream&) = delete;
    QV_Stream& operator=(const QV_Stream&) = delete;
    bool isLoaded();
    // The message for a stream that did not load: "File '<path>' ...!".
    const std::string& getProblem();
    // From the beginning, whether playing or not: once, or repeating without a gap until
    // stopped; at `gain` (0 silent to 1 as recorded).
    void start(bool loop, float gain);
    void stop();
    // Sounding, or about to: started, not yet at its end, not stopped, and not held
    // (QV_Audio::holdAll).
    bool isPlaying();
    void setGain(float gain);
    // Null when not loaded.
    ALLEGRO_AUDIO_STREAM* getStream();

  private:
    QV_Audio* audio;
    std::string bytes; // the file as read: the decoder reads it in place
    std::string problem;
    ALLEGRO_AUDIO_STREAM* stream;
};

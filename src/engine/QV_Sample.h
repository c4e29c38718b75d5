// QV_Sample: one loaded sound that plays itself on the first idle instance of the audio
// pool, so that sounds overlap up to the pool's size and a further one is dropped rather
// than cutting another short. Copies built from a template share its sound data.
#pragma once

#include "QV_Audio.h"

#include <string>

struct ALLEGRO_SAMPLE;
struct ALLEGRO_SAMPLE_INSTANCE;

class QV_Sample {
  public:
    // With a template nothing is loaded. A file that cannot be loaded ends the program with
    // "File '<path>' not found or bad audio format!".
    QV_Sample(std::string path, QV_Audio* audio, QV_Sample* templateSample);
    // Starts the sound on the first idle instance; writes the search trace to standard output.
    // With the sound off the pool is empty: nothing is started and nothing is written.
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
    // The volume this sample follows; a sound until set.
    void setChannel(QV_Audio::Channel channel);
    // Brings the sound now playing to its channel's present gain: a volume change is heard at
    // once, not only from the next start.
    void updateGain();
    QV_Audio* getAudio();
    ALLEGRO_SAMPLE* getSample();

  private:
    void start(int playmode);

    QV_Audio* audio;
    ALLEGRO_SAMPLE* sample;
    ALLEGRO_SAMPLE_INSTANCE* instance;
    QV_Audio::Channel channel;
};

// QV_Audio: the sound output, opened once at start-up: one voice, one mixer on it, and a
// fixed pool of sample instances on the mixer that every QV_Sample plays on. Every set-up
// step must succeed before the next; a failure ends the program with its message.
#pragma once

class QV_Display;
struct ALLEGRO_MIXER;
struct ALLEGRO_SAMPLE_INSTANCE;
struct ALLEGRO_VOICE;

class QV_Audio {
  public:
    // Music and sounds have a volume each; a sample plays at the gain of its channel.
    enum Channel { SOUND, MUSIC, CHANNELS };

    QV_Audio(QV_Display* display, int totalSoundInstances, int totalMusicInstances);
    QV_Display* getDisplay();
    // 0 <= i < getTotalSoundInstances(), not checked.
    ALLEGRO_SAMPLE_INSTANCE* getSoundInstance(int i);
    int getTotalSoundInstances();
    // 0 (silent) to 1 (as recorded); 1 until set.
    void setGain(Channel channel, float gain);
    float getGain(Channel channel);

  private:
    QV_Display* display;
    ALLEGRO_VOICE* voice;
    ALLEGRO_MIXER* mixer;
    ALLEGRO_SAMPLE_INSTANCE** soundInstances;
    // Created and attached, but handed out by no operation.
    ALLEGRO_SAMPLE_INSTANCE** musicInstances;
    int totalSoundInstances;
    int totalMusicInstances;
    float gains[CHANNELS];
};

// QV_Audio: the sound output, opened once at start-up: one voice, one mixer on it, a fixed
// pool of sample instances on the mixer that every sound plays on, and a music mixer on the
// mixer that the music's streams play on. Every set-up step is checked before the next. Where
// one fails (no sound device), the game goes on without sound: one line on standard error,
// the pool stays empty and no music is attached, so that every sound is dropped and nothing
// ever reads as playing.
#pragma once

class QV_Display;
struct ALLEGRO_AUDIO_STREAM;
struct ALLEGRO_MIXER;
struct ALLEGRO_SAMPLE_INSTANCE;
struct ALLEGRO_VOICE;

class QV_Audio {
  public:
    // Music and sounds have a volume each; a sample plays at the gain of its channel.
    enum Channel { SOUND, MUSIC, CHANNELS };

    QV_Audio(QV_Display* display, int soundCount, int musicCount);
    QV_Display* getDisplay();
    // False when the set-up failed and the game runs silent.
    bool isOn() const;
    // 0 <= i < getTotalSoundInstances(), not checked.
    ALLEGRO_SAMPLE_INSTANCE* getSoundInstance(int i);
    // 0 when the sound is off.
    int getTotalSoundInstances() const;
    // Plays `stream` through the music mixer, where holdAll() holds it; false, and nothing
    // attached, when the sound is off or attaching fails.
    bool attachMusic(ALLEGRO_AUDIO_STREAM* stream);
    // Holds every sound and music that is playing where it is, and lets exactly those go on.
    // A held sound reads as not playing. Holding twice holds nothing more.
    void holdAll();
    void releaseAll();
    // The music mixer is held: every music stream is still, where it was.
    bool isMusicHeld() const;
    // 0 (silent) to 1 (as recorded); 1 until set.
    void setGain(Channel channel, float gain);
    float getGain(Channel channel);
    // The trace on standard output of every sound started (the instances probed, the one taken
    // and the sample's data): written unless switched off, as a player's --quiet asks.
    void setTraced(bool traced);
    bool isTraced() const;

  private:
    // Runs the set-up steps in order; the text of the step that failed, or null.
    const char* open(int soundCount, int musicCount);
    // Releases what a failed set-up had made.
    void close();
    // Instance i of the sound table followed by the music table.
    ALLEGRO_SAMPLE_INSTANCE* anyInstance(int i);

    QV_Display* display;
    ALLEGRO_VOICE* voice;
    ALLEGRO_MIXER* mixer;
    // On `mixer`: holding it holds every piece of music at once, without losing what its
    // stream had decoded ahead.
    ALLEGRO_MIXER* musicMixer;
    ALLEGRO_SAMPLE_INSTANCE** soundInstances;
    // Created and attached, but handed out by no operation.
    ALLEGRO_SAMPLE_INSTANCE** musicInstances;
    // One entry per sound instance, then per music instance: held by holdAll().
    bool* held;
    bool musicHeld;
    int totalSoundInstances;
    int totalMusicInstances;
    bool on;
    bool traced;
    float gains[CHANNELS];
};

// QV_Game: the application frame. Owns everything that is not game content: the Allegro
// set-up, the display, keyboard, system font, screen clock and audio output, the key
// bindings and the settings of config.cfg, the frame's start time and the measured frame
// rate. It also carries the score, which the game layer uses directly (the game's states are
// the game's own). Each frame takes its input through takeInput(), from the keyboard and the
// clock or from a recorded run, and nowhere else.
#pragma once

#include "QV_Pacer.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class QV_Audio;
class QV_Display;
class QV_Font;
class QV_Keyboard;
class QV_RunRecord;
class QV_Timer;
struct QV_InputFrame;

// Where a run's input comes from and where it goes, besides the game.
struct QV_RunOptions {
    QV_RunRecord* record = nullptr; // created: every frame's input is written to it
    QV_RunRecord* replay = nullptr; // read: its seed, settings and frames replace the player's
    bool fast = false;              // a replay unpaced and without fades
    bool quiet = false;             // no trace of the sounds played on standard output
};

class QV_Game {
  public:
    // The files the game is going to load: decoded ahead on worker threads while the library
    // is set up (QV_Preload). Only a matter of speed: a file left out is loaded all the same.
    struct LoadList {
        std::vector<std::string> images;
        std::vector<std::string> samples;
    };

    // Stores the two values as defaults, then sets up the whole library but the sound output
    // (init()). Everything is drawn on a logical screen of `logicalWidth` x `logicalHeight` (the
    // one the screens are laid out for), which the resolution's window shows scaled.
    QV_Game(int screenResolution, bool fullscreen, int logicalWidth, int logicalHeight, LoadList toLoad = {},
            QV_RunOptions run = {});
    ~QV_Game();

    void init();
    // The sound output, and the decoding ahead of the sounds to load: set up once the first
    // frame is on the screen, since looking for a sound device takes a good part of a start.
    // Nothing the second time.
    void openAudio();
    // Reads config.cfg, writes it with the current values when there is no such file at all,
    // and resolves the screen size. An existing one that cannot be read is never written for
    // the rest of the run: it may hold the player's settings.
    void config();
    // There was no config.cfg at all when the game started: the game has never been set up here.
    bool wasConfigMissing() const;
    // False when the file cannot be read: missing, not a regular file (a FIFO, a device, a
    // folder), larger than 64 KB or not permitted; for a file that exists, a line on standard
    // error says why, and so does `problem` (when not null; left empty for a missing file).
    // True otherwise, also when its contents are partly unusable (reading stops at the first
    // value that is not of its type). A UTF-8 byte-order mark is skipped.
    bool readConfig(const std::string& path, std::string* problem = nullptr);
    // Every setting, written safely (QV_File): the old file stays whole when writing fails,
    // and `error` (when not null) then says why.
    bool writeConfig(const std::string& path, std::string* error = nullptr) const;
    // The text writeConfig() writes: a tag and its value on each line, no break after the last.
    std::string configText() const;
    // The tags and values of config.cfg, read from a stream.
    void readSettings(std::istream& in);
    // Every setting that shapes play, debug mode included, on one line: a recorded run's.
    std::string runSettings() const;
    // The settings a recorded run was played with, in place of the player's: the start level
    // first, since a run recorded before there were levels names none.
    void applyRunSettings(const std::string& settings);
    // The frame's input: from the recorded run when replaying (false once it has run out, or
    // when escape is pressed meanwhile), otherwise from the keyboard's queue and the clock, and
    // then also written to the record. The caller applies it (applyInput).
    bool takeInput(QV_InputFrame& frame);
    // The window's event of the frame (its close request, else the focus lost) put in the
    // frame's event, in place of a key, which waits for the next frame; false when there is none.
    bool takeWindowEvent(QV_InputFrame& frame);
    // One frame's input applied to the keyboard tables and the screen clock.
    void applyInput(const QV_InputFrame& frame);
    // Ends the program with the record's message once a write to it has failed.
    void endIfRecordFailed();
    void getStartTime();
    // Shows the frame drawn at its deadline, 1 / the display's frame rate after the last one's
    // (QV_Pacer): its drawing finished first, then a sleep to the deadline and the swap at it,
    // so that an oversleep is taken back by the next frame instead of being lost. A fast replay
    // shows each frame at once.
    void showFrame();
    // Shows the frame drawn at once, unpaced.
    void drawToDisplay();
    void toggleDebug();
    // Alt+Enter, on every screen: switches between the window and full screen, and saves the
    // choice in config.cfg. The Enter of it is taken from the frame's keys, so that no screen
    // takes it for a confirm.
    void applyWindowKeys();

    // The settings pages. Each takes effect at once except the display mode, which waits for
    // applyDisplayMode(); saveSettings() writes them all to config.cfg.
    // The seven bindings a player can change, in this order: left, right, up, down, fire 1-3.
    static constexpr int BINDING_COUNT = 7;
    static const int DEFAULT_BINDINGS[BINDING_COUNT];
    int getBinding(int action);
    // Binds `key` to `action`. The action that had `key` takes the old key of `action`, so that
    // every action keeps a key and no key does two things. A fixed key is refused (false).
    bool bind(int action, int key);
    // Back to the start bindings; false when they were already in force.
    bool restoreDefaultBindings();
    // Escape, Enter, Space, P (pause) and F1 to F12 keep their fixed meaning and cannot be bound.
    static bool isFixedKey(int key);
    int getMusicVolume() const;
    int getSoundVolume() const;
    // 0..MAX_VOLUME, clamped; heard from the next sound on (Game brings the music along).
    void setMusicVolume(int volume);
    void setSoundVolume(int volume);
    int getScreenResolution() const;
    bool isFullscreen() const;
    // Index 0..RESOLUTION_COUNT - 1, clamped; the display follows at applyDisplayMode().
    void setScreenResolution(int resolution);
    void setFullscreen(bool on);
    // The display changed to the resolution and full-screen setting in force, keeping every
    // picture. False when the system did not give the new mode.
    bool applyDisplayMode();
    // Writes config.cfg; false with the reason in `error` when it cannot, or when it could not
    // be read at the start.
    bool saveSettings(std::string* error);
    // A recorded run is being watched: nothing the player keeps (settings, scores) is written.
    // writeConfig() and saveSettings() see to the settings.
    bool isReplaying() const;

    int getKeyLeft() const;
    int getKeyRight() const;
    int getKeyUp() const;
    int getKeyDown() const;
    int getKeyFire1() const;
    int getKeyFire2() const;
    int getKeyFire3() const;
    QV_Keyboard* getKeyboard();
    QV_Display* getDisplay();
    QV_Audio* getAudio();
    int getScreenWidth() const;
    // The full campaign plays all twelve stages before the run starts over; the short one,
    // the start value, the first three.
    bool isCampaignFull() const;
    void setCampaignFull(bool full);
    // The difficulty level's number, 0..DIFFICULTY_LEVELS - 1 (the game knows what each means);
    // DIFFICULTY_START when config.cfg has none. A replay plays at its recording's level, and
    // a recording made before there were levels at DIFFICULTY_START.
    int getDifficulty() const;
    void setDifficulty(int level); // clamped

    // The resolution table: index 0..3 to the window's size in pixels.
    static constexpr int RESOLUTION_COUNT = 4;
    static constexpr int RESOLUTION_WIDTHS[RESOLUTION_COUNT] = {640, 800, 1024, 1152};
    static constexpr int RESOLUTION_HEIGHTS[RESOLUTION_COUNT] = {480, 600, 768, 864};
    // Music and sound volumes run from 0 (silent) to MAX_VOLUME (full, the start value).
    static constexpr int MAX_VOLUME = 10;
    static constexpr int DIFFICULTY_LEVELS = 3;
    static constexpr int DIFFICULTY_START = 1;

  protected:
    // The screen size of `screenResolution`, from the resolution table.
    void resolveScreenSize();
    // The controller presses the keys bound now.
    void updateControllerKeys();
    // The gains of the volumes in force.
    void updateGains();

    double startTime; // seconds, al_get_time() at the start of the frame
    int score;
    double fps; // measured at the end of the last frame
    bool debugVisible;
    QV_Display* display;
    QV_Keyboard* keyboard;
    QV_Font* font;   // the system font
    QV_Timer* timer; // the screen clock, 60 ticks a second
    QV_Audio* audio;
    int keyLeft;
    int keyRight;
    int keyUp;
    int keyDown;
    int keyFire1;
    int keyFire2;
    int keyFire3;
    int keyEscape;
    int keyEnter;
    int keySpace;
    int keyDebug;
    int keyPause; // pauses play and lets it go on
    int screenResolution;
    int screenWidth; // the window's, of the resolution
    int screenHeight;
    int logicalWidth; // the logical screen's
    int logicalHeight;
    bool fullscreen;
    bool debugEnabled;
    bool campaignFull;  // [campaign] 1
    int difficulty;     // [difficulty], 0..DIFFICULTY_LEVELS - 1
    bool configMissing; // no config.cfg at all at the start
    int musicVolume;    // 0..MAX_VOLUME
    int soundVolume;    // 0..MAX_VOLUME
    // Why config.cfg could not be read at the start, when it could not: it is then never
    // written. Empty when it was read or did not exist.
    std::string configUnreadable;
    LoadList toLoad; // handed to the workers by init()
    QV_RunOptions run;
    std::uint32_t seed; // of the C random generator, for this run
    QV_Pacer pacer;

  private:
    // The bindings of the settings pages, in their order, as fields.
    static int QV_Game::*const BINDINGS[BINDING_COUNT];
};

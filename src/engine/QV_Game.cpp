#include "QV_Game.h"

#include "QV.h"
#include "QV_Audio.h"
#include "QV_Display.h"
#include "QV_File.h"
#include "QV_Font.h"
#include "QV_InputFrame.h"
#include "QV_Keyboard.h"
#include "QV_Paths.h"
#include "QV_Preload.h"
#include "QV_RunRecord.h"
#include "QV_Timer.h"
#include "QV_Util.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <utility>

namespace {
constexpr int FRAME_RATE = 60;      // frames a second
constexpr int SOUND_INSTANCES = 14; // sounds that can play at once
constexpr int MUSIC_INSTANCES = 1;
const char* const WINDOW_ICON = "icon.png";      // in the data pack
constexpr double SCREEN_CLOCK_TICK = 1.0 / 60.0; // seconds per tick of the screen clock
// Bindings must index the keyboard tables; code 0 is no key at all.
constexpr int MIN_KEY_CODE = 1;
constexpr int MAX_KEY_CODE = 226;

// A settings file is a few hundred bytes; anything much larger is not one.
constexpr size_t MAX_CONFIG_BYTES = 64 * 1024;
// The UTF-8 byte-order mark that some editors put at the start of a text file.
const char UTF8_BOM[] = "\xEF\xBB\xBF";

// Reads a whole-number value into `field`; a number outside min..max is passed over and the
// field keeps its value. False when the token is not a number at all: reading stops there.
bool readNumber(std::istream& in, int& field, int min, int max) {
    int value = 0;
    if (!(in >> value)) {
        return false;
    }
    if (value >= min && value <= max) {
        field = value;
    }
    return true;
}

bool readKey(std::istream& in, int& binding) {
    return readNumber(in, binding, MIN_KEY_CODE, MAX_KEY_CODE);
}
bool readVolume(std::istream& in, int& volume) {
    return readNumber(in, volume, 0, QV_Game::MAX_VOLUME);
}

bool readFlag(std::istream& in, bool& flag) {
    bool value = false;
    if (!(in >> value)) {
        return false;
    }
    flag = value;
    return true;
}
// The controller input that stands for each binding.
constexpr int CONTROLLER_INPUTS[QV_Game::BINDING_COUNT] = {
    QV_Keyboard::PAD_LEFT,    QV_Keyboard::PAD_RIGHT,   QV_Keyboard::PAD_UP,     QV_Keyboard::PAD_DOWN,
    QV_Keyboard::PAD_BUTTON1, QV_Keyboard::PAD_BUTTON2, QV_Keyboard::PAD_BUTTON3};

// A volume step as a gain: squared, so that the ten steps sound about evenly spaced.
float gainOf(int volume) {
    const float share = static_cast<float>(volume) / QV_Game::MAX_VOLUME;
    return share * share;
}
} // namespace

int QV_Game::*const QV_Game::BINDINGS[BINDING_COUNT] = {
    &QV_Game::keyLeft,  &QV_Game::keyRight, &QV_Game::keyUp,   &QV_Game::keyDown,
    &QV_Game::keyFire1, &QV_Game::keyFire2, &QV_Game::keyFire3};

const int QV_Game::DEFAULT_BINDINGS[BINDING_COUNT] = {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_UP,
                                                      ALLEGRO_KEY_DOWN, ALLEGRO_KEY_Z,     ALLEGRO_KEY_X,
                                                      ALLEGRO_KEY_C};

QV_Game::QV_Game(int resolution, bool fullscreenDefault, int logicalW, int logicalH, LoadList toLoadP,
                 QV_RunOptions runP)
    : startTime(0), score(0), fps(0), debugVisible(false), display(nullptr), keyboard(nullptr), font(nullptr),
      timer(nullptr), audio(nullptr), keyLeft(DEFAULT_BINDINGS[0]), keyRight(DEFAULT_BINDINGS[1]),
      keyUp(DEFAULT_BINDINGS[2]), keyDown(DEFAULT_BINDINGS[3]), keyFire1(DEFAULT_BINDINGS[4]),
      keyFire2(DEFAULT_BINDINGS[5]), keyFire3(DEFAULT_BINDINGS[6]), keyEscape(ALLEGRO_KEY_ESCAPE),
      keyEnter(ALLEGRO_KEY_ENTER), keySpace(ALLEGRO_KEY_SPACE), keyDebug(ALLEGRO_KEY_F8),
      keyPause(ALLEGRO_KEY_P), screenResolution(resolution), screenWidth(0), screenHeight(0),
      logicalWidth(logicalW), logicalHeight(logicalH), fullscreen(fullscreenDefault), debugEnabled(false),
      campaignFull(false), difficulty(DIFFICULTY_START), configMissing(false), musicVolume(MAX_VOLUME),
      soundVolume(MAX_VOLUME), toLoad(std::move(toLoadP)), run(runP), seed(0) {
    init();
}

QV_Game::~QV_Game() = default;

void QV_Game::init() {
    QV_Util::shareOneHeap();
    QV_Display::holdServer();
    if (!al_install_system(ALLEGRO_VERSION_INT, atexit)) {
        QV_Util::fatalError(nullptr, "Failed to initialize allegro!");
    }
    config();
    al_install_keyboard();
    // A machine without a joystick driver plays with the keyboard alone.
    al_install_joystick();
    al_install_mouse();
    al_init_image_addon();
    al_init_font_addon();
    al_init_primitives_addon();
    al_init_acodec_addon();
    // The pictures decode while the display opens, in the order they are loaded; the sounds
    // once the sound output is set up (openAudio()).
    QV_Preload::queueImages(toLoad.images);
    toLoad.images = {};

    display = new QV_Display(logicalWidth, logicalHeight, screenWidth, screenHeight, fullscreen);
    display->setMaxFPS(FRAME_RATE);
    display->setFadeEnabled(!run.fast);
    al_hide_mouse_cursor(display->getDisplay());
    display->setIcon(QV::dataPath() + WINDOW_ICON);
    keyboard = new QV_Keyboard();
    updateControllerKeys();
    font = new QV_Font(QV::dataPath() + "font.tga", display);
    timer = new QV_Timer(SCREEN_CLOCK_TICK);
    seed = run.replay != nullptr ? run.replay->getSeed() : static_cast<std::uint32_t>(std::time(nullptr));
    QV_Util::seedRandom(seed);
    if (run.record != nullptr) {
        run.record->writeHeader(seed, runSettings());
        endIfRecordFailed();
    }
}

void QV_Game::endIfRecordFailed() {
    // The run could no longer be replayed: played on, it would be lost without a word.
    if (run.record->hasWriteFailed()) {
        QV_Util::fatalError(display->getDisplay(), run.record->getWriteError());
    }
}

void QV_Game::config() {
    const std::string path = QV::configFile();
    // The start values are written only where there is no file at all: an existing file that
    // cannot be read holds the player's settings, and is left as it is.
    configUnreadable.clear();
    std::string problem;
    if (!readConfig(path, &problem)) {
        if (problem.empty()) {
            configMissing = true;
            saveSettings(nullptr);
        } else {
            configUnreadable = problem;
        }
    }
    // A replay is played with the settings it was recorded with; one recorded before there
    // were difficulty levels names none, and was played as the start level plays.
    if (run.replay != nullptr) {
        applyRunSettings(run.replay->getSettings());
    }
    if (screenResolution < 0 || screenResolution >= RESOLUTION_COUNT) {
        screenResolution = 2;
    }
    resolveScreenSize();
}

bool QV_Game::wasConfigMissing() const {
    return configMissing;
}

void QV_Game::resolveScreenSize() {
    screenWidth = RESOLUTION_WIDTHS[screenResolution];
    screenHeight = RESOLUTION_HEIGHTS[screenResolution];
}

bool QV_Game::readConfig(const std::string& path, std::string* problem) {
    std::string text;
    std::string why;
    const QV_File::Read result = QV_File::readSmall(path, MAX_CONFIG_BYTES, text, why);
    if (result != QV_File::Read::Done) {
        if (result != QV_File::Read::Missing) {
            std::fprintf(stderr,
                         "Settings file '%s' cannot be read (%s): the game starts with its start values and "
                         "leaves the file as it is.\n",
                         path.c_str(), why.c_str());
        }
        if (problem != nullptr) {
            *problem = why;
        }
        return false;
    }
    std::istringstream in(
        text.compare(0, sizeof UTF8_BOM - 1, UTF8_BOM) == 0 ? text.substr(sizeof UTF8_BOM - 1) : text);
    readSettings(in);
    return true;
}

void QV_Game::readSettings(std::istream& in) {
    std::string token;
    bool reading = true;
    while (reading && in >> token) {
        if (token == "[screen_resolution]") {
            reading = readNumber(in, screenResolution, 0, RESOLUTION_COUNT - 1);
        } else if (token == "[fullscreen]") {
            reading = readFlag(in, fullscreen);
        } else if (token == "[debug]") {
            reading = readFlag(in, debugEnabled);
        } else if (token == "[campaign]") {
            reading = readFlag(in, campaignFull);
        } else if (token == "[difficulty]") {
            reading = readNumber(in, difficulty, 0, DIFFICULTY_LEVELS - 1);
        } else if (token == "[key_left]") {
            reading = readKey(in, keyLeft);
        } else if (token == "[key_right]") {
            reading = readKey(in, keyRight);
        } else if (token == "[key_up]") {
            reading = readKey(in, keyUp);
        } else if (token == "[key_down]") {
            reading = readKey(in, keyDown);
        } else if (token == "[key_fire1]") {
            reading = readKey(in, keyFire1);
        } else if (token == "[key_fire2]") {
            reading = readKey(in, keyFire2);
        } else if (token == "[key_fire3]") {
            reading = readKey(in, keyFire3);
        } else if (token == "[music_volume]") {
            reading = readVolume(in, musicVolume);
        } else if (token == "[sound_volume]") {
            reading = readVolume(in, soundVolume);
        }
    }
}

std::string QV_Game::configText() const {
    std::ostringstream out;
    out << "[screen_resolution]\n" << screenResolution << "\n";
    out << "[fullscreen]\n" << (fullscreen ? 1 : 0) << "\n";
    out << "[key_left]\n" << keyLeft << "\n";
    out << "[key_right]\n" << keyRight << "\n";
    out << "[key_up]\n" << keyUp << "\n";
    out << "[key_down]\n" << keyDown << "\n";
    out << "[key_fire1]\n" << keyFire1 << "\n";
    out << "[key_fire2]\n" << keyFire2 << "\n";
    out << "[key_fire3]\n" << keyFire3 << "\n";
    out << "[music_volume]\n" << musicVolume << "\n";
    out << "[sound_volume]\n" << soundVolume << "\n";
    out << "[campaign]\n" << (campaignFull ? 1 : 0) << "\n";
    out << "[difficulty]\n" << difficulty;
    // Debug mode is switched on by hand; a rewrite keeps it on.
    if (debugEnabled) {
        out << "\n[debug]\n1";
    }
    return out.str();
}

bool QV_Game::isReplaying() const {
    return run.replay != nullptr;
}

bool QV_Game::writeConfig(const std::string& path, std::string* error) const {
    // A replay plays with the recording's settings, which are not the player's to keep.
    if (isReplaying()) {
        return true;
    }
    return QV_File::writeSafely(path, configText(), error);
}

int QV_Game::getBinding(int action) {
    return this->*BINDINGS[action];
}

bool QV_Game::bind(int action, int key) {
    if (isFixedKey(key)) {
        return false;
    }
    const int old = this->*BINDINGS[action];
    for (int other = 0; other < BINDING_COUNT; ++other) {
        if (this->*BINDINGS[other] == key) {
            this->*BINDINGS[other] = old;
        }
    }
    this->*BINDINGS[action] = key;
    updateControllerKeys();
    return true;
}

bool QV_Game::restoreDefaultBindings() {
    bool changed = false;
    for (int action = 0; action < BINDING_COUNT; ++action) {
        changed = changed || this->*BINDINGS[action] != DEFAULT_BINDINGS[action];
        this->*BINDINGS[action] = DEFAULT_BINDINGS[action];
    }
    updateControllerKeys();
    return changed;
}

bool QV_Game::isFixedKey(int key) {
    return key == ALLEGRO_KEY_ESCAPE || key == ALLEGRO_KEY_ENTER || key == ALLEGRO_KEY_SPACE ||
           key == ALLEGRO_KEY_P || (key >= ALLEGRO_KEY_F1 && key <= ALLEGRO_KEY_F12);
}

void QV_Game::updateControllerKeys() {
    if (keyboard == nullptr) {
        return;
    }
    for (int action = 0; action < BINDING_COUNT; ++action) {
        keyboard->setControllerKey(CONTROLLER_INPUTS[action], this->*BINDINGS[action]);
    }
    keyboard->setControllerKey(QV_Keyboard::PAD_START, keyPause);
}

int QV_Game::getMusicVolume() const {
    return musicVolume;
}
int QV_Game::getSoundVolume() const {
    return soundVolume;
}

void QV_Game::setMusicVolume(int volume) {
    musicVolume = std::clamp(volume, 0, MAX_VOLUME);
    updateGains();
}

void QV_Game::setSoundVolume(int volume) {
    soundVolume = std::clamp(volume, 0, MAX_VOLUME);
    updateGains();
}

void QV_Game::openAudio() {
    if (audio != nullptr) {
        return;
    }
    // Decoding a sound needs the audio addon installed (a failure is met again, and said, when
    // the sound output opens below).
    al_install_audio();
    QV_Preload::queueSamples(toLoad.samples);
    toLoad.samples = {};
    audio = new QV_Audio(display, SOUND_INSTANCES, MUSIC_INSTANCES);
    audio->setTraced(!run.quiet);
    updateGains();
}

void QV_Game::updateGains() {
    if (audio == nullptr) {
        return;
    }
    audio->setGain(QV_Audio::MUSIC, gainOf(musicVolume));
    audio->setGain(QV_Audio::SOUND, gainOf(soundVolume));
}

int QV_Game::getScreenResolution() const {
    return screenResolution;
}
bool QV_Game::isFullscreen() const {
    return fullscreen;
}
void QV_Game::setScreenResolution(int resolution) {
    screenResolution = std::clamp(resolution, 0, RESOLUTION_COUNT - 1);
}
void QV_Game::setFullscreen(bool on) {
    fullscreen = on;
}

bool QV_Game::applyDisplayMode() {
    resolveScreenSize();
    return display->setMode(logicalWidth, logicalHeight, screenWidth, screenHeight, fullscreen);
}

bool QV_Game::saveSettings(std::string* error) {
    if (!configUnreadable.empty()) {
        if (error != nullptr) {
            // Short: the menu has three lines for it. Standard error said more at the start.
            *error = QV::configFile() + ": " + configUnreadable;
        }
        return false;
    }
    // The settings folder is made at the first save that needs it.
    QV_Paths::makeFolder(QV::settingsPath());
    return writeConfig(QV::configFile(), error);
}

std::string QV_Game::runSettings() const {
    // Debug mode is written either way: a replay must not take it from the player's file.
    std::string line = configText() + (debugEnabled ? "" : "\n[debug]\n0");
    for (char& c : line) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return line;
}

void QV_Game::applyRunSettings(const std::string& settings) {
    difficulty = DIFFICULTY_START;
    std::istringstream recorded(settings);
    readSettings(recorded);
}

bool QV_Game::takeInput(QV_InputFrame& frame) {
    frame = QV_InputFrame{};
    if (run.replay != nullptr) {
        // Keys pressed while a replay plays are not its input; escape or the window's close
        // ends the watching.
        if (keyboard->dropEvents(keyEscape) || display->isCloseRequested()) {
            return false;
        }
        if (!run.replay->nextFrame(frame)) {
            return false;
        }
    } else {
        // The window's events of this frame were taken before it was drawn (pollEvents).
        if (!takeWindowEvent(frame)) {
            frame = keyboard->takeEvent();
        }
        frame.ticks = static_cast<std::uint16_t>(timer->takeTicks(QV_RunRecord::MAX_TICKS));
        if (run.record != nullptr) {
            run.record->append(frame);
            endIfRecordFailed();
        }
    }
    return true;
}

bool QV_Game::takeWindowEvent(QV_InputFrame& frame) {
    if (display->isCloseRequested()) {
        frame.event = QV_InputFrame::CLOSE_REQUESTED;
    } else if (display->isFocusLost()) {
        frame.event = QV_InputFrame::FOCUS_LOST;
    } else {
        return false;
    }
    frame.key = 0;
    return true;
}

void QV_Game::applyInput(const QV_InputFrame& frame) {
    keyboard->apply(frame);
    timer->advance(frame.ticks);
}

void QV_Game::getStartTime() {
    startTime = al_get_time();
}

void QV_Game::showFrame() {
    if (run.fast) {
        drawToDisplay();
        fps = 1.0 / (al_get_time() - startTime);
        return;
    }
    // The display and the real clock, as the pacer ends a frame with them.
    struct DisplayFrame {
        QV_Display* display;
        double now() { return al_get_time(); }
        void sleep(double seconds) { al_rest(seconds); }
        void finishDrawing() const { display->finishFrame(); }
        void swap() const { display->present(); }
    } frame{display};
    pacer.endFrame(1.0 / display->getMaxFPS(), startTime, frame);
    fps = 1.0 / (al_get_time() - startTime);
}

void QV_Game::drawToDisplay() {
    display->flip();
}

void QV_Game::applyWindowKeys() {
    const bool alt = keyboard->keyPressed(ALLEGRO_KEY_ALT) || keyboard->keyPressed(ALLEGRO_KEY_ALTGR);
    if (!alt || !keyboard->keyDown(ALLEGRO_KEY_ENTER)) {
        return;
    }
    keyboard->resetDownKeys();
    if (!display->setFullscreen(!display->isFullscreen())) {
        return;
    }
    // The choice holds for the next start too.
    fullscreen = display->isFullscreen();
    std::string error;
    if (!saveSettings(&error)) {
        std::fprintf(stderr, "Settings not saved: %s\n", error.c_str());
    }
}

void QV_Game::toggleDebug() {
    if (debugEnabled) {
        debugVisible = !debugVisible;
    }
}

int QV_Game::getKeyLeft() const {
    return keyLeft;
}
int QV_Game::getKeyRight() const {
    return keyRight;
}
int QV_Game::getKeyUp() const {
    return keyUp;
}
int QV_Game::getKeyDown() const {
    return keyDown;
}
int QV_Game::getKeyFire1() const {
    return keyFire1;
}
int QV_Game::getKeyFire2() const {
    return keyFire2;
}
int QV_Game::getKeyFire3() const {
    return keyFire3;
}
QV_Keyboard* QV_Game::getKeyboard() {
    return keyboard;
}
QV_Display* QV_Game::getDisplay() {
    return display;
}
QV_Audio* QV_Game::getAudio() {
    return audio;
}
int QV_Game::getScreenWidth() const {
    return screenWidth;
}
bool QV_Game::isCampaignFull() const {
    return campaignFull;
}
void QV_Game::setCampaignFull(bool full) {
    campaignFull = full;
}
int QV_Game::getDifficulty() const {
    return difficulty;
}
void QV_Game::setDifficulty(int level) {
    difficulty = std::clamp(level, 0, DIFFICULTY_LEVELS - 1);
}

#include "QV_Game.h"

#include "QV.h"
#include "QV_Audio.h"
#include "QV_Display.h"
#include "QV_File.h"
#include "QV_Font.h"
#include "QV_Keyboard.h"
#include "QV_InputFrame.h"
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

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

namespace {
constexpr int FRAME_RATE = 60;             // frames a second
constexpr int SOUND_INSTANCES = 14;        // sounds that can play at once
constexpr int MUSIC_INSTANCES = 1;
const char* const WINDOW_ICON = "icon.png";      // in the data pack
constexpr double SCREEN_CLOCK_TICK = 1.0 / 60.0; // seconds per tick of the screen clock
// Bindings must index the keyboard tables; code 0 is no key at all.
constexpr int MIN_KEY_CODE = 1;
constexpr int MAX_KEY_CODE = 226;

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

bool readKey(std::istream& in, int& binding) { return readNumber(in, binding, MIN_KEY_CODE, MAX_KEY_CODE); }
bool readVolume(std::istream& in, int& volume) { return readNumber(in, volume, 0, QV_Game::MAX_VOLUME); }

bool readFlag(std::istream& in, bool& flag) {
    bool value = false;
    if (!(in >> value)) {
        return false;
    }
    flag = value;
    return true;
}
} // namespace

QV_Game::QV_Game(int resolution, bool fullscreenDefault, LoadList toLoadP, QV_RunOptions runP)
    : startTime(0), state(0), score(0), fps(0), debugVisible(false), display(nullptr), keyboard(nullptr),
      font(nullptr), timer(nullptr), audio(nullptr), keyLeft(ALLEGRO_KEY_LEFT), keyRight(ALLEGRO_KEY_RIGHT),
      keyUp(ALLEGRO_KEY_UP), keyDown(ALLEGRO_KEY_DOWN), keyFire1(ALLEGRO_KEY_Z), keyFire2(ALLEGRO_KEY_X),
      keyFire3(ALLEGRO_KEY_C), keyEscape(ALLEGRO_KEY_ESCAPE), keyEnter(ALLEGRO_KEY_ENTER),
      keySpace(ALLEGRO_KEY_SPACE), keyDebug(ALLEGRO_KEY_F8), screenResolution(resolution), screenWidth(0),
      screenHeight(0), fullscreen(fullscreenDefault), debugEnabled(false), campaignFull(false),
      musicVolume(MAX_VOLUME), soundVolume(MAX_VOLUME), toLoad(std::move(toLoadP)), run(runP), seed(0) {
    init();
}

QV_Game::~QV_Game() = default;

void QV_Game::init() {
    if (!al_install_system(ALLEGRO_VERSION_INT, atexit)) {
        QV_Util::fatalError(nullptr, "Failed to initialize allegro!");
    }
    config();
    al_install_keyboard();
    al_install_mouse();
    al_init_image_addon();
    al_init_font_addon();
    al_init_primitives_addon();
    al_init_acodec_addon();
    // The images decode while the display opens; sounds need the audio installed.
    QV_Preload::queueImages(toLoad.images);

    display = new QV_Display(screenWidth, screenHeight, fullscreen);
    display->setMaxFPS(FRAME_RATE);
    display->setFadeEnabled(!run.fast);
    al_hide_mouse_cursor(display->getDisplay());
    display->setIcon(QV::dataPath() + WINDOW_ICON);
    audio = new QV_Audio(display, SOUND_INSTANCES, MUSIC_INSTANCES);
    QV_Preload::queueSamples(toLoad.samples);
    toLoad = {};
    keyboard = new QV_Keyboard();
    font = new QV_Font(QV::dataPath() + "font.tga", display);
    timer = new QV_Timer(SCREEN_CLOCK_TICK);
    seed = run.replay != nullptr ? run.replay->getSeed() : static_cast<std::uint32_t>(std::time(nullptr));
    std::srand(seed);
    if (run.record != nullptr) {
        run.record->writeHeader(seed, runSettings());
    }
}

void QV_Game::config() {
    if (!readConfig(QV::configFile())) {
        // The settings folder is made at the first start that needs it.
        QV_Paths::makeFolder(QV::settingsPath());
        writeConfig(QV::configFile());
    }
    // A replay is played with the settings it was recorded with.
    if (run.replay != nullptr) {
        std::istringstream recorded(run.replay->getSettings());
        readSettings(recorded);
    }
    if (screenResolution < 0 || screenResolution >= RESOLUTION_COUNT) {
        screenResolution = 2;
    }
    screenWidth = RESOLUTION_WIDTHS[screenResolution];
    screenHeight = RESOLUTION_HEIGHTS[screenResolution];
}

bool QV_Game::readConfig(std::string path) {
    std::ifstream in(path);
    if (!in.is_open()) {
        return false;
    }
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

std::string QV_Game::configText() {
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
    out << "[campaign]\n" << (campaignFull ? 1 : 0);
    // Debug mode is switched on by hand; a rewrite keeps it on.
    if (debugEnabled) {
        out << "\n[debug]\n1";
    }
    return out.str();
}

bool QV_Game::writeConfig(std::string path, std::string* error) {
    // A replay plays with the recording's settings, which are not the player's to keep.
    if (run.replay != nullptr) {
        return true;
    }
    return QV_File::writeSafely(path, configText(), error);
}

std::string QV_Game::runSettings() {
    // Debug mode is written either way: a replay must not take it from the player's file.
    std::string line = configText() + (debugEnabled ? "" : "\n[debug]\n0");
    for (char& c : line) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return line;
}

bool QV_Game::takeInput() {
    QV_InputFrame frame;
    if (run.replay != nullptr) {
        // Keys pressed while a replay plays are not its input; escape ends the watching.
        if (keyboard->dropEvents(keyEscape)) {
            return false;
        }
        if (!run.replay->nextFrame(frame)) {
            return false;
        }
    } else {
        frame = keyboard->takeEvent();
        frame.ticks = static_cast<std::uint16_t>(timer->takeTicks(QV_RunRecord::MAX_TICKS));
        if (run.record != nullptr) {
            run.record->append(frame);
        }
    }
    applyInput(frame);
    return true;
}

void QV_Game::applyInput(const QV_InputFrame& frame) {
    keyboard->apply(frame);
    timer->advance(frame.ticks);
}

void QV_Game::getStartTime() { startTime = al_get_time(); }

void QV_Game::waitFPS() {
    if (run.fast) {
        fps = 1.0 / (al_get_time() - startTime);
        return;
    }
    const double target = 1.0 / display->getMaxFPS();
    const double rest = target - (al_get_time() - startTime);
    if (rest > 0) {
        al_rest(rest);
    }
    fps = 1.0 / (al_get_time() - startTime);
}

void QV_Game::drawToDisplay() { display->flip(); }

void QV_Game::toggleDebug() {
    if (debugEnabled) {
        debugVisible = !debugVisible;
    }
}

int QV_Game::getKeyLeft() { return keyLeft; }
int QV_Game::getKeyRight() { return keyRight; }
int QV_Game::getKeyUp() { return keyUp; }
int QV_Game::getKeyDown() { return keyDown; }
int QV_Game::getKeyFire1() { return keyFire1; }
int QV_Game::getKeyFire2() { return keyFire2; }
int QV_Game::getKeyFire3() { return keyFire3; }
QV_Keyboard* QV_Game::getKeyboard() { return keyboard; }
QV_Display* QV_Game::getDisplay() { return display; }
QV_Audio* QV_Game::getAudio() { return audio; }
int QV_Game::getScreenWidth() { return screenWidth; }
bool QV_Game::isCampaignFull() { return campaignFull; }
void QV_Game::setCampaignFull(bool full) { campaignFull = full; }

#include "game/Demo.h"

#include "game/Game.h"
#include "pack/MenuLayout.h"

#include "QV_Display.h"
#include "QV_InputFrame.h"
#include "QV_Keyboard.h"
#include "QV_Timer.h"
#include "QV_Util.h"

#include <cstdio>
#include <sstream>
#include <utility>

namespace {
// The line over the demo, near the top: above the play's sky and the stage map's cells, clear
// of the panel at the bottom. The fonts have no dash beyond the hyphen.
const char* const DEMO_LINE = "DEMO - PRESS A KEY";
constexpr int DEMO_LINE_TOP = 12;
} // namespace

Demo::Demo()
    : readable(), nextRun(0), playingRun(0), idleTurns(0), starting(false), playing(false), line(DEMO_LINE) {}

void Demo::load(const std::string& folder) {
    for (int i = 0; i < PackFiles::DEMO_RUNS; ++i) {
        names[i] = folder + PackFiles::DEMO_RUN_FILES[i];
        std::string error;
        readable[i] = runs[i].read(names[i], error);
        if (!readable[i]) {
            std::fprintf(stderr, "Demo: left out: %s\n", error.c_str());
        }
    }
}

int Demo::getRunCount() const {
    int count = 0;
    for (bool usable : readable) {
        count += usable ? 1 : 0;
    }
    return count;
}

bool Demo::takeIdleTurn() {
    ++idleTurns;
    starting = idleTurns % 2 == 0 && getRunCount() > 0;
    return starting;
}

void Demo::restartTurns() {
    idleTurns = 0;
}

bool Demo::isPlaying() const {
    return starting || playing;
}

const std::string& Demo::getRunFile() const {
    return names[playingRun];
}

bool Demo::playFrame(Game& game, const QV_InputFrame& own) {
    if (!isPlaying()) {
        return false;
    }
    const bool closed = own.event == QV_InputFrame::CLOSE_REQUESTED;
    if (closed || own.event == QV_InputFrame::KEY_DOWN) {
        starting = false;
        if (playing) {
            end(game);
        }
        if (closed) {
            return false; // the game runs the frame: the window's close ends the game
        }
        // The key ends the demo and does nothing else: the menu's frame runs without it.
        QV_InputFrame quiet;
        quiet.ticks = own.ticks;
        game.applyInput(quiet);
        game.runHandler();
        return true;
    }
    if (starting) {
        starting = false;
        if (!start(game)) {
            return false;
        }
    }
    if (!playRunFrame(game)) {
        end(game);
        return false;
    }
    return true;
}

bool Demo::start(Game& game) {
    playingRun = nextRun;
    do {
        nextRun = (nextRun + 1) % PackFiles::DEMO_RUNS;
    } while (!readable[nextRun]);
    QV_RunRecord& run = runs[playingRun];

    kept.settings = game.runSettings();
    kept.randomSeed = QV_Util::reseedRandom();
    // As a fresh start finds the game: no saved run, no stage reached, the main menu's first row.
    kept.player = {};
    exchange(game, kept.player);
    playing = true;

    // The run's settings, but for the window and the volumes, which stay the player's.
    const int resolution = game.getScreenResolution();
    const bool fullscreen = game.isFullscreen();
    const int musicVolume = game.getMusicVolume();
    const int soundVolume = game.getSoundVolume();
    game.applyRunSettings(run.getSettings());
    game.setScreenResolution(resolution);
    game.setFullscreen(fullscreen);
    game.setMusicVolume(musicVolume);
    QV_Util::seedRandom(run.getSeed());
    run.rewind();
    game.keyboard->clearKeys();
    game.state = GameState::STATE_INTRO;
    game.timer->start();

    // The title card and the menu as the run saw them are not the player's menu: played at
    // once, without fades or sounds, up to the run's first stage map.
    const bool fades = game.display->isFadeEnabled();
    game.display->setFadeEnabled(false);
    game.setSoundVolume(0);
    QV_InputFrame frame;
    while (game.state != GameState::STATE_START_STAGE && game.state != GameState::STATE_EXIT &&
           run.nextFrame(frame)) {
        game.applyInput(frame);
        game.runHandler();
    }
    game.display->setFadeEnabled(fades);
    game.setSoundVolume(soundVolume);
    QV_Util::clearColor(0, 0, 0);
    if (game.state != GameState::STATE_START_STAGE) {
        std::fprintf(stderr, "Demo: left out: '%s' does not reach its first stage map\n",
                     names[playingRun].c_str());
        readable[playingRun] = false;
        end(game);
        return false;
    }
    return true;
}

bool Demo::playRunFrame(Game& game) {
    QV_InputFrame frame;
    if (!runs[playingRun].nextFrame(frame)) {
        return false;
    }
    game.applyInput(frame);
    game.runHandler();
    if (!isShown(game.state)) {
        return false;
    }
    game.printCentred(game.menuFont, line, DEMO_LINE_TOP);
    return true;
}

void Demo::end(Game& game) {
    playing = false;
    if (game.state == GameState::STATE_PLAY) {
        if (game.pauseScreen.isOpen()) {
            game.pauseScreen.close();
        }
        game.state = GameState::STATE_MENU;
        game.leavePlay();
    }
    game.state = GameState::STATE_MENU;
    std::istringstream settings(kept.settings);
    game.readSettings(settings);
    exchange(game, kept.player);
    QV_Util::seedRandom(kept.randomSeed);
    game.keyboard->clearKeys();
    game.timer->stop();
}

void Demo::exchange(Game& game, Kept::Player& player) {
    game.menuScreen.exchange(player.menu);
    std::swap(game.maxStage, player.maxStage);
    std::swap(game.score, player.score);
    std::swap(game.savesKept, player.savesKept);
    std::swap(game.debugVisible, player.debugVisible);
}

bool Demo::isShown(GameState state) {
    switch (state) {
    case GameState::STATE_START_STAGE:
    case GameState::STATE_START_WAVE:
    case GameState::STATE_PLAY:
    case GameState::STATE_END_WAVE:
    case GameState::STATE_SHOP:
        return true;
    default:
        return false;
    }
}

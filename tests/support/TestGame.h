// TestGame: the whole game of a test run, built once with every resource of the generated data
// pack, windowed and without fades, driven frame by frame with scripted keys. It opens the
// game's state to the tests. It keeps no saved run unless a test switches `savesKept` on.
#pragma once

#include "game/Game.h"

#include <allegro5/allegro.h>

#include <cstdint>

class QV_RunRecord;

class TestGame : public Game {
  public:
    // Built and loaded at the first call; later calls return the same game.
    static TestGame& get();

    // One unpaced frame: clear, the given key event (or none), the state's handler, flip.
    void step();
    // One frame with any library event, a controller's too.
    void stepWithEvent(const ALLEGRO_EVENT& event);
    void stepWithKeyDown(int key);
    void stepWithKeyUp(int key);
    // A press as xdotool sends it: key down, its character event, key up, one frame each.
    void tap(int key);
    // `frames` frames without an event.
    void idle(int frames);
    // One frame with a window event of `type` (the focus lost or won, a resize) and no key.
    void stepWithDisplayEvent(int type);
    // From now on every frame's input is written to `record` (created, its header not yet
    // written): the game's seed and settings first. A replay of it starts the program afresh,
    // so recording starts with the game as the frame loop finds it.
    void recordInto(QV_RunRecord* record);
    // The random numbers from `seed` on, and a recording's seed: a run recorded afresh from a
    // fixed seed is the same run (the game draws none while it loads).
    void reseed(std::uint32_t seed);

    using Game::coins;
    using Game::configUnreadable;
    using Game::currentRun;
    using Game::currentStage;
    using Game::currentWave;
    using Game::cursorSprite;
    using Game::debugEnabled;
    using Game::debugLine;
    using Game::debugVisible;
    using Game::demo;
    using Game::drawPlay;
    using Game::gameOverScreen;
    using Game::hasSavedRun;
    using Game::highScores;
    using Game::highScoresScreen;
    using Game::howToPlayScreen;
    using Game::introScreen;
    using Game::keyEnter;
    using Game::loadHighScores;
    using Game::loadingFrames;
    using Game::loadingProgress;
    using Game::loadSavedRun;
    using Game::maxStage;
    using Game::menuBitmap;
    using Game::menuFont;
    using Game::menuScreen;
    using Game::nameEntryScreen;
    using Game::osd;
    using Game::panelHidesWorldBelow;
    using Game::pauseScreen;
    using Game::player;
    using Game::playKeyLines;
    using Game::raiders;
    using Game::readyStage;
    using Game::remainingEnemies;
    using Game::run;
    using Game::runComplete;
    using Game::runCompleteScreen;
    using Game::runDifficulty;
    using Game::runRound;
    using Game::runSave;
    using Game::runState;
    using Game::samples;
    using Game::saveRun;
    using Game::saveSettings;
    using Game::savesKept;
    using Game::score;
    using Game::shopBitmap;
    using Game::shopPictureQueued;
    using Game::shopScreen;
    using Game::stageMapScreen;
    using Game::stageMapSheetQueued;
    using Game::stageMapSprite;
    using Game::stages;
    using Game::state;
    using Game::timer;
    using Game::updateStagePointers;
    using Game::waveEndScreen;

  private:
    TestGame();
    void stepWith(const ALLEGRO_EVENT* event, const ALLEGRO_EVENT* displayEvent = nullptr);

    QV_RunRecord* record;
};

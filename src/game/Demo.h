// Demo: the recorded runs of the data pack that the idle main menu plays, by turns with the
// high-score table. A demo plays its run through the replay path from a fixed start, the game
// as a fresh start finds it with the run's own seed and settings: the run's frames drive the
// game in place of the player's, whose first key (or the window's close) ends it. The frames
// before the run's first stage map are played at once, unseen and unheard. Nothing is written
// while it plays (scores, the saved run, settings, the summary), and when it ends the main menu
// is back with the player's settings, progress and random numbers as they were.
#pragma once

#include "game/GameState.h"
#include "game/MenuScreen.h"
#include "pack/PackFiles.h"

#include "QV_RunRecord.h"

#include <cstdint>
#include <string>

class Game;
struct QV_InputFrame;

class Demo {
  public:
    Demo();

    // Reads the pack's runs from `folder`; one that cannot be read is left out, with a line on
    // standard error naming the file, and the game goes on without it.
    void load(const std::string& folder);
    int getRunCount() const;

    // The main menu's idle turn: true when it is a demo's, which then starts with the next
    // frame. The turns go table, demo, table, demo (the runs in their order, round and round)
    // while the menu is left alone; restartTurns() (a key on the menu) begins with the table.
    bool takeIdleTurn();
    void restartTurns();
    // A demo is about to start or plays: the game's frames are the demo's.
    bool isPlaying() const;
    // The file of the run playing, or played last.
    const std::string& getRunFile() const;

    // One frame of the game while a demo plays, with the player's own input of the frame: the
    // demo's next frame applied and the game's screen run, or the demo ended. True when the
    // frame has been run; false when the game is to run it with the player's input (the
    // demo did not start, or ended without a key: its run was over, or the window's close).
    bool playFrame(Game& game, const QV_InputFrame& own);

  private:
    // What a demo puts aside while it plays: the player's settings, progress and menu.
    struct Kept {
        std::string settings;         // QV_Game::runSettings()
        std::uint32_t randomSeed = 0; // the player's random numbers go on from it
        // The game's own fields; their start values are the ones a fresh start has (no saved
        // run, no stage reached, the main menu's first row).
        struct Player {
            MenuScreen::Place menu;
            int maxStage = 0;
            int score = 0;
            bool savesKept = false;
            bool debugVisible = false;
        } player;
    };

    // The run's fixed start and its unseen frames up to its first stage map; false, with the
    // player's game put back, when the run does not reach one.
    bool start(Game& game);
    // Back to the main menu as the player left it.
    void end(Game& game);
    // The game's fields and `player`'s change places: put aside and given back alike.
    static void exchange(Game& game, Kept::Player& player);
    // One frame of the run: false once it is over.
    bool playRunFrame(Game& game);
    // The screens a demo shows; any other ends it (its run left play for the menu, or for a
    // screen whose course depends on the player's files, as the name entry does).
    static bool isShown(GameState state);

    QV_RunRecord runs[PackFiles::DEMO_RUNS];
    std::string names[PackFiles::DEMO_RUNS]; // the files, for the messages
    bool readable[PackFiles::DEMO_RUNS];
    int nextRun;    // the run the next demo plays
    int playingRun; // the run playing, while one does
    int idleTurns;  // the menu's idle turns since a key
    bool starting;  // the idle turn has asked for a demo: it starts with the next frame
    bool playing;
    Kept kept;
    const std::string line; // shown over every frame of the demo
};

// WaveEndScreen: the wave's results: the melange saved and the shooting precision turned into
// coins and score, paid once on confirm, and the choice between the next wave and the shop.
// Owns the choice, and the report and choice its last update showed.
#pragma once

#include "game/Screen.h"
#include "game/WaveResults.h"

class Game;

class WaveEndScreen : public Screen {
  public:
    explicit WaveEndScreen(Game& game);

    // The choice the cursor is on: 0 the next wave, 1 the shop. The first at every wave's end.
    int getChoice() const;
    void setChoice(int row);

    GameState update() override;
    void draw() const override;

  private:
    // The confirm: the wave paid and counted, the next wave set up, the run saved (or, past the
    // run's last stage, RUN COMPLETE shown); the state it leaves for.
    GameState confirm();

    Game& game;
    int choice;
    WaveResults shown; // the report of the wave as the last update began
    int shownChoice;   // the choice as the last update showed it, before a confirm
};

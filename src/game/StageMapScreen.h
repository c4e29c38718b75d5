// StageMapScreen: the stage map, where a new game picks its starting stage and a running game
// sees which stage comes next. Owns the cursor on the map's cells and the map as its last
// update showed it.
#pragma once

#include "game/Screen.h"

class Game;

class StageMapScreen : public Screen {
  public:
    explicit StageMapScreen(Game& game);

    // The cell the cursor is on, from 0: the first at every visit.
    int getCursor() const;
    void setCursor(int cell);

    // The run cap, the cursor's moves and the confirm, keeping the map as the frame began.
    GameState update() override;
    void draw() const override;

  private:
    Game& game;
    int cursor;
    // What the map shows: the choice of a stage (the run's start) with the selection on
    // `selection`, or the marker on the next stage, sliding `markerSlide` pixels down.
    struct Look {
        bool choosing;
        int markerSlide;
        int selection;
    };
    Look look;
};

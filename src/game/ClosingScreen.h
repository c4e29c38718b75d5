// ClosingScreen: what the two screens that close a game share (GAME OVER, RUN COMPLETE): their
// lines centred one under another, shown until a confirm or their time runs out; then the name
// entry when the score enters the high-score table, else where the screen goes on. Keys on their
// way to the name entry are dropped once the leaving frame has faded. Owns nothing but its
// layout and time.
#pragma once

#include "game/Screen.h"

#include <string>

class Game;

class ClosingScreen : public Screen {
  public:
    // Line n (0..the screen's count - 1), "" for a blank.
    virtual std::string line(int n) const = 0;

    GameState update() override;
    void draw() const override;
    void left(GameState next) override;

  protected:
    // `own` the screen's state; `lines` its lines, the first `linesAboveMiddle` lines above
    // where a one-line screen's line stands; `timeout` screen-clock ticks before it goes on.
    ClosingScreen(Game& game, GameState own, int lines, int linesAboveMiddle, int timeout);
    // Where the screen goes on when no name is asked for.
    virtual GameState goOn() = 0;

    Game& game;

  private:
    GameState own;
    int lines;
    int linesAboveMiddle;
    int timeout;
};

// GameOverScreen: the base is lost: the final score and the stage and wave it fell in, until a
// confirm or the screen's time-out; then the name entry when the score enters the high-score
// table, else the menu.
#pragma once

#include "game/ClosingScreen.h"

#include <string>

class GameOverScreen : public ClosingScreen {
  public:
    // The title, a blank, the final score, the stage and wave.
    static constexpr int LINES = 4;

    explicit GameOverScreen(Game& game);

    // The stage and wave count from 1.
    std::string line(int n) const override;

  private:
    GameState goOn() override;
};

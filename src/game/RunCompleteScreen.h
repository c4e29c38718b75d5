// RunCompleteScreen: RUN COMPLETE, after the wave that clears the run's last stage: the run's
// figures (score, waves won, precision, time played) until a confirm or ten seconds; then the
// name entry when the score enters the table, else the run's next round where the wave's end
// chose (Game::leaveRunComplete). The victory is Game's: the name entry and the table read it.
#pragma once

#include "game/ClosingScreen.h"

#include <string>

class RunCompleteScreen : public ClosingScreen {
  public:
    // The title, a blank, the stages held, a blank, score, waves won, precision, time played, a
    // blank, the round to come.
    static constexpr int LINES = 10;

    explicit RunCompleteScreen(Game& game);

    std::string line(int n) const override;

  private:
    GameState goOn() override;
};

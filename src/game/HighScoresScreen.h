// HighScoresScreen: the high-score table, shown after the title card when it runs its time,
// when the main menu has been left alone for a while, and after a name entry with the new
// entry pointed out. Any key or its time returns to the menu (or, after a run won, to where the
// run goes on). Owns the row pointed out.
#pragma once

#include "game/Screen.h"

#include <optional>

class Game;

class HighScoresScreen : public Screen {
  public:
    explicit HighScoresScreen(Game& game);

    // The table made ready with row `marked` pointed out (none for no row) and its clock
    // started, and its state to leave for.
    GameState show(std::optional<int> marked);
    std::optional<int> getMarkedRank() const;

    GameState update() override;
    void draw() const override;

  private:
    Game& game;
    std::optional<int> markedRank;
};

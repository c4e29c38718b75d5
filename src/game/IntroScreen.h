// IntroScreen: the title card the game opens with. Left to run its time it gives way to the
// high-score table; a confirm goes to the menu at once. At the very first start either leads to
// the HOW TO PLAY pages instead, once. Owns that one choice.
#pragma once

#include "game/Screen.h"

class Game;

class IntroScreen : public Screen {
  public:
    explicit IntroScreen(Game& game);

    // The title card leads to the HOW TO PLAY pages (true) or to the menu, as it always does
    // after its first time.
    void setHelpFirst(bool first);
    bool isHelpFirst() const;

    GameState update() override;
    void draw() const override;

  private:
    Game& game;
    bool helpFirst;
};

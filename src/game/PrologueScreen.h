// PrologueScreen: the epigraph between GAME START and the stage map, with a blinking prompt
// under it. It has no time-out: any key but a modifier alone goes on to the stage map, and
// Escape back to the menu. Owns the count of frames that blinks the prompt.
#pragma once

#include "game/Screen.h"

class Game;

class PrologueScreen : public Screen {
  public:
    explicit PrologueScreen(Game& game);

    // Each visit blinks from its start.
    void enter() override;
    GameState update() override;
    void draw() const override;

  private:
    Game& game;
    int frames; // shown in this visit, this one included
};

// WaveAnnouncementScreen: the announcement of the next wave ("STAGE 1 WAVE 1 START!"), which on
// a confirm or its time-out arms the base and the raiders for the wave and starts play; once its
// last frame has faded the fight's music starts. Owns nothing of its own.
#pragma once

#include "game/Screen.h"

class Game;

class WaveAnnouncementScreen : public Screen {
  public:
    explicit WaveAnnouncementScreen(Game& game);

    GameState update() override;
    void draw() const override;
    void left(GameState next) override;

  private:
    Game& game;
};

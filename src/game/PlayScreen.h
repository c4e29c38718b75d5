// PlayScreen: a wave in play: the camera and every object's run, then the keys of play and the
// ends of play (the wave won, the base lost, Escape), then the stage, the objects and the panel
// drawn in their order. While the pause is open its frames are the pause's. Owns whether its
// last frame was a paused one and the fades its last update asked for.
#pragma once

#include "game/Screen.h"

class Game;

class PlayScreen : public Screen {
  public:
    explicit PlayScreen(Game& game);

    GameState update() override;
    void draw() const override;
    // One fade for each way out of play taken in the frame (the base lost and the wave won
    // can fall in one frame); none for the debug key that ends the wave.
    int leavingFades() const override;

  private:
    // The keys of play and the ends of play in the frame: the state to leave for, counting a
    // fade for each way out taken.
    GameState readKeys();

    Game& game;
    bool pausedFrame; // the last update was the pause's
    int fades;
};

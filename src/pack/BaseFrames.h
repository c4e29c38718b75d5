// BaseFrames: the frames of objects/player/base.png, the player's outpost: the shape that the
// enemies' bullets strike, then the outpost intact, damaged and heavily damaged.
#pragma once

class BaseFrames {
  public:
    // Never drawn: the pixel hit test reads the sheet's first frame (QV_Sprite's HIT_FIRST_FRAME).
    static constexpr int HIT_SHAPE = 0;
    static constexpr int INTACT = 1; // then INTACT + 1 damaged, INTACT + 2 heavily damaged
    static constexpr int LOOKS = 3;
    static constexpr int FRAMES = INTACT + LOOKS;
};

// TestPlayer: the base with its particle generators (0 trail, 1 smoke, 2 sparks) and its light
// open to the tests, which watch its smoke, sparks and flashes through them.
#pragma once

#include "player/Player.h"

class TestPlayer : public Player {
  public:
    using Player::lights;
    using Player::particleGenerators;
    using Player::Player;
};

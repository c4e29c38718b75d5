// BasePlace: where the player's base stands in the world (world pixels, y down). The stages
// are painted with a flat pad under it, its picture is drawn around this point, and the game
// puts the base and its guns here.
#pragma once

class BasePlace {
  public:
    // The base's pivot: the centre of its frame.
    static constexpr int X = 915;
    static constexpr int Y = 574;
    // Both guns turn about this height, on the turret on the base's roof.
    static constexpr int GUNS_Y = 548;
    // The ground the base's feet stand on.
    static constexpr int GROUND_Y = 620;
};

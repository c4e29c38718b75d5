// PlayerCannonFrames: the frames of objects/player/cannon.png, the base's gun sheet: 64 x 64
// frames that turn about their centre and point to +x. Both guns share the turret's pivot, so
// their barrels sit side by side and gun 1's housing, drawn last, covers gun 0's.
#pragma once

class PlayerCannonFrames {
  public:
    static constexpr int SIZE = 64; // pixels, square frames
    static constexpr int HOUSING_0 = 0;
    static constexpr int BARREL_0 = 1;
    static constexpr int BARREL_1 = 2;
    // Gun 1's housing intact, then damaged and heavily damaged (the base's damage looks).
    static constexpr int HOUSING_1 = 3;
    static constexpr int DAMAGE_LOOKS = 3;
    static constexpr int SIGHT_0 = 6; // the targeting dots of gun 0 and gun 1
    static constexpr int SIGHT_1 = 7;
    // The bullets the catalogue's weapons fire.
    static constexpr int LASER = 8;
    static constexpr int SLUG = 9;
    static constexpr int FLAME = 10;
    static constexpr int PLASMA = 11;
    // The missile launcher's hatch in the hull, and its missile.
    static constexpr int HATCH = 13;
    static constexpr int MISSILE = 15;
    static constexpr int FRAMES = 16;
};

static_assert(PlayerCannonFrames::HOUSING_1 + PlayerCannonFrames::DAMAGE_LOOKS <=
                      PlayerCannonFrames::SIGHT_0 &&
                  PlayerCannonFrames::MISSILE < PlayerCannonFrames::FRAMES,
              "every frame lies within the sheet");

// EnemyCannonFrames: the frames of objects/cannons.png, the raiders' guns and rounds: square
// frames that turn about their centre and point to +x.
#pragma once

class EnemyCannonFrames {
  public:
    static constexpr int SIZE = 32;    // pixels
    static constexpr int BARREL = 0;   // every raider's barrel, and the housing of hunters and armadillos
    static constexpr int BOLT = 1;     // the round of bandits and cruisers
    static constexpr int SIGHT = BOLT; // the dots of every raider's sight
    static constexpr int PELLET = 2;   // hunters' round
    static constexpr int SLUG = 4;     // armadillos' round
    static constexpr int BANDIT_TURRET = 8;
    static constexpr int CRUISER_TURRET = 10;
    static constexpr int FRAMES = 12;
};

// ParticleFrames: the frames of objects/particles.png, the particles of the particle
// generators: square frames that turn with their flight and grow or shrink about their centre.
#pragma once

class ParticleFrames {
  public:
    static constexpr int SIZE = 32; // pixels
    static constexpr int GLINT = 0;
    static constexpr int FIRE = 1;
    static constexpr int SMOKE = 2;
    static constexpr int DUST = 3;
    static constexpr int EMBER = 4;
    static constexpr int SPARK = 5;
    static constexpr int FRAMES = 6;
};

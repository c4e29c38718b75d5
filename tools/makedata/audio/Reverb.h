// Reverb: a small room for one channel of the music (parallel damped combs into two
// all-passes). It owns its delay lines; the two channels use rooms of slightly different
// sizes so that the tail spreads across the stereo field.
#pragma once

#include <vector>

class Reverb {
  public:
    // `spread` frames are added to every delay line (0 for the left room, a few dozen for the
    // right). `feedback` sets the length of the tail (below 1), `damping` (0 to 1) how fast its
    // highs die away.
    Reverb(int spread, double feedback, double damping);
    float process(float in);

  private:
    struct Line {
        std::vector<float> buffer;
        std::size_t pos = 0;
        float store = 0.0f; // the comb's damping filter state
    };
    std::vector<Line> combs;
    std::vector<Line> allPasses;
    float feedback;
    float damping;
};

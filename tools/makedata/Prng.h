// Prng: the generator's own seeded random numbers (xorshift64*). Every run draws the same
// numbers on every machine, so the images, sounds and music come out byte for byte the same.
#pragma once

#include <cstdint>

class Prng {
  public:
    explicit Prng(std::uint64_t seed);
    // Uniform in [0, 1).
    double uniform();
    // Uniform in [-1, 1): white noise.
    float bipolar();
    // A whole number from 0 to n - 1.
    int below(int n);

  private:
    std::uint64_t state;
};

#include "Prng.h"

namespace {
// Multiplier of the xorshift64* output scramble.
constexpr std::uint64_t SCRAMBLE = 0x2545F4914F6CDD1DULL;
// Spreads a small seed over all 64 bits; the low bit is set because a zero state would
// stay zero for ever.
constexpr std::uint64_t SEED_MIX = 0x9E3779B97F4A7C15ULL;
} // namespace

Prng::Prng(std::uint64_t seed) : state(seed * SEED_MIX | 1) {}

double Prng::uniform() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    // The top 53 bits fill a double's mantissa exactly.
    return static_cast<double>((state * SCRAMBLE) >> 11) * (1.0 / 9007199254740992.0);
}

float Prng::bipolar() {
    return static_cast<float>(uniform() * 2.0 - 1.0);
}

int Prng::below(int n) {
    return static_cast<int>(uniform() * n);
}

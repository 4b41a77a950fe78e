/*
 * Advances one 64-bit state per draw, so the order of calls matters as much as the seed.
 */
#include "platform/core/random.h"

namespace wm {

void Random::Seed(uint64_t seed) { state_ = seed; }

uint64_t Random::Next() {
  // splitmix64: small, fast and good enough for gameplay choices.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first, because a span such as -2000000000 to 2000000000 overflows int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

// Keeps the top 24 bits; dividing by the largest such value makes exactly 1 reachable.
float Random::value() { return static_cast<float>((Next() >> 40) / static_cast<double>((1ull << 24) - 1)); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace wm

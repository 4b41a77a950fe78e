#pragma once
// Seedable random source: the same seed gives the same game.

#include <cstdint>

namespace wm {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  /// Integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  /// Float in [min, max].
  float Range(float min, float max);
  /// Float in [0, 1].
  float value();

 private:
  uint64_t Next();
  uint64_t state_ = 0;
};

}  // namespace wm

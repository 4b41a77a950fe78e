// The seedable random source.

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/random.h"

namespace wm {
namespace {

TEST(RandomTest, IntegerRangeCoversMinToBelowMax) {
  struct Case {
    int min, maxExclusive;
  };
  // The last range starts at the smallest int, written as a subtraction because 2147483648 does
  // not fit an int. Its width of 2 is still small enough to count.
  for (Case c : {Case{0, 3}, Case{-2, 2}, Case{5, 6}, Case{-2147483647 - 1, -2147483647 + 1}}) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.maxExclusive);
      seen.insert(v);
    }
    // With the bounds checked above, a set as large as the range means no value was missed: -2 to
    // below 2 must give 4.
    EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min) << c.min << ".." << c.maxExclusive;
  }
}

TEST(RandomTest, EmptyIntegerRangeGivesItsMinimum) {
  Random r(1);
  EXPECT_EQ(r.Range(4, 4), 4);
  // Reversed bounds are not swapped; they count as empty and give the first argument.
  EXPECT_EQ(r.Range(4, 1), 4);
}

TEST(RandomTest, FloatRangeStaysInsideItsBounds) {
  Random r(9);
  for (int i = 0; i < 2000; ++i) {
    float v = r.Range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    // Unlike the integer range, the upper bound itself is allowed here.
    ASSERT_LE(v, 2.5f);
    float u = r.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
}

TEST(RandomTest, SameSeedSameSequenceOtherSeedAnother) {
  auto draw = [](uint64_t seed) {
    Random r(seed);
    std::vector<int> out;
    for (int i = 0; i < 32; ++i) out.push_back(r.Range(0, 1000));
    return out;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
  Random r(7);
  // This draw moves the sequence on, so the reseeding has something to undo.
  r.Range(0, 10);
  r.Seed(7);  // reseeding restarts the sequence
  EXPECT_EQ(r.Range(0, 1000), draw(7)[0]);
}

}  // namespace
}  // namespace wm

/*
 * Checks that equal seeds give equal sequences, with float and integer draws mixed, and that
 * ranges keep their limits.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"

namespace {

TEST(Random, TheSameSeedGivesTheSameDraws) {
  engine::Random first(42);
  engine::Random second(42);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(first.Range(-5.0f, 5.0f), second.Range(-5.0f, 5.0f));
    EXPECT_EQ(first.Range(0, 7), second.Range(0, 7));
  }
}

TEST(Random, FloatRangesIncludeBothEndsAndIntRangesExcludeTheTop) {
  engine::Random random(7);
  std::set<int> ints;
  for (int i = 0; i < 2000; ++i) {
    const float f = random.Range(2.0f, 3.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 3.0f);
    // With 2000 draws over five values, each is practically certain to appear, so the set shows
    // both ends.
    ints.insert(random.Range(-2, 3));
  }
  EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its bottom";
  EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

}  // namespace

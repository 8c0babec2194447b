#include "common/RandomNumber.h"

#include <gtest/gtest.h>

#include <set>

TEST(RandomNumberTest, StaysInRangeAndChangesFromCallToCall) {
  std::set<int32_t> seen;
  int32_t low = kRandomNumberMax;
  int32_t high = kRandomNumberMin;
  for (int i = 0; i < 2000; ++i) {
    const int32_t n = RandomNumber();
    ASSERT_GE(n, 100000);
    ASSERT_LE(n, 984708);
    low = std::min(low, n);
    high = std::max(high, n);
    seen.insert(n);
  }
  // Calls within the same second give new values (the old generator repeated itself there).
  EXPECT_GT(seen.size(), 1990u);
  // Uniform over the whole range: 2000 draws reach well into both ends.
  EXPECT_LT(low, 110000);
  EXPECT_GT(high, 970000);
}

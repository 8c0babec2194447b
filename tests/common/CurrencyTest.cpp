/*
 * Tests Currency, a fixed-point amount held as an int64 count of ten-thousandths that can also be
 * null or invalid. Construction and arithmetic round half away from zero. Overflow and division by
 * zero make the result invalid. Null spreads through arithmetic, but invalid wins over null.
 */
#include "common/Currency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

// The second constructor argument is in ten-thousandths and carries the same sign as the first, so
// (-1, -5000) gives -15000. Values too large for int64 after scaling become invalid.
TEST(CurrencyTest, ConstructionKeepsTenThousandths) {
  EXPECT_EQ(Currency(12, 5000).raw(), 125000);
  EXPECT_EQ(Currency(-1, -5000).raw(), -15000);
  EXPECT_EQ(Currency::FromDouble(0.00005).raw(), 1); // half away from zero
  EXPECT_EQ(Currency::FromDouble(-0.00005).raw(), -1);
  EXPECT_EQ(Currency::FromDouble(1234.56).raw(), 12345600);
  EXPECT_DOUBLE_EQ(Currency::FromRaw(12345600).ToDouble(), 1234.56);
  EXPECT_FALSE(Currency::FromDouble(1e300).IsValid());
  EXPECT_FALSE(Currency(std::numeric_limits<int64_t>::max() / 1000, 0).IsValid());
}

TEST(CurrencyTest, ArithmeticRoundsHalfAwayFromZero) {
  const Currency amount = Currency::FromRaw(10001);
  // 10001 / 2 = 5000.5 rounds to 5001, and its negative to -5001, while 10000 / 3 = 3333.3 gives
  // 3333.
  EXPECT_EQ((amount / int64_t{2}).raw(), 5001); // 5000.5
  EXPECT_EQ((-amount / int64_t{2}).raw(), -5001);
  EXPECT_EQ((Currency::FromRaw(10000) / int64_t{3}).raw(), 3333);
  // 3 × 0.5 = 1.5 rounds away from zero to 2, and -3 × 0.5 gives -2.
  EXPECT_EQ((Currency::FromRaw(3) * 0.5).raw(), 2); // 1.5
  EXPECT_EQ((Currency::FromRaw(-3) * 0.5).raw(), -2);
  EXPECT_EQ((Currency::FromRaw(10000) / 4.0).raw(), 2500);
  EXPECT_EQ((Currency(2, 0) + Currency(0, 5000) - Currency(1, 0)).raw(), 15000);
  EXPECT_EQ((Currency(2, 0) * int64_t{-3}).raw(), -60000);
}

TEST(CurrencyTest, RoundingToCents) {
  // One cent is 100 raw units. 12345 ends in 45, below 50, and gives 12300; 12350 gives 12400, and
  // the negative values mirror this.
  EXPECT_EQ(Currency::FromRaw(12345).RoundedToCents().raw(), 12300);
  EXPECT_EQ(Currency::FromRaw(12350).RoundedToCents().raw(), 12400);
  EXPECT_EQ(Currency::FromRaw(-12350).RoundedToCents().raw(), -12400);
  EXPECT_EQ(Currency::FromRaw(-12349).RoundedToCents().raw(), -12300);
}

TEST(CurrencyTest, FaultsGiveInvalidAndNullPropagates) {
  const Currency max = Currency::FromRaw(std::numeric_limits<int64_t>::max());
  EXPECT_FALSE((max + Currency::FromRaw(1)).IsValid());
  EXPECT_FALSE((max * int64_t{2}).IsValid());
  EXPECT_FALSE((Currency(1, 0) / int64_t{0}).IsValid());
  EXPECT_FALSE((Currency(1, 0) / 0.0).IsValid());
  EXPECT_TRUE((Currency::MakeNull() + Currency(1, 0)).IsNull());
  // Invalid plus null is invalid and not null, so a fault is never hidden as a missing value.
  EXPECT_FALSE((Currency::MakeInvalid() + Currency::MakeNull()).IsValid());
  EXPECT_FALSE((Currency::MakeInvalid() + Currency::MakeNull()).IsNull());
}

TEST(CurrencyTest, Comparisons) {
  EXPECT_LT(Currency(1, 0), Currency(1, 1));
  EXPECT_GT(Currency(0, -1), Currency(-1, 0));
  EXPECT_EQ(Currency(1, 5000), Currency::FromRaw(15000));
  // Null compares unequal to zero.
  EXPECT_NE(Currency::MakeNull(), Currency(0, 0));
}

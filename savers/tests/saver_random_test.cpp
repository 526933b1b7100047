#include "savers/saver_random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "savers/tests/scripted_random.h"

namespace savers {
namespace {

TEST(TimeSeededRandom, SeedIsTheTimeOfDayByteByByte) {
  TimeSeededRandom random;
  random.SeedFromTime({9, 5, 7, 42});
  EXPECT_EQ(random.seed(), 0x0905072Au);
  random.SeedFromTime({23, 59, 59, 99});
  EXPECT_EQ(random.seed(), 0x173B3B63u);
}

TEST(TimeSeededRandom, SameSeedSameNumbers) {
  TimeSeededRandom a, b;
  a.SeedFromTime({12, 0, 0, 0});
  b.SeedFromTime({12, 0, 0, 0});
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Random(1000), b.Random(1000));
}

TEST(TimeSeededRandom, NumbersStayBelowN) {
  TimeSeededRandom random(12345);
  for (int n : {1, 2, 13, 16, 25, 38, 71, 1000, 65535}) {
    for (int i = 0; i < 20000; ++i) {
      const int r = random.Random(n);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
    }
  }
  EXPECT_EQ(random.Random(0), 0);
}

// Chi-square over the sizes the savers draw: with n - 1 degrees of freedom
// the statistic stays below n - 1 + 6 sqrt(2 (n - 1)) but for a chance far
// below one in a million; and each value's share is within 3 % of 1 / n.
TEST(TimeSeededRandom, DrawsAreUniform) {
  for (int n : {13, 16, 25, 38, 71}) {
    TimeSeededRandom random(0x0905070Au + static_cast<uint32_t>(n));
    const int draws = 20000 * n;
    std::vector<int> counts(static_cast<std::size_t>(n));
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(random.Random(n))];
    const double expected = static_cast<double>(draws) / n;
    double chi2 = 0;
    for (int c : counts) {
      chi2 += (c - expected) * (c - expected) / expected;
      EXPECT_NEAR(c, expected, expected * 0.03) << "n = " << n;
    }
    EXPECT_LT(chi2, (n - 1) + 6 * std::sqrt(2.0 * (n - 1))) << "n = " << n;
  }
}

TEST(TimeSeededRandom, ReseedingEveryDrawStillCoversAllValues) {
  // The savers seed from the clock before each saying: the first draw after
  // each second of the day must spread too.
  std::array<int, 13> counts{};
  TimeSeededRandom random;
  for (int second = 0; second < 86400; ++second) {
    random.SeedFromTime({second / 3600, second / 60 % 60, second % 60, 0});
    ++counts[static_cast<std::size_t>(random.Random(13))];
  }
  for (int c : counts) EXPECT_NEAR(c, 86400 / 13, 86400 / 13 * 0.05);
}

TEST(ColourDraw, NeverBlackNorDarkGrey) {
  const int expected[] = {3, 1, 2, 3, 4, 5, 6, 7, 11, 9, 10, 11, 12, 13, 14, 15};
  for (int drawn = 0; drawn < 16; ++drawn) {
    testing::ScriptedRandom scripted({{16, drawn}});
    EXPECT_EQ(ColourDraw(scripted), expected[drawn]) << drawn;
  }
}

TEST(ColourDraw, OverManyDrawsCyanTwiceAsOften) {
  TimeSeededRandom random(777);
  std::array<int, 16> counts{};
  const int draws = 160000;
  for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(ColourDraw(random))];
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[8], 0);
  const double share = draws / 16.0;
  for (int c : {3, 11}) EXPECT_NEAR(counts[static_cast<std::size_t>(c)], 2 * share, share * 0.06);
  for (int c : {1, 2, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15})
    EXPECT_NEAR(counts[static_cast<std::size_t>(c)], share, share * 0.06);
}

}  // namespace
}  // namespace savers

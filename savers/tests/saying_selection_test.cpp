#include "savers/saying_selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "savers/tests/scripted_random.h"

namespace savers {
namespace {

using testing::Draw;
using testing::ScriptedRandom;

TEST(PickSaying, ZeroCountsAsOne) {
  SayingCycle cycle;
  ScriptedRandom random({{13, 0}});
  EXPECT_EQ(PickSaying(cycle, random), 1);
  EXPECT_TRUE(cycle.SayingShown[0]);
}

TEST(PickSaying, FirstPickOfAnUnshownSayingStands) {
  SayingCycle cycle;
  ScriptedRandom random({{13, 7}});
  EXPECT_EQ(PickSaying(cycle, random), 7);
  EXPECT_TRUE(random.AllUsed());
  EXPECT_TRUE(cycle.SayingShown[6]);
}

TEST(PickSaying, ShownSayingGetsOneMorePickThatStandsAnyway) {
  struct Case {
    std::vector<Draw> draws;
    int picked;
  } cases[] = {
      {{{13, 5}, {13, 9}}, 9},  // second pick not shown yet
      {{{13, 5}, {13, 5}}, 5},  // second pick shown too: it stands
      {{{13, 5}, {13, 0}}, 1},  // 0 counts as 1 in the second pick as well
      {{{13, 0}, {13, 1}}, 1},  // saying 1 was shown; 1 stands
  };
  for (const Case& c : cases) {
    SayingCycle cycle;
    cycle.SayingShown[4] = true;  // saying 5
    cycle.SayingShown[0] = true;  // saying 1
    ScriptedRandom random(c.draws);
    EXPECT_EQ(PickSaying(cycle, random), c.picked);
    EXPECT_TRUE(random.AllUsed());
    EXPECT_TRUE(cycle.SayingShown[static_cast<std::size_t>(c.picked - 1)]);
  }
}

TEST(PickSaying, CycleOfThirteenRoundsThenTheFlagsAreCleared) {
  SayingCycle cycle;
  for (int round = 1; round <= 13; ++round) {
    ASSERT_EQ(cycle.SayingRound, round);
    ScriptedRandom random({{13, round <= 12 ? round : 3}, {13, 3}});
    PickSaying(cycle, random);
    ++cycle.SayingRound;  // typed to its end
  }
  EXPECT_EQ(cycle.SayingRound, 14);
  for (bool shown : cycle.SayingShown) EXPECT_TRUE(shown);

  // Round 14 is round 1 of a new cycle: nothing shown, one pick stands.
  ScriptedRandom random({{13, 3}});
  EXPECT_EQ(PickSaying(cycle, random), 3);
  EXPECT_EQ(cycle.SayingRound, 1);
  EXPECT_TRUE(random.AllUsed());
  for (int s = 1; s <= kSayingCount; ++s) EXPECT_EQ(cycle.SayingShown[s - 1], s == 3) << s;
}

TEST(PickSaying, RoundStaysWhenASayingIsCutShort) {
  // Only a completed saying counts a round; a pick alone does not.
  SayingCycle cycle;
  cycle.SayingRound = 13;
  ScriptedRandom random({{13, 2}});
  PickSaying(cycle, random);
  EXPECT_EQ(cycle.SayingRound, 13);
}

TEST(DrawSayingPlace, RowThenOffsetThenColour) {
  ScriptedRandom random({{25, 24}, {38, 37}, {16, 8}});
  const SayingPlace place = DrawSayingPlace(random);
  EXPECT_EQ(place.row, 24);
  EXPECT_EQ(place.offset, 37);
  EXPECT_EQ(place.colour, 11);
}

}  // namespace
}  // namespace savers

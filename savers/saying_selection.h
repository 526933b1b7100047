// Which saying SAYSAVER types next. A cycle has 13 rounds for the 12
// sayings; a saying already shown in the cycle gets one more pick, which
// stands even if it was shown too.
#pragma once

#include <array>
#include <cstdint>

#include "savers/saver_random.h"
#include "savers/sayings.h"

namespace savers {

inline constexpr uint8_t kRoundsPerCycle = 13;

// The selection state of the whole run.
struct SayingCycle {
  std::array<bool, kSayingCount> SayingShown{};  // saying n at index n - 1
  uint8_t SayingRound = 1;                       // goes up after each saying typed to its end
};

// Starts a new cycle after round 13, picks the saying (1-12) and marks it
// shown. Random(13) gives 0-12 and 0 counts as 1, so saying 1 comes up
// twice as often.
int PickSaying(SayingCycle& cycle, RandomSource& random);

// Where and in which colour a saying is typed: row 0-24 (0 lies outside the
// screen), column offset 0-37, a colour for black.
struct SayingPlace {
  int row;
  int offset;
  int colour;
};
SayingPlace DrawSayingPlace(RandomSource& random);

}  // namespace savers

/*
 * Picks the next saying against the cycle's flags and draws its place. A pick only ever resets
 * SayingRound, so the caller must raise it.
 */
#include "savers/saying_selection.h"

namespace savers {

namespace {
int DrawSayingNumber(RandomSource& random) {
  const int s = random.Random(kSayingCount + 1);
  return s == 0 ? 1 : s;
}
}  // namespace

int PickSaying(SayingCycle& cycle, RandomSource& random) {
  if (cycle.SayingRound == kRoundsPerCycle + 1) {
    cycle.SayingShown.fill(false);
    cycle.SayingRound = 1;
  }
  int s = DrawSayingNumber(random);
  // At most two draws, so a pick ends even when all twelve flags are set.
  if (cycle.SayingShown[static_cast<std::size_t>(s - 1)]) s = DrawSayingNumber(random);
  cycle.SayingShown[static_cast<std::size_t>(s - 1)] = true;
  return s;
}

SayingPlace DrawSayingPlace(RandomSource& random) {
  SayingPlace place{};
  // The order of the three draws decides which number of the sequence each field gets.
  place.row = random.Random(25);
  place.offset = random.Random(38);
  place.colour = ColourDraw(random);
  return place;
}

}  // namespace savers

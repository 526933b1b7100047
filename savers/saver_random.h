// The savers' pseudo-random numbers: Random(n), a whole number drawn
// uniformly from 0 to n - 1, from a generator seeded from the time of day.
#pragma once

#include <cstdint>

#include "pc/dos/time.h"

namespace savers {

// Where the drawing takes its numbers from; tests script their own.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // 0 <= r < n; 0 for n of 0.
  virtual int Random(int n) = 0;
};

// A 32-bit linear congruential generator of the kind DOS run-times use:
//   seed := seed * 134775813 + 1 (mod 2^32),
//   Random(n) := (seed * n) div 2^32, the high half of the 64-bit product.
// The multiplier gives the full period of 2^32, so over one period every r
// below n comes up floor(2^32 / n) or that plus one times: uniform to within
// n / 2^32. Taking the high half keeps the poor low bits of an LCG out.
class TimeSeededRandom : public RandomSource {
 public:
  explicit TimeSeededRandom(uint32_t seed = 0) : seed_(seed) {}

  // Seeds from the time of day as the run-time's Randomize does: hours,
  // minutes, seconds and hundredths, a byte each from the top.
  void SeedFromTime(const pc::dos::TimeOfDay& time);
  // Seeds from the machine's clock now.
  void SeedFromClock();

  int Random(int n) override;
  uint32_t seed() const { return seed_; }

 private:
  uint32_t seed_;
};

// A colour for text on black: Random(16), where black (0) becomes cyan (3)
// and dark grey (8) light cyan (11), so those two come up twice as often.
int ColourDraw(RandomSource& random);

}  // namespace savers

/*
 * Packs the time of day into a 32-bit seed, steps it once per draw and scales the result to the
 * range asked for; the colour draw takes one such number per call.
 */
#include "savers/saver_random.h"

namespace savers {

namespace {
constexpr uint32_t kMultiplier = 134775813u;
}  // namespace

void TimeSeededRandom::SeedFromTime(const pc::dos::TimeOfDay& time) {
  auto byte = [](int v) { return static_cast<uint32_t>(v) & 0xFFu; };
  seed_ = byte(time.hour) << 24 | byte(time.minute) << 16 | byte(time.second) << 8 |
          byte(time.hundredths);
}

void TimeSeededRandom::SeedFromClock() { SeedFromTime(pc::dos::GetTime()); }

int TimeSeededRandom::Random(int n) {
  // The step comes before the test of n, so a draw with n of 0 still moves the sequence on.
  seed_ = seed_ * kMultiplier + 1u;
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<uint64_t>(seed_) * static_cast<uint64_t>(n)) >> 32);
}

int ColourDraw(RandomSource& random) {
  const int c = random.Random(16);
  if (c == 0) return 3;
  if (c == 8) return 11;
  return c;
}

}  // namespace savers

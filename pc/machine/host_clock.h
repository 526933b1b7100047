// The host's monotonic clock, for waits and timeouts (not the machine's time
// of day, which pc/dos/time.h gives).
#pragma once

#include <time.h>

#include <cstdint>

namespace pc {

inline int64_t MonotonicMicroseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

}  // namespace pc

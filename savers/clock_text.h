// CLOCKSAVER's time text: "HH:MM.SS", the hours right-aligned in two
// columns, minutes and seconds with a leading zero, no hundredths.
#pragma once

#include <string>

#include "pc/dos/time.h"

namespace savers {

inline constexpr std::size_t kClockTextLength = 8;

std::string ClockText(const pc::dos::TimeOfDay& time);

}  // namespace savers

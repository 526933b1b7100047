// Date and time of day (2Ah, 2Ch) from the machine's clock: the host's,
// offset from it, or frozen.
#pragma once

#include <cstdint>

namespace pc::dos {

struct TimeOfDay {
  int hour, minute, second, hundredths;
};
struct Date {
  int year, month, day, day_of_week;  // 0 = Sunday
};

TimeOfDay GetTime();
Date GetDate();

}  // namespace pc::dos

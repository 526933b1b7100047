// SAYSAVER's twelve sayings, numbered 1 to 12, in code page 437.
#pragma once

#include <string_view>

namespace savers {

inline constexpr int kSayingCount = 12;

// Saying `number` (1-12); saying 1 carries the support telephone number.
std::string_view Saying(int number);

}  // namespace savers

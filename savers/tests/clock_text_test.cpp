/*
 * Checks that the clock text pads the hour with a blank but minutes and seconds with a zero, and
 * drops the hundredths: 9:05:07.99 gives " 9:05.07".
 */
#include "savers/clock_text.h"

#include <gtest/gtest.h>

namespace savers {
namespace {

TEST(ClockText, HoursRightAlignedMinutesAndSecondsTwoDigits) {
  struct Case {
    pc::dos::TimeOfDay time;
    const char* text;
  } cases[] = {
      {{9, 5, 7, 99}, " 9:05.07"},    {{23, 59, 59, 0}, "23:59.59"}, {{0, 0, 0, 0}, " 0:00.00"},
      {{10, 10, 10, 50}, "10:10.10"}, {{12, 0, 9, 0}, "12:00.09"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClockText(c.time), c.text);
    EXPECT_EQ(ClockText(c.time).size(), kClockTextLength);
  }
}

}  // namespace
}  // namespace savers

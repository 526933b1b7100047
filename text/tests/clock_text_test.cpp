// The clock's text: two digits each, leading zeros.
#include <gtest/gtest.h>

#include "text/clock_view.h"

namespace text {
namespace {

TEST(ClockText, TwoDigitsWithLeadingZeros) {
  struct Case {
    int h, m, s;
    const char* text;
  };
  for (const Case& c : {Case{0, 0, 0, "00:00:00"}, Case{9, 5, 7, "09:05:07"},
                        Case{23, 59, 59, "23:59:59"}, Case{12, 30, 0, "12:30:00"}})
    EXPECT_EQ(ClockText(c.h, c.m, c.s), c.text);
}

}  // namespace
}  // namespace text

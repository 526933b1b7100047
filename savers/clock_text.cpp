/*
 * Builds the text digit by digit, without a formatting call: 9:05:07 becomes " 9:05.07".
 */
#include "savers/clock_text.h"

namespace savers {

namespace {
// Only the last digit counts, so Digit(23) gives '3'.
char Digit(int v) { return static_cast<char>('0' + v % 10); }
}  // namespace

std::string ClockText(const pc::dos::TimeOfDay& time) {
  std::string text;
  text += time.hour >= 10 ? Digit(time.hour / 10) : ' ';
  text += Digit(time.hour);
  text += ':';
  text += Digit(time.minute / 10);
  text += Digit(time.minute);
  text += '.';
  text += Digit(time.second / 10);
  text += Digit(time.second);
  return text;
}

}  // namespace savers

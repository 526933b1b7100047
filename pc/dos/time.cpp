/*
 * Answers the DOS date and time calls from one clock reading. GetTime and GetDate each call Now,
 * which applies the configured clock mode, and then convert the C fields to DOS ranges.
 */
#include "pc/dos/time.h"

#include <sys/time.h>

#include <ctime>

#include "pc/bios/timer.h"
#include "pc/machine/process.h"

namespace pc::dos {

namespace {
// Local time of the machine's clock as seconds, microseconds.
void Now(std::tm& tm, long& micros) {
  bios::NoteClockRead();
  const ClockConfig& c = CurrentMachine().config().clock;
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  time_t t = tv.tv_sec;
  micros = tv.tv_usec;
  // Added before the conversion, so that the offset carries over into hours, days and years.
  if (c.mode == ClockMode::kOffset) t += c.offset_seconds;
  localtime_r(&t, &tm);
  if (c.mode == ClockMode::kFrozen) {
    micros = 0;
    // Year 0 freezes only the time of day; the date stays the host's.
    if (c.year) {
      tm.tm_year = c.year - 1900;
      tm.tm_mon = c.month - 1;
      tm.tm_mday = c.day;
    }
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_sec = c.second;
    tm.tm_isdst = -1;
    std::mktime(&tm);  // day of the week
  }
}
}  // namespace

TimeOfDay GetTime() {
  std::tm tm{};
  long micros = 0;
  Now(tm, micros);
  // 10000 microseconds make a hundredth: 999999 gives 99.
  return {tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(micros / 10000)};
}

Date GetDate() {
  std::tm tm{};
  long micros = 0;
  Now(tm, micros);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

}  // namespace pc::dos

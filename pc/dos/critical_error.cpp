/*
 * Keeps the program's critical-error handler in its Process and loops over a failing condition,
 * which is tested before each call of the handler, so a ready device does not reach it.
 */
#include "pc/dos/critical_error.h"

#include <utility>

namespace pc::dos {

void SetCriticalErrorHandler(CriticalErrorHandler handler) {
  Process::Current().critical_handler() = std::move(handler);
}

Error RunCriticalError(int code, int drive, Error failure,
                       const std::function<bool()>& still_failing) {
  while (still_failing()) {
    auto& handler = Process::Current().critical_handler();
    if (!handler || handler(code, drive) == CriticalAction::kFail) return failure;
    CurrentMachine().ReloadConfig();
  }
  return Error::kNone;
}

}  // namespace pc::dos

// Critical errors (interrupt 24h): a drive not ready, a write-protected
// disk, a printer out of paper or failing. DOS asks the program's handler
// whether to retry or to fail the call; without a handler the call fails.
#pragma once

#include <functional>

#include "pc/dos/error.h"
#include "pc/machine/process.h"

namespace pc::dos {

// The error codes the handler gets for what these services report.
namespace critical {
inline constexpr int kWriteProtected = 0;
inline constexpr int kNotReady = 2;
inline constexpr int kOutOfPaper = 9;
inline constexpr int kWriteFault = 10;
}  // namespace critical

// 25h with AL = 24h: installs the program's critical-error handler; an
// empty one takes it away.
void SetCriticalErrorHandler(CriticalErrorHandler handler);

// For the DOS services: while `still_failing()`, reports critical error
// `code` on `drive` (0 = A:, -1: a device) to the handler. A retry reads
// machine.ini again (where the drive is made ready, the paper put in) and
// looks again; a fail, or no handler, gives `failure`. kNone once the
// condition is gone.
Error RunCriticalError(int code, int drive, Error failure,
                       const std::function<bool()>& still_failing);

}  // namespace pc::dos

// The critical-error handler: DOS reports a drive that is not ready, a
// write-protected disk, a printer without paper and the like; the handler
// says so on the bottom line and lets the user retry (Enter) or cancel (Esc).
#pragma once

#include <string>

#include "pc/dos/critical_error.h"

namespace fw {

// The line for an error code and drive (0 = A:).
std::string CriticalErrorText(int code, int drive);
pc::CriticalAction SystemError(int code, int drive);

// Installs and releases the handler of the running process.
void InitSysError();
void DoneSysError();

}  // namespace fw

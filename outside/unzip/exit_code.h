// The unpacker's exit codes; the worst one of a run is returned.
#pragma once

#include <algorithm>

namespace unpacker {

enum class ExitCode : int {
  kOk = 0,
  kWarning = 1,      // entries refused or left as they were
  kCannotWrite = 2,  // write-protected drive, access denied, no such directory
  kDamaged = 3,      // a damaged archive or entry
  kArchiveNotFound = 9,
  kUsage = 10,
  kDiskFull = 50,
};

inline ExitCode Worst(ExitCode a, ExitCode b) {
  return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

}  // namespace unpacker

// File copy, byte for byte. Reports nothing: the caller looks at the result
// on disk.
#pragma once

#include <string_view>

namespace screenlib {

// The copy moves runs of 26 blocks of 5000 bytes per read and write: with
// single blocks the host's system calls, not the disk, set the pace.
inline constexpr int kCopyBlockSize = 5000;
inline constexpr int kCopyBlocksPerTransfer = 26;

// Target becomes a copy of Source (DOS paths). The source is opened for
// reading only and before the target is created, so a missing or unreadable
// source leaves an existing target as it was; copying a file onto itself
// does nothing. A full target disk stops the copy silently; other I/O errors
// end the program with the run-time's I/O error. Either way no part of the
// target is left.
void CopyFile(std::string_view source, std::string_view target);

}  // namespace screenlib

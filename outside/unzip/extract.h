// -e: every entry into the current DOS directory, through the DOS layer (so
// drive mapping, read-only drives and the free space of fixed-size drives
// apply), with subdirectories, the Unix modes and times the archive keeps.
// Refused entries are told and skipped; a full disk ends the run.
#pragma once

#include "outside/unzip/archive.h"
#include "outside/unzip/exit_code.h"

namespace unpacker {

enum class Existing { kKeep, kReplace };

ExitCode ExtractAll(Archive& archive, Existing existing);

}  // namespace unpacker

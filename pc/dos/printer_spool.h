// Print jobs for a host printer command (`printer = | COMMAND` in
// machine.ini, the machine owner's setting): what PRN received since it
// was opened stays in the spool file and, when PRN is closed or after a
// few seconds without output, goes to the command's standard input, code
// page 437 turned into UTF-8 with form feeds and line ends kept. The text
// never reaches a command line, and no program of the machine can name
// the command: a machine whose machine.ini a program could rewrite (its
// directory on a writable drive) runs none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/dos/error.h"
#include "pc/machine/machine.h"

namespace pc::dos::printer {

// Output this long after the last ends the job before it.
inline constexpr int64_t kSilenceMs = 3000;

// Why the machine may not run its printer command; empty when it may.
std::string Refusal(const Machine& machine);

// The bytes [start, end) of the spool file to the printer command;
// kNone when there is no command, nothing to print, or it succeeded. A
// failure is the printer's critical error (write fault on a device), which
// the program's handler may retry; the job stays in the spool file.
Error EndJob(int64_t start, int64_t end);

// What the command reads: CP437 text as UTF-8, control bytes as they are.
std::string JobText(std::string_view cp437);

}  // namespace pc::dos::printer

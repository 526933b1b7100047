// The DOS environment of the program, its command tail as the run-time
// splits it, and the program's own DOS path.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/error.h"

namespace pc::dos {

// The value of a variable, the name compared without regard to case;
// empty when unset (as the run-time's GetEnv).
std::string GetEnv(std::string_view name);
std::optional<std::string> FindEnv(std::string_view name);
// The strings of the environment block in order ("NAME=VALUE"), as a
// program finds them at the segment its PSP names (offset 2Ch).
const std::vector<std::string>& Environment();
// The environment block holds "NAME=VALUE" strings each ended by a zero,
// and one zero more. A program's block is the size of what it was given,
// rounded up to 16 bytes, but at least kEnvironmentSize, the 256 bytes of
// COMMAND.COM's default environment (/E:256); no block is larger than
// kMaxEnvironment.
inline constexpr std::size_t kEnvironmentSize = 256;
inline constexpr std::size_t kMaxEnvironment = 32768;
std::size_t EnvironmentBytes(const std::vector<std::string>& entries);

// SET NAME=VALUE; an empty value removes the variable. kInsufficientMemory
// when the block has no room ("Out of environment space"): then nothing
// changes.
Error SetEnv(std::string_view name, std::string_view value);
// The room of the block from now on (the harness gives a machine's first
// program up to kMaxEnvironment).
void SetEnvironmentCapacity(std::size_t bytes);

// The raw command tail, as the parent passed it.
const std::string& CommandTail();
// Words of the tail separated by characters of code 32 or less.
int ParamCount();
// ParamStr(0) is the program's own DOS path; past the end, empty.
std::string ParamStr(int index);
// The fully qualified DOS path of the running program (from the end of its
// environment block under DOS 3 and later).
const std::string& ProgramPath();

// 30h.
struct Version {
  int major, minor;
};
Version DosVersion();

}  // namespace pc::dos

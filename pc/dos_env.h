// The DOS environment of the program, its command tail as the run-time
// splits it, and the program's own DOS path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pc::dos {

// The value of a variable, the name compared without regard to case;
// empty when unset (as the run-time's GetEnv).
std::string GetEnv(std::string_view name);
std::optional<std::string> FindEnv(std::string_view name);
// SET NAME=VALUE; an empty value removes the variable.
void SetEnv(std::string_view name, std::string_view value);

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

// How the command processor (and `pc run`) finds the file behind a command word: the current
// directory first, then each directory of PATH, and in each .COM, .EXE and
// .BAT in that order. A word with a drive or a directory is looked for only
// there; an extension other than those three is never run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc::dos {

// The DOS paths to try, in order.
std::vector<std::string> CandidatePaths(std::string_view command, std::string_view path_variable);

struct ProgramMatch {
  std::string path;
  bool batch = false;
};

// The first candidate that is a file, along the machine's PATH.
std::optional<ProgramMatch> FindProgram(std::string_view command);

// Whether a DOS path names a batch file (.BAT).
bool IsBatchFile(std::string_view path);

}  // namespace pc::dos

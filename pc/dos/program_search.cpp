/*
 * Turns a command word into an ordered list of DOS paths and picks the first one that exists as a
 * file. CandidatePaths only handles text and touches no disk; FindProgram feeds it the PATH
 * variable and then asks GetAttributes about each candidate in turn. The order of the list
 * therefore decides which program wins.
 */
#include "pc/dos/program_search.h"

#include <array>

#include "pc/dos/env.h"
#include "pc/dos/file.h"
#include "pc/machine/cp437.h"

namespace pc::dos {

namespace {

constexpr std::array<std::string_view, 3> kExtensions = {".COM", ".EXE", ".BAT"};

// The extension of the last component, with its dot, upper-cased; empty when none.
std::string ExtensionOf(std::string_view path) {
  // Only the last component counts: "C:\A.B\RUN" has no extension, although its directory has a
  // dot.
  std::size_t start = path.find_last_of("\\:");
  std::string_view name = start == std::string_view::npos ? path : path.substr(start + 1);
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return cp437::ToUpper(name.substr(dot));
}

bool Runnable(std::string_view extension) {
  for (std::string_view e : kExtensions)
    if (extension == e) return true;
  return false;
}

// The candidates of one directory prefix ("" for the current directory).
void AddCandidates(std::vector<std::string>& out, const std::string& prefix, std::string_view name,
                   const std::string& extension) {
  // The name already carries its extension, so it is tried just as it was typed.
  if (!extension.empty()) {
    out.push_back(prefix + std::string(name));
    return;
  }
  for (std::string_view e : kExtensions) out.push_back(prefix + std::string(name) + std::string(e));
}

}  // namespace

std::vector<std::string> CandidatePaths(std::string_view command, std::string_view path_variable) {
  std::vector<std::string> out;
  if (command.empty()) return out;
  std::string extension = ExtensionOf(command);
  if (!extension.empty() && !Runnable(extension)) return out;
  AddCandidates(out, "", command, extension);
  if (command.find_first_of("\\:") != std::string_view::npos) return out;
  std::size_t pos = 0;
  // With PATH "C:\DOS;D:" the word EDIT gives EDIT.COM, EDIT.EXE, EDIT.BAT, then the same three
  // under "C:\DOS\" and under "D:". An empty PATH passes through once and adds nothing.
  while (pos <= path_variable.size()) {
    std::size_t end = path_variable.find(';', pos);
    if (end == std::string_view::npos) end = path_variable.size();
    std::string dir(path_variable.substr(pos, end - pos));
    pos = end + 1;
    while (!dir.empty() && (dir.back() == ' ' || dir.back() == '\t')) dir.pop_back();
    while (!dir.empty() && (dir.front() == ' ' || dir.front() == '\t')) dir.erase(0, 1);
    if (dir.empty()) continue;
    // "D:" gets no backslash, since "D:\" would mean the root rather than that drive's current
    // directory.
    if (dir.back() != '\\' && dir.back() != ':') dir += '\\';
    AddCandidates(out, dir, command, extension);
  }
  return out;
}

std::optional<ProgramMatch> FindProgram(std::string_view command) {
  for (const std::string& candidate : CandidatePaths(command, GetEnv("PATH"))) {
    auto attributes = GetAttributes(candidate);
    // An error only rules out this candidate, so a stale PATH entry does not end the search.
    if (attributes && !(*attributes & attr::kDirectory))
      return ProgramMatch{candidate, IsBatchFile(candidate)};
  }
  return std::nullopt;
}

bool IsBatchFile(std::string_view path) { return ExtensionOf(path) == ".BAT"; }

}  // namespace pc::dos

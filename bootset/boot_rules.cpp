/*
 * Edits boot-file lines in memory and builds the menu batch file, touching no file itself.
 * CommentOutShells and ExtendSearchPath work in place and keep the number and order of lines.
 * SearchPathHasRoot only inspects the path text its caller passes in.
 */
#include "bootset/boot_rules.h"

#include <array>

#include "pc/machine/pstring.h"

namespace bootset {

namespace {

constexpr std::array<std::string_view, 3> kShellPrefixes = {"NC", "WIN", "DOSSHELL"};
constexpr std::string_view kPathPrefix = "PATH";
// The "=" or blank after PATH that the new text replaces.
constexpr std::size_t kPathSkip = 5;
constexpr std::string_view kRootEntry = " C:\\;";
constexpr std::string_view kRootOnPath = "C:\\;";

bool StartsWithShell(std::string_view upper) {
  for (std::string_view prefix : kShellPrefixes)
    if (upper.starts_with(prefix)) return true;
  return false;
}

}  // namespace

std::string UpperAscii(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

void CommentOutShells(BootTable& lines) {
  // Eight lines give 3, three lines give 0; without the test the unsigned subtraction would wrap
  // around.
  std::size_t first = lines.size() > kShellCheckLines ? lines.size() - kShellCheckLines : 0;
  for (std::size_t i = first; i < lines.size(); ++i) {
    std::string upper = UpperAscii(lines[i]);
    if (StartsWithShell(upper)) lines[i] = "REM " + upper;
  }
}

bool ExtendSearchPath(BootTable& lines) {
  bool changed = false;
  for (std::string& line : lines) {
    if (!line.starts_with(kPathPrefix)) continue;
    // substr throws when it starts past the end, as it would for a bare PATH of four characters.
    std::string rest = line.size() > kPathSkip ? line.substr(kPathSkip) : std::string();
    line = std::string(kPathPrefix) + std::string(kRootEntry) + rest;
    changed = true;
  }
  return changed;
}

bool SearchPathHasRoot(std::string_view path) {
  return pc::Cut(path, kPathCompareLength).find(kRootOnPath) != std::string_view::npos;
}

BootTable MenuBatLines(char drive) {
  // The drive is switched first because cd works on the current drive.
  return {"@ECHO OFF", std::string(1, drive) + ":", "cd\\", "cd menu", "menu.exe"};
}

}  // namespace bootset

/*
 * Builds INSTALL's command lines, paths and progress figures from the arguments alone, with no
 * access to disk, screen or environment. The installer passes the result of TempOr on to
 * UnpackCommands and runs the lines it gets in array order. The first of them writes a list of
 * names, and ListedEntryOf turns each name into a path that can be looked up.
 */
#include "install/rules.h"

#include <cstdio>

#include "install/config.h"
#include "pc/machine/pstring.h"

namespace install {

std::string TempOr(std::string_view temp, std::size_t capacity) {
  if (temp.empty()) return "C:";
  return std::string(pc::Cut(temp, capacity));
}

std::string StartDirOf(std::string_view current_directory) {
  std::string dir(pc::Cut(current_directory, 127));
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  return dir;
}

std::string TempDriveCommand(std::string_view temp) {
  if (temp.empty()) return "C:";
  return std::string(1, temp.front()) + ":";
}

std::string TempCdCommand(std::string_view temp) {
  // substr throws when its start lies beyond the end, so a one-character temp must not reach it.
  std::string_view rest = temp.size() > 2 ? temp.substr(2) : std::string_view{};
  return "cd " + std::string(rest.empty() ? "C:\\" : rest);
}

std::array<std::string, 4> UnpackCommands(std::string_view temp, std::string_view archive_copy) {
  const std::string unzip = std::string(temp) + "\\unzip.exe ";
  const std::string archive(archive_copy);
  return {unzip + "-@" + std::string(ListFileName) + " " + archive + " >nul",
          unzip + "-e -o " + archive + " >nul", "del " + archive, "cd.."};
}

ListedEntry ListedEntryOf(std::string_view stored_name) {
  ListedEntry entry;
  entry.dos_path = stored_name;
  for (char& c : entry.dos_path)
    if (c == '/') c = '\\';
  while (!entry.dos_path.empty() && entry.dos_path.back() == '\\') {
    entry.dos_path.pop_back();
    entry.directory = true;
  }
  return entry;
}

char DriveLetterOf(std::string_view line) {
  char c = line.empty() ? '\r' : line.front();
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return c;
}

bool DriveOffered(char letter, int last_drive) {
  // 'C' is 67 and gives 3; the CR of an empty line gives -51 and is refused.
  const int n = static_cast<unsigned char>(letter) - 64;
  return n >= 3 && n <= last_drive;
}

int ProgressCells(int k) {
  const int cells = static_cast<uint8_t>(50 * k);
  return cells >= 48 ? 50 : cells;
}

std::string ProgressText(int k) {
  char number[32];
  // The width of 3 never pads, since two decimals already make four characters: 0 gives "0.00".
  std::snprintf(number, sizeof number, "%3.2f", 100.0 * k);
  return std::string(number) + " % fertig";
}

}  // namespace install

// INSTALL's rules apart from the screen: the temporary directory, the
// command lines it hands to the command processor, the drive letter test
// and the progress figures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace install {

// TEMP cut to `capacity` characters, or "C:" when it is empty.
std::string TempOr(std::string_view temp, std::size_t capacity);
// The current directory as the start directory: always ending in "\".
std::string StartDirOf(std::string_view current_directory);

// The two commands that make the temporary directory current: the drive
// change ("C:") and the cd ("cd \TEMP"; "cd C:\" when TEMP names a drive
// only or is empty).
std::string TempDriveCommand(std::string_view temp);
std::string TempCdCommand(std::string_view temp);

// The four command lines of one package, in order: the listing run and the
// extracting run of the unpacker, the delete of the archive copy, one
// level up.
std::array<std::string, 4> UnpackCommands(std::string_view temp, std::string_view archive_copy);

// Where an entry of the unpacker's list lies below the directory it was
// unpacked into: "HILFE/MENU.HLF" is HILFE\MENU.HLF. Whether it names a
// directory (a name ending in a separator).
struct ListedEntry {
  std::string dos_path;
  bool directory = false;
};
ListedEntry ListedEntryOf(std::string_view stored_name);

// The directories a SubDirs table creates: the entries before the first
// empty one, each without its first and last character.
template <std::size_t N>
std::vector<std::string> SubDirNames(const std::array<std::string_view, N>& table) {
  std::vector<std::string> names;
  for (std::string_view entry : table) {
    if (entry.empty()) break;
    names.emplace_back(entry.size() < 2 ? std::string_view{} : entry.substr(1, entry.size() - 2));
  }
  return names;
}

// A typed line's first character, upper-cased (a-z only); an empty line
// gives the line end, CR.
char DriveLetterOf(std::string_view line);
// Whether the letter names an offered drive: C up to `last_drive` (C = 3).
bool DriveOffered(char letter, int last_drive);

// Progress after package k: the bar's cells (50 x k kept to a byte, 48 or
// more filling all 50) and the text "100.00 % fertig".
int ProgressCells(int k);
std::string ProgressText(int k);

}  // namespace install

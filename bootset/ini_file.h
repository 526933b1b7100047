// The settings file (Menu.ini): section lines and key lines ("key=value"),
// matched literally (no trimming, no case folding) and written back line
// for line, so everything not touched survives as it was.
//
// The original table held 199 lines of at most 50 characters. Comparisons
// still see a line as that table held it (its first 50 characters), but the
// lines themselves are kept whole and all of them are held, so a rewrite
// never shortens a line or drops the end of a long file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bootset/changes.h"

namespace bootset {

// Base names are cut to this length; the file is the name + ".ini".
inline constexpr std::size_t kIniNameLength = 8;
// What a comparison sees of a line.
inline constexpr std::size_t kIniCompareLength = 50;

// The lines of a settings file in file order, with the lookup rules.
class IniTable {
 public:
  IniTable() = default;
  explicit IniTable(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  const std::vector<std::string>& lines() const { return lines_; }

  // The text after "key=" of the key's line; empty when not found.
  std::string Read(std::string_view section, std::string_view key) const;
  // Replaces the key's line by `new_line` (a whole line, "pfad=C:\MENU\"),
  // or inserts it right after the section line (without one: in front of
  // the first line). False, and nothing changed, for an unsupported key.
  bool Write(std::string_view section, std::string_view key, std::string_view new_line);

 private:
  // Index of the first line equal to `section`; none means the start
  // position in front of the first line.
  std::optional<std::size_t> FindSection(std::string_view section) const;
  // Index of the key's line, searched from the section line itself to the
  // end of the file (a following section does not stop it).
  std::optional<std::size_t> FindKey(std::optional<std::size_t> section,
                                     std::string_view key) const;

  std::vector<std::string> lines_;
};

// The settings module: one table for the whole run.
//
// Loads name (cut to 8) + ".ini" from the current directory. A file that
// cannot be opened shows message 200 + the DOS error and leaves the table
// empty; a read error ends the program with a run-time error.
void IniLoad(std::string_view name);
std::string IniRead(std::string_view section, std::string_view key);
// Replaces or inserts the line, then IniSave; an unsupported key changes
// and saves nothing.
void IniWrite(std::string_view section, std::string_view key, std::string_view new_line,
              Changes& changes);
// Writes the table, each line ended by CR LF, as the new version of the
// file; it takes the file's place with the run's other changes. A failure
// ends the run with no file changed.
void IniSave(Changes& changes);

}  // namespace bootset

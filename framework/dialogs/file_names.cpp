/*
 * Converts between the text a user sees and the DOS forms of paths and directory entries. The
 * functions keep no state; ExpandName produces the qualified path that PathText and DirectoryText
 * turn back into capitals.
 */
#include "framework/dialogs/file_names.h"

#include <array>
#include <cstdio>

#include "framework/event.h"
#include "pc/dos/file.h"

namespace fw {

bool IsWild(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

pc::dos::Result<pc::dos::QualifiedPath> ExpandName(std::string_view base, std::string_view text) {
  // With base "C:\DOCS\", "D:X" ignores the base, "\X" becomes "C:\X" and "X" becomes "C:\DOCS\X".
  // The last case is plain joining, so the base must end in "\".
  if (text.size() >= 2 && text[1] == ':') return pc::dos::Qualify(text, true);
  if (!text.empty() && (text[0] == '\\' || text[0] == '/'))
    return pc::dos::Qualify(std::string(base.substr(0, 2)) + std::string(text), true);
  return pc::dos::Qualify(std::string(base) + std::string(text), true);
}

std::string PathText(const pc::dos::QualifiedPath& path) {
  std::string s = path.str();
  for (char& c : s) c = UpCase(c);
  return s;
}

std::string DirectoryText(const pc::dos::QualifiedPath& dir) {
  std::string s = PathText(dir);
  // The root already ends in "\" and must not get a second one.
  if (s.empty() || s.back() != '\\') s += '\\';
  return s;
}

std::string FileInfoText(const pc::dos::FoundFile& file) {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The date packs years since 1980, month and day into 7, 4 and 5 bits: 0x166F gives 11, 3 and
  // 15, shown as "Mar 15, 1991".
  int year = 1980 + (file.date >> 9);
  int month = (file.date >> 5) & 0x0F;
  int day = file.date & 0x1F;
  int hour = file.time >> 11;
  int minute = (file.time >> 5) & 0x3F;
  // A damaged stamp shows a blank month rather than reading past the table.
  const char* month_name =
      month >= 1 && month <= 12 ? kMonths[static_cast<std::size_t>(month - 1)] : "";
  char am_pm = hour >= 12 ? 'p' : 'a';
  // Hours 0 and 12 both show as 12, told apart by "a" and "p"; 13 shows as 1.
  int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char line[96];
  if (file.attributes & pc::dos::attr::kDirectory)
    std::snprintf(line, sizeof line, " %-12s %-9s %3s %2d, %4d  %2d:%02d%cm", file.name.c_str(),
                  "Directory", month_name, day, year, hour12, minute, am_pm);
  else
    std::snprintf(line, sizeof line, " %-12s %-9lu %3s %2d, %4d  %2d:%02d%cm", file.name.c_str(),
                  static_cast<unsigned long>(file.size), month_name, day, year, hour12, minute,
                  am_pm);
  return line;
}

}  // namespace fw

#include "bootset/ini_file.h"

#include <utility>

#include "bootset/line_io.h"
#include "pc/dos/error.h"
#include "pc/machine/pstring.h"
#include "pc/runtime/text_file.h"
#include "screenlib/screen.h"

namespace bootset {

namespace {

constexpr std::string_view kIniExtension = ".ini";
// Failed file operations are reported as this plus the DOS error code.
constexpr int kFileErrorMessageBase = 200;

// Only keys of 3, 4 or 9 characters are ever found or written.
bool IsSupportedKeyLength(std::size_t length) { return length == 3 || length == 4 || length == 9; }

// A line as a comparison sees it.
std::string_view Compared(std::string_view line) { return pc::Cut(line, kIniCompareLength); }

// The key immediately followed by "=" at the very start of the line.
bool IsKeyLine(std::string_view line, std::string_view key) {
  std::string_view held = Compared(line);
  return held.size() > key.size() && held.substr(0, key.size()) == key && held[key.size()] == '=';
}

struct IniModule {
  pc::PString<kIniNameLength> name;
  IniTable table;
  // BOOTSET keeps no start-up object; this one only carries the message box.
  screenlib::TScreen screen;
};

IniModule& Module() {
  static IniModule module;
  return module;
}

std::string FileName() { return Module().name.str() + std::string(kIniExtension); }

}  // namespace

std::optional<std::size_t> IniTable::FindSection(std::string_view section) const {
  // The start position holds an empty text, so an empty section is found there.
  if (section.empty()) return std::nullopt;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (Compared(lines_[i]) == section) return i;
  return std::nullopt;
}

std::optional<std::size_t> IniTable::FindKey(std::optional<std::size_t> section,
                                             std::string_view key) const {
  if (!IsSupportedKeyLength(key.size())) return std::nullopt;
  for (std::size_t i = section.value_or(0); i < lines_.size(); ++i)
    if (IsKeyLine(lines_[i], key)) return i;
  return std::nullopt;
}

std::string IniTable::Read(std::string_view section, std::string_view key) const {
  auto at = FindKey(FindSection(section), key);
  if (!at) return {};
  return lines_[*at].substr(key.size() + 1);
}

bool IniTable::Write(std::string_view section, std::string_view key, std::string_view new_line) {
  if (!IsSupportedKeyLength(key.size())) return false;
  auto sec = FindSection(section);
  if (auto at = FindKey(sec, key)) {
    lines_[*at] = new_line;
  } else {
    std::size_t insert_at = sec ? *sec + 1 : 0;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at), std::string(new_line));
  }
  return true;
}

void IniLoad(std::string_view name) {
  IniModule& m = Module();
  m.name = name;
  pc::dos::TextReader in;
  if (pc::dos::Error e = in.Open(FileName()); e != pc::dos::Error::kNone) {
    m.table = IniTable();
    m.screen.ShowMessage(kFileErrorMessageBase + pc::dos::Code(e));
    return;
  }
  ReadLines read = ReadAllLines(in);
  CheckDos(read.error);
  m.table = IniTable(std::move(read.lines));
}

std::string IniRead(std::string_view section, std::string_view key) {
  return Module().table.Read(section, key);
}

void IniWrite(std::string_view section, std::string_view key, std::string_view new_line,
              Changes& changes) {
  if (Module().table.Write(section, key, new_line)) IniSave(changes);
}

void IniSave(Changes& changes) { changes.Prepare(FileName(), JoinLines(Module().table.lines())); }

}  // namespace bootset

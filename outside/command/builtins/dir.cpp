#include "pc/dos/dir.h"

#include <cstdio>
#include <map>
#include <string>

#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos/file.h"
#include "pc/dos/path.h"
#include "pc/machine/cp437.h"

namespace command_processor::builtins {

namespace dos = pc::dos;

namespace {

// A name's 8.3 columns: base and extension, upper case.
struct Columns {
  std::string base, ext;
  bool fits = true;  // the name is its own 8.3 name
};

Columns ColumnsOf(const std::string& host_name) {
  // DOS names are upper case, whatever the host disk keeps.
  std::string name = pc::cp437::ToUpper(host_name);
  Columns c{name, ""};
  std::size_t dot = name.rfind('.');
  // "." and ".." have no extension.
  if (dot != std::string::npos && name != "." && name != "..") {
    c.base = name.substr(0, dot);
    c.ext = name.substr(dot + 1);
  }
  c.fits =
      name == "." || name == ".." ||
      (c.base.size() <= 8 && c.ext.size() <= 3 && c.base.find_first_of(". ") == std::string::npos);
  return c;
}

// Names longer than 8.3 keep the columns aligned as DOS 7 lists them: a
// short form BASE~N in the columns, the whole name at the end of the line.
class ShortNames {
 public:
  Columns Of(const std::string& host_name) {
    Columns c = ColumnsOf(host_name);
    if (c.fits) return c;
    std::string base;
    for (char ch : c.base)
      if (ch != ' ' && ch != '.' && base.size() < 6) base += ch;
    std::string ext;
    for (char ch : c.ext)
      if (ch != ' ' && ext.size() < 3) ext += ch;
    int n = ++taken_[base + "." + ext];
    c.base = base + "~" + std::to_string(n);
    c.ext = ext;
    return c;
  }

 private:
  std::map<std::string, int> taken_;
};

// "COMMAND  COM     47845 04-09-91   5:00a", "DOS          <DIR>     ..." as DOS 5 lists them.
std::string EntryLine(const dos::FoundFile& f, ShortNames& short_names) {
  Columns c = short_names.Of(f.name);
  char size[16];
  if (f.attributes & dos::attr::kDirectory)
    std::snprintf(size, sizeof size, " <DIR>    ");
  else
    std::snprintf(size, sizeof size, "%10u", f.size);
  int hour = f.time >> 11, minute = (f.time >> 5) & 63;
  int year = ((f.date >> 9) + 1980) % 100, month = (f.date >> 5) & 15, day = f.date & 31;
  char line[128];
  std::snprintf(line, sizeof line, "%-8s %-3s%s %02d-%02d-%02d  %2d:%02d%c", c.base.c_str(),
                c.ext.c_str(), size, month, day, year, hour % 12 == 0 ? 12 : hour % 12, minute,
                hour < 12 ? 'a' : 'p');
  return c.fits ? line : line + (" " + f.name);
}

}  // namespace

// DIR [PATTERN]: hidden and system files are not listed.
void Dir(Shell&, std::string_view arguments) {
  std::string pattern = "*.*";
  for (const std::string& w : Words(arguments))
    if (!IsSwitch(w)) pattern = w;
  auto where = dos::Qualify(pattern, /*allow_wildcards=*/true);
  if (!where) {
    FileErrorMessage(where.error(), messages::kFileNotFound);
    return;
  }
  if (dos::Error e = dos::CheckDriveReady(where->drive); e != dos::Error::kNone) {
    FileErrorMessage(e, messages::kInvalidDrive);
    return;
  }
  FileList list = ListFiles(pattern, dos::attr::kDirectory);
  auto dir = dos::Qualify(list.pattern, true);
  if (dir && !dir->components.empty()) dir->components.pop_back();
  OutLine();
  OutLine(std::string(" Volume in drive ") + static_cast<char>('A' + where->drive) +
          " has no label");
  OutLine(" Directory of " + (dir ? dir->str() : pattern));
  OutLine();
  if (list.files.empty()) {
    Message(messages::kFileNotFound);
    return;
  }
  uint64_t bytes = 0;
  ShortNames short_names;
  for (const auto& f : list.files) {
    OutLine(EntryLine(f, short_names));
    if (!(f.attributes & dos::attr::kDirectory)) bytes += f.size;
  }
  char line[80];
  std::snprintf(line, sizeof line, "%9zu file(s) %10llu bytes", list.files.size(),
                static_cast<unsigned long long>(bytes));
  OutLine(line);
  std::snprintf(line, sizeof line, "%28lld bytes free",
                static_cast<long long>(dos::DiskFree(where->drive + 1)));
  OutLine(line);
}

}  // namespace command_processor::builtins

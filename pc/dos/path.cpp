/*
 * Turns DOS path strings into places on the host. Qualify works on text alone: it settles the
 * drive, puts the current directory in front of a relative path and folds dots into a component
 * list. Locate walks that list down from the drive's host directory, ignoring case, and tells
 * where the last component is or would be. Both depend on the current machine's drive table, and
 * Locate runs the readiness check before it touches the host.
 */
#include "pc/dos/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include "pc/dos/critical_error.h"
#include "pc/machine/cp437.h"
#include "pc/machine/process.h"

namespace pc::dos {
namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Characters DOS refuses in a file name.
bool ValidNameChar(uint8_t c, bool allow_wildcards) {
  // Bytes from 0x80 up reach the default and are accepted, so code page letters work in names.
  if (c < 0x20) return false;
  switch (c) {
    case '"':
    case '+':
    case ',':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '[':
    case ']':
    case '|':
      return false;
    case '*':
    case '?':
      return allow_wildcards;
    default:
      return true;
  }
}

// stat follows links, so a link to a directory counts as one and a dangling link does not.
bool IsDirectory(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Finds `component` in host directory `dir`: the exact name first, then any
// entry equal without regard to case (the first in name order).
std::optional<std::string> FindEntry(const fs::path& dir, std::string_view component) {
  std::string exact = HostName(component);
  struct stat st {};
  // lstat, so that a dangling link still counts as an entry.
  if (::lstat((dir / exact).c_str(), &st) == 0) return exact;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // readdir has no fixed order, so the smallest name is kept: with "Foo" and "FOO" on the host,
    // "foo" finds "FOO" every time.
    if (cp437::EqualsIgnoreCase(DosName(name), component) && (!found || name < *found))
      found = name;
  }
  ::closedir(d);
  return found;
}

bool MatchPart(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  for (; p < pattern.size(); ++p) {
    char c = pattern[p];
    if (c == '*') return true;
    if (c == '?') {
      if (n < name.size()) ++n;  // '?' also matches nothing at the end
      continue;
    }
    if (n >= name.size() ||
        cp437::ToUpper(static_cast<uint8_t>(c)) != cp437::ToUpper(static_cast<uint8_t>(name[n])))
      return false;
    ++n;
  }
  return n == name.size();
}

// Splits at the last dot: "A.B.C" gives "A.B" and "C". A name whose only dot comes first is all
// base. The results are views into `s` and live no longer than its text.
void SplitExtension(std::string_view s, std::string_view& base, std::string_view& ext) {
  auto dot = s.rfind('.');
  if (dot == std::string_view::npos || dot == 0) {
    base = s;
    ext = {};
  } else {
    base = s.substr(0, dot);
    ext = s.substr(dot + 1);
  }
}

}  // namespace

std::string QualifiedPath::str() const {
  std::string s;
  s += static_cast<char>('A' + drive);
  s += ":\\";
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (i) s += '\\';
    s += components[i];
  }
  return s;
}

// The extension is ignored, so "nul.txt" is the NUL device too.
Device DeviceOf(std::string_view component) {
  std::string_view base, ext;
  SplitExtension(component, base, ext);
  std::string u = cp437::ToUpper(base);
  if (u == "NUL") return Device::kNul;
  if (u == "PRN" || u == "LPT1") return Device::kPrn;
  if (u == "CON") return Device::kCon;
  if (u == "AUX" || u == "COM1") return Device::kAux;
  return Device::kNone;
}

std::string NormalName(std::string_view component) {
  while (!component.empty() && (component.back() == '.' || component.back() == ' '))
    component.remove_suffix(1);
  return std::string(component);
}

// Only the last component decides; the directories before it need not exist.
Device DeviceOfPath(std::string_view path) {
  auto q = Qualify(path);
  return q && !q->components.empty() ? DeviceOf(q->components.back()) : Device::kNone;
}

const fs::path* DriveRoot(int drive) {
  if (drive < 0 || drive >= 26) return nullptr;
  const auto& d = CurrentMachine().config().drives[static_cast<std::size_t>(drive)];
  return d ? &d->host_dir : nullptr;
}

bool DriveExists(int drive) { return DriveRoot(drive) != nullptr; }

// Indexes the table directly, so `drive` must be 0 to 25.
bool DriveReadOnly(int drive) {
  const auto& d = CurrentMachine().config().drives[static_cast<std::size_t>(drive)];
  return d && d->read_only;
}

Error CheckDriveReady(int drive) {
  if (!DriveExists(drive)) return Error::kInvalidDrive;
  return RunCriticalError(critical::kNotReady, drive, Error::kDriveNotReady, [drive] {
    const auto& d = CurrentMachine().config().drives[static_cast<std::size_t>(drive)];
    return d && d->not_ready;
  });
}

Error CheckDriveWritable(int drive) {
  // Readiness comes first, so a drive that is both absent and protected reports the former.
  if (Error e = CheckDriveReady(drive); e != Error::kNone) return e;
  return RunCriticalError(critical::kWriteProtected, drive, Error::kWriteProtected,
                          [drive] { return DriveReadOnly(drive); });
}

std::string HostName(std::string_view component) { return cp437::ToUtf8Text(component); }

std::string DosName(const std::string& host_name) { return cp437::FromUtf8(host_name, '_'); }

Result<QualifiedPath> Qualify(std::string_view path, bool allow_wildcards) {
  QualifiedPath q;
  MachineState& s = State();
  q.drive = s.dos.current_drive;
  if (path.size() >= 2 && path[1] == ':') {
    auto letter = cp437::ToUpper(static_cast<uint8_t>(path[0]));
    if (letter < 'A' || letter > 'Z') return Error::kInvalidDrive;
    q.drive = letter - 'A';
    path.remove_prefix(2);
  }
  // Must precede the use of the drive as an index into cwd.
  if (!DriveExists(q.drive)) return Error::kInvalidDrive;
  std::string full;
  if (path.empty() || !IsSeparator(path[0])) {
    // This is the named drive's own directory: with \DOS current on C, "C:..\A.TXT" becomes
    // "\DOS\..\A.TXT" and ends as the single component A.TXT.
    full = s.dos.cwd[q.drive];
    if (full.empty() || full.back() != '\\') full += '\\';
  }
  full += path;
  std::string cur;
  // Ends one component. Empty ones, from a leading or doubled separator, are skipped; false means
  // nothing but dots and spaces was left of the name.
  auto flush = [&]() -> bool {
    if (cur.empty() || cur == ".") {
    } else if (cur == "..") {
      if (!q.components.empty()) q.components.pop_back();  // held at the root
    } else {
      // "..." and more dots are not names.
      std::string name = NormalName(cur);
      if (name.empty()) return false;
      q.components.push_back(std::move(name));
    }
    cur.clear();
    return true;
  };
  for (char c : full) {
    if (IsSeparator(c)) {
      if (!flush()) return Error::kPathNotFound;
    } else if (!ValidNameChar(static_cast<uint8_t>(c), allow_wildcards)) {
      return Error::kPathNotFound;
    } else {
      cur += c;
    }
  }
  // The last component has no separator after it to end it.
  if (!flush()) return Error::kPathNotFound;
  // Wildcards belong in the last component only.
  for (std::size_t i = 0; i + 1 < q.components.size(); ++i)
    if (q.components[i].find_first_of("*?") != std::string::npos) return Error::kPathNotFound;
  return q;
}

// A missing last component is not an error: `host` then says where it would be created. A missing
// directory before it is kPathNotFound.
Result<HostLocation> Locate(const QualifiedPath& path) {
  if (Error e = CheckDriveReady(path.drive); e != Error::kNone) return e;
  HostLocation loc;
  loc.drive = path.drive;
  fs::path host = *DriveRoot(path.drive);
  if (path.components.empty()) {
    loc.host = host;
    loc.exists = IsDirectory(host);
    loc.is_directory = true;
    loc.is_root = true;
    if (!loc.exists) return Error::kPathNotFound;
    return loc;
  }
  for (std::size_t i = 0; i + 1 < path.components.size(); ++i) {
    auto entry = FindEntry(host, path.components[i]);
    if (!entry || !IsDirectory(host / *entry)) return Error::kPathNotFound;
    // Appends the host's own spelling, not the caller's.
    host /= *entry;
  }
  // With a single component the loop never ran, so the drive's directory is still unchecked.
  if (!IsDirectory(host)) return Error::kPathNotFound;
  const std::string& last = path.components.back();
  if (last.find_first_of("*?") == std::string::npos) {
    if (auto entry = FindEntry(host, last)) {
      loc.host = host / *entry;
      loc.exists = true;
      struct stat st {};
      // lstat sees the link itself, while IsDirectory follows it: a link to a directory sets both
      // flags, a dangling one only is_link.
      loc.is_link = ::lstat(loc.host.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
      loc.is_directory = IsDirectory(loc.host);
      return loc;
    }
  }
  // Reached for a new name or a wildcard pattern, which is never looked up.
  loc.host = host / HostName(last);
  return loc;
}

Result<HostLocation> Locate(std::string_view path) {
  auto q = Qualify(path);
  if (!q) return q.error() == Error::kInvalidDrive ? Error::kPathNotFound : q.error();
  return Locate(*q);
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  std::string_view pb, pe, nb, ne;
  SplitExtension(pattern, pb, pe);
  SplitExtension(name, nb, ne);
  if (pattern.find('.') == std::string_view::npos) {
    // "*" alone matches every name; a plain name matches only without extension.
    if (pb == "*") return true;
    return MatchPart(pb, nb) && ne.empty();
  }
  // "*.*" also matches "README", since '*' accepts an empty extension, while "*." takes only names
  // without one.
  return MatchPart(pb, nb) && MatchPart(pe, ne);
}

}  // namespace pc::dos

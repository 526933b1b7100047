/*
 * Resolves DOS paths through Qualify and Locate to host paths, then reads or changes the host's
 * directories. Drives are numbered in two ways: an index with 0 = A:, and the disk-space calls'
 * number with 0 = current, which DriveIndex turns into the first. The current drive and one
 * directory string per drive live in the machine state. A file search splits its pattern, collects
 * the matches at once in First and then steps over that list; ListDirectory takes the same pattern
 * but avoids a stat where the directory entry already tells the type.
 */
#include "pc/dos/dir.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "pc/dos/file.h"
#include "pc/dos/path.h"
#include "pc/machine/cp437.h"
#include "pc/machine/process.h"

namespace pc::dos {

namespace {
constexpr int64_t kDosDiskLimit = 0x7FFF8000;  // 65535 clusters of 32 KB

// Drive number of the run-time (0 current, 1 = A:) to a drive index.
int DriveIndex(int number) { return number == 0 ? CurrentDrive() : number - 1; }

// Hours from bit 11, minutes from bit 5, seconds halved to fit five bits: 13:45:30 gives 26624 +
// 1440 + 15 = 6DAFh. An odd second is lost.
uint16_t DosTime(const std::tm& tm) {
  return static_cast<uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
}
// Years count from 1980 while tm_year counts from 1900, hence the 80: 15 March 2024 gives 44 << 9
// | 3 << 5 | 15 = 586Fh. An earlier year becomes 1980, with month and day kept.
uint16_t DosDate(const std::tm& tm) {
  return static_cast<uint16_t>(std::max(0, tm.tm_year - 80) << 9 | (tm.tm_mon + 1) << 5 |
                               tm.tm_mday);
}
}  // namespace

int CurrentDrive() { return State().dos.current_drive; }

Error SetCurrentDrive(int drive) {
  if (!DriveExists(drive)) return Error::kInvalidDrive;
  State().dos.current_drive = static_cast<uint8_t>(drive);
  return Error::kNone;
}

// The stored directory begins with its backslash, so the root reads "C:\" and needs no case of its
// own.
Result<std::string> CurrentDirectory(int drive) {
  if (drive < 0) drive = CurrentDrive();
  if (!DriveExists(drive)) return Error::kInvalidDrive;
  std::string s(1, static_cast<char>('A' + drive));
  s += ':';
  s += State().dos.cwd[drive];
  return s;
}

Error ChangeDirectory(std::string_view path) {
  if (path.empty()) return Error::kPathNotFound;
  auto q = Qualify(path);
  if (!q) return q.error() == Error::kInvalidDrive ? Error::kPathNotFound : q.error();
  auto loc = Locate(*q);
  if (!loc) return loc.error();
  if (!loc->exists || !loc->is_directory) return Error::kPathNotFound;
  // The directory as the host stores it, so that it reads back in its own case.
  std::string dir = "\\";
  // With the drive's root at /srv/c, the host path /srv/c/Docs/Old becomes "Docs/Old" and is
  // stored as "\Docs\Old". The root itself gives ".", and the lone backslash stays.
  std::string rel = loc->host.lexically_relative(*DriveRoot(q->drive)).string();
  if (rel != ".")
    for (char c : cp437::FromUtf8(rel, '_')) dir += c == '/' ? '\\' : c;
  // Has to come before the strcpy, which does not check the length itself.
  if (dir.size() > kMaxDirLength) return Error::kPathNotFound;
  std::strcpy(State().dos.cwd[q->drive], dir.c_str());
  return Error::kNone;
}

Error MakeDirectory(std::string_view path) {
  auto q = Qualify(path);
  if (!q) return Error::kPathNotFound;
  // A device name is the device, never a directory.
  if (q->components.empty() || DeviceOf(q->components.back()) != Device::kNone)
    return Error::kAccessDenied;
  auto loc = Locate(*q);
  if (!loc) return loc.error();
  // A file of that name is in the way just as a directory is.
  if (loc->exists) return Error::kAccessDenied;
  if (Error e = CheckDriveWritable(loc->drive); e != Error::kNone) return e;
  if (::mkdir(loc->host.c_str(), 0755) != 0) return Error::kAccessDenied;
  return Error::kNone;
}

Error RemoveDirectory(std::string_view path) {
  auto q = Qualify(path);
  if (!q) return Error::kPathNotFound;
  if (q->components.empty()) return Error::kAccessDenied;
  auto loc = Locate(*q);
  if (!loc) return loc.error();
  if (!loc->exists || !loc->is_directory) return Error::kPathNotFound;
  if (Error e = CheckDriveWritable(loc->drive); e != Error::kNone) return e;
  // The current directory of any drive cannot go.
  std::string cwd = State().dos.cwd[q->drive];
  // Drops the drive letter and colon, as the stored directory has neither.
  std::string target = q->str().substr(2);
  // The target may be the current directory or a parent of it. Removing "\DOCS" is refused while
  // in "\DOCS" or "\DOCS\OLD", but not in "\DOCS2", where the character after the match is no
  // backslash.
  if (cp437::EqualsIgnoreCase(cwd.substr(0, std::min(cwd.size(), target.size())), target) &&
      (cwd.size() == target.size() || cwd[target.size()] == '\\'))
    return Error::kRemoveCurrentDirectory;
  // The host refuses a directory that still has entries, which gives access denied as well.
  if (::rmdir(loc->host.c_str()) != 0) return Error::kAccessDenied;
  return Error::kNone;
}

int64_t DiskSize(int drive) {
  int d = DriveIndex(drive);
  // Comes first because the drive's configuration, which an unmapped drive does not have, is
  // dereferenced next.
  if (CheckDriveReady(d) != Error::kNone) return -1;
  const auto& cfg = *CurrentMachine().config().drives[static_cast<std::size_t>(d)];
  if (cfg.total_bytes) return *cfg.total_bytes;
  struct statvfs vfs {};
  if (::statvfs(DriveRoot(d)->c_str(), &vfs) != 0) return -1;
  // Both factors are widened before multiplying: 8,388,608 blocks of 4096 bytes are 32 GB,
  // reported as the limit.
  return std::min<int64_t>(kDosDiskLimit,
                           static_cast<int64_t>(vfs.f_blocks) * static_cast<int64_t>(vfs.f_frsize));
}

int64_t DiskFree(int drive) {
  int d = DriveIndex(drive);
  if (CheckDriveReady(d) != Error::kNone) return -1;
  // A drive with a tracked count answers from the machine state, not from the host's disk. A count
  // below zero is shown as a full disk.
  if (State().dos.free_known[d]) return std::max<int64_t>(0, State().dos.free_bytes[d]);
  struct statvfs vfs {};
  if (::statvfs(DriveRoot(d)->c_str(), &vfs) != 0) return -1;
  // f_bavail leaves out the blocks the host reserves for root.
  return std::min<int64_t>(kDosDiskLimit,
                           static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize));
}

namespace {
// An entry as the search reports it, from its stat and DOS attributes.
FoundFile Found(const std::string& dos_name, const struct stat& st, uint8_t attributes) {
  FoundFile f;
  f.name = dos_name;
  f.attributes = attributes;
  // The DOS size field has 32 bits; a larger file shows 4 GB less one byte.
  f.size = static_cast<uint32_t>(std::min<off_t>(st.st_size, 0xFFFFFFFF));
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  f.time = DosTime(tm);
  f.date = DosDate(tm);
  return f;
}

// Whether attributes `a` pass a search for `wanted`: hidden, system and
// directory entries only when asked for.
bool Wanted(uint8_t a, uint8_t wanted) {
  // A search for directories passes a plain file and a plain directory, but not a hidden
  // directory. Read-only and archive do not matter here.
  for (uint8_t bit : {attr::kDirectory, attr::kHidden, attr::kSystem})
    if ((a & bit) && !(wanted & bit)) return false;
  return true;
}

struct SearchDir {
  HostLocation location;
  std::string mask;
};

// "C:\DOCS\*.TXT" gives the directory C:\DOCS and the mask "*.TXT". A bare root has no last
// component and is searched with "*.*".
Result<SearchDir> SplitPattern(std::string_view pattern) {
  auto q = Qualify(pattern, /*allow_wildcards=*/true);
  if (!q) return Error::kPathNotFound;
  std::string mask = "*.*";
  QualifiedPath dir = *q;
  if (!dir.components.empty()) {
    mask = dir.components.back();
    dir.components.pop_back();
  }
  auto loc = Locate(dir);
  if (!loc) return loc.error();
  if (!loc->exists || !loc->is_directory) return Error::kPathNotFound;
  return SearchDir{*loc, mask};
}
}  // namespace

// The matches are a snapshot: files made or deleted later do not change the list. An empty result
// is returned as an error, so a search that succeeds has a current() entry from the start.
Result<FileSearch> FileSearch::First(std::string_view pattern, uint8_t attributes) {
  auto dir = SplitPattern(pattern);
  if (!dir) return dir.error();
  const HostLocation& loc = dir->location;
  FileSearch search;
  auto add = [&](const std::string& dos_name, const std::string& host) {
    struct stat st {};
    // stat follows links, so a link counts as what it points to and a dangling one is left out.
    if (::stat(host.c_str(), &st) != 0) return;
    bool is_dir = S_ISDIR(st.st_mode);
    if (!S_ISREG(st.st_mode) && !is_dir) return;
    uint8_t a = host_attr::Get(host, is_dir);
    if (!Wanted(a, attributes) || !WildcardMatch(dir->mask, dos_name)) return;
    search.entries_.push_back(Found(dos_name, st, a));
  };
  std::vector<std::string> names;
  if (DIR* d = ::opendir(loc.host.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
  }
  // readdir gives names in no fixed order; sorting by the host name makes the result repeatable.
  std::sort(names.begin(), names.end());
  // Subdirectories list "." and "..", as DOS does.
  if (!loc.is_root && (attributes & attr::kDirectory)) {
    add(".", loc.host.string());
    add("..", loc.host.parent_path().string());
  }
  for (const std::string& n : names) add(DosName(n), (loc.host / n).string());
  if (search.entries_.empty()) return Error::kNoMoreFiles;
  return search;
}

// Unlike First, an empty list is a success here, the mask does not apply to directories, and the
// order is the host's own.
Result<std::vector<FoundFile>> ListDirectory(std::string_view pattern, uint8_t attributes) {
  auto dir = SplitPattern(pattern);
  if (!dir) return dir.error();
  const HostLocation& loc = dir->location;
  std::vector<FoundFile> out;
  bool directories = attributes & attr::kDirectory;
  // Hidden and system come from the extended attribute: read only when
  // such entries are to be left out.
  bool filter = (attributes & (attr::kHidden | attr::kSystem)) != (attr::kHidden | attr::kSystem);
  if (!loc.is_root && directories) out.push_back(FoundFile{"..", attr::kDirectory});
  DIR* d = ::opendir(loc.host.c_str());
  // A directory that cannot be opened gives what is there so far: ".." or nothing.
  if (!d) return out;
  std::string host = loc.host.string() + "/";
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    bool is_dir = e->d_type == DT_DIR;
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      // What a link points to (or a file system that does not say).
      struct stat st {};
      if (::stat((host + n).c_str(), &st) != 0) continue;
      if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
      is_dir = S_ISDIR(st.st_mode);
    } else if (e->d_type != DT_REG && !is_dir) {
      continue;
    }
    std::string dos_name = DosName(n);
    // With "*.TXT", the subdirectory OLD stays in the list while README.DOC drops out.
    if (is_dir ? !directories : !WildcardMatch(dir->mask, dos_name)) continue;
    uint8_t a = is_dir ? attr::kDirectory : 0;
    if (filter) {
      a |= host_attr::Hidden(host + n);
      // The directory bit is added because directories were already decided above; only hidden and
      // system are left to test.
      if (!Wanted(a, attributes | attr::kDirectory)) continue;
    }
    out.push_back(FoundFile{dos_name, a});
  }
  ::closedir(d);
  return out;
}

Result<FoundFile> Describe(std::string_view path) {
  auto loc = Locate(path);
  if (!loc) return loc.error();
  struct stat st {};
  if (!loc->exists || ::stat(loc->host.c_str(), &st) != 0) return Error::kFileNotFound;
  // The name comes from the host, so it has its stored case and not the caller's.
  std::string name = loc->host.filename().string();
  return Found(DosName(name), st, host_attr::Get(loc->host, S_ISDIR(st.st_mode)));
}

Error FileSearch::Next() {
  if (index_ + 1 >= entries_.size()) {
    // Stays on the last entry, so current() remains valid after the end. First does not return an
    // empty search, so the subtraction does not wrap.
    index_ = entries_.size() - 1;
    return Error::kNoMoreFiles;
  }
  ++index_;
  return Error::kNone;
}

}  // namespace pc::dos

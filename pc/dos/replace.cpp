#include "pc/dos/replace.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "pc/dos/path.h"

namespace pc::dos {

namespace fs = std::filesystem;

namespace {

constexpr int kNewNames = 10000;  // ~NEW0000.TMP to ~NEW9999.TMP

// The new versions a program has open (BOOTSET holds four at once), kept so
// that an end which runs no destructors can still remove them.
struct Unfinished {
  volatile sig_atomic_t used;
  int drive;
  char host[PATH_MAX];
};
constexpr int kSlots = 8;
Unfinished g_unfinished[kSlots];

int Remember(const fs::path& host, int drive) {
  const std::string& s = host.native();
  for (int i = 0; i < kSlots; ++i) {
    if (g_unfinished[i].used || s.size() >= sizeof g_unfinished[i].host) continue;
    std::memcpy(g_unfinished[i].host, s.c_str(), s.size() + 1);
    g_unfinished[i].drive = drive;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_unfinished[i].used = 1;
    return i;
  }
  return -1;  // more at once than anyone needs: only the destructor removes it
}

void Forget(int slot) {
  if (slot >= 0) g_unfinished[slot].used = 0;
}

// Marks a file as a new version being written. With its lock (held while
// the writer has it open) this tells one left by a killed program from a
// user's file of that name: only a marked file nobody holds is ever removed.
constexpr const char* kMark = "user.velk.new-version";

// "~NEW0042.TMP" exactly as we name them.
bool HasOurName(std::string_view name) {
  if (name.size() != 12 || !name.starts_with("~NEW") || !name.ends_with(".TMP")) return false;
  for (char c : name.substr(4, 4))
    if (c < '0' || c > '9') return false;
  return true;
}

void RemoveIfLeftOver(const fs::path& file, int drive) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      ::getxattr(file.c_str(), kMark, nullptr, 0) < 0)
    return;
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) DeleteOnHost(file, drive);
  ::close(fd);
}

// Upper-case names in `dir` that begin like ours: DOS matches names without
// regard to case, so a user's "~new0000.tmp" takes that name too. New
// versions a killed program left go first.
std::set<std::string> TakenNames(const fs::path& dir, int drive) {
  std::set<std::string> taken;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (HasOurName(name)) RemoveIfLeftOver(entry.path(), drive);
    for (char& c : name)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    struct stat st {};
    if (name.starts_with("~NEW") && ::lstat(entry.path().c_str(), &st) == 0)
      taken.insert(std::move(name));
  }
  return taken;
}

// Creates the new version under the first name free beside `old_host`.
Result<Handle> CreateBeside(const fs::path& old_host, int drive, fs::path& new_host) {
  const std::set<std::string> taken = TakenNames(old_host.parent_path(), drive);
  for (int n = 0; n < kNewNames; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "~NEW%04d.TMP", n);
    if (taken.contains(name)) continue;
    new_host = old_host.parent_path() / name;
    auto h = CreateNewOnHost(new_host, drive);
    if (h) ::setxattr(new_host.c_str(), kMark, "", 0, 0);
    if (h || h.error() != Error::kFileExists) return h;
  }
  return Error::kAccessDenied;
}

// The read and write bits of the old file go over to the new version, so
// that replacing a file never opens it to other users of the host; execute
// and set-id bits do not: what DOS writes is never a host program.
void KeepPermissions(const struct stat& old_file, const fs::path& new_host) {
  ::chmod(new_host.c_str(), (old_file.st_mode & 0666) | S_IWUSR);
}

// The rename is on the disk once its directory is.
void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Both versions are complete: whichever a crash shows, nothing is lost.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileReplacement::~FileReplacement() { Abandon(); }

FileReplacement::FileReplacement(FileReplacement&& other) noexcept { *this = std::move(other); }

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
  if (this != &other) {
    Abandon();
    path_ = std::exchange(other.path_, {});
    drive_ = other.drive_;
    old_host_ = std::exchange(other.old_host_, {});
    new_host_ = std::exchange(other.new_host_, {});
    slot_ = std::exchange(other.slot_, -1);
    handle_ = std::exchange(other.handle_, std::nullopt);
    read_only_ = other.read_only_;
    error_ = std::exchange(other.error_, Error::kNone);
  }
  return *this;
}

Error FileReplacement::Begin(std::string_view path, ReadOnlyFile read_only) {
  Abandon();
  path_.clear();
  error_ = Error::kNone;
  read_only_ = read_only;
  auto q = Qualify(path);
  if (!q) return q.error() == Error::kInvalidDrive ? Error::kPathNotFound : q.error();
  path_ = q->str();
  if (q->components.empty() || DeviceOf(q->components.back()) != Device::kNone)
    return Error::kAccessDenied;
  auto loc = Locate(*q);
  if (!loc) return loc.error();
  if (Error e = CheckDriveWritable(loc->drive); e != Error::kNone) return e;
  fs::path old_host = loc->host;
  if (loc->exists) {
    if (loc->is_directory) return Error::kAccessDenied;
    if (read_only == ReadOnlyFile::kRefuse && (host_attr::Get(loc->host, false) & attr::kReadOnly))
      return Error::kAccessDenied;
    if (loc->is_link) {
      // Reads and writes go where the link leads, so does the new version.
      // A link that leads nowhere names no file to keep.
      std::error_code ec;
      old_host = fs::canonical(loc->host, ec);
      if (ec) return Error::kAccessDenied;
    }
  }
  fs::path new_host;
  auto h = CreateBeside(old_host, loc->drive, new_host);
  if (!h) return h.error();
  drive_ = loc->drive;
  old_host_ = std::move(old_host);
  new_host_ = std::move(new_host);
  slot_ = Remember(new_host_, drive_);
  handle_ = *h;
  return Error::kNone;
}

Error FileReplacement::Write(std::string_view bytes) {
  if (error_ != Error::kNone) return error_;
  if (!handle_) return Error::kInvalidHandle;
  auto n = dos::Write(*handle_, bytes.data(), static_cast<uint32_t>(bytes.size()));
  if (!n || *n != bytes.size()) {
    error_ = n ? Error::kDiskWriteError : n.error();
    Abandon();
  }
  return error_;
}

Error FileReplacement::Commit() {
  if (error_ != Error::kNone) return error_;
  if (!handle_) return Error::kInvalidHandle;
  // On the disk before it takes the old file's place: after a crash the
  // name holds the old version or the whole new one, never an empty file.
  error_ = CommitFile(*handle_);
  // From here on it is the user's file (the mark goes while it is held).
  ::removexattr(new_host_.c_str(), kMark);
  if (error_ == Error::kNone) error_ = Close(*std::exchange(handle_, std::nullopt));
  if (error_ != Error::kNone) {
    Abandon();
    return error_;
  }
  struct stat st {};
  if (::stat(old_host_.c_str(), &st) == 0) {
    const uint8_t old_attributes = host_attr::Get(old_host_, false);
    if (read_only_ == ReadOnlyFile::kRefuse && (old_attributes & attr::kReadOnly)) {
      error_ = Error::kAccessDenied;  // made read-only since Begin
      Abandon();
      return error_;
    }
    KeepPermissions(st, new_host_);
    // Hidden, system and archive live where the file system can keep them;
    // one that cannot still takes the new version.
    host_attr::Set(new_host_,
                   static_cast<uint8_t>((old_attributes & ~attr::kReadOnly) | attr::kArchive));
  }
  error_ = RenameOver(new_host_, old_host_, drive_);
  if (error_ != Error::kNone) {
    Abandon();
    return error_;
  }
  Forget(slot_);
  slot_ = -1;
  new_host_.clear();
  SyncDirectory(old_host_.parent_path());
  return Error::kNone;
}

void FileReplacement::Abandon() {
  // On the way out of a failure that is already reported: the old file
  // stands as it was, whatever becomes of the new one.
  if (handle_) IgnoreError(Close(*std::exchange(handle_, std::nullopt)));
  if (!new_host_.empty()) DeleteOnHost(std::exchange(new_host_, {}), drive_);
  Forget(std::exchange(slot_, -1));
}

void RemoveUnfinishedVersions() {
  for (Unfinished& u : g_unfinished)
    if (std::exchange(u.used, 0)) DeleteOnHost(u.host, u.drive);
}

void RemoveUnfinishedVersionsAtOnce() {
  for (Unfinished& u : g_unfinished)
    if (u.used) ::unlink(u.host);
}

Error ReplaceFile(std::string_view path, std::string_view content, ReadOnlyFile read_only) {
  FileReplacement replacement;
  if (Error e = replacement.Begin(path, read_only); e != Error::kNone) return e;
  if (Error e = replacement.Write(content); e != Error::kNone) return e;
  return replacement.Commit();
}

}  // namespace pc::dos

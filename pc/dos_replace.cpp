#include "pc/dos_replace.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>

#include "pc/dos_path.h"

namespace pc::dos {

namespace {

constexpr int kNewNames = 10000;  // ~NEW0000.TMP to ~NEW9999.TMP

// A name in the directory of `target` that nothing has yet.
Result<QualifiedPath> FreeNameBeside(const QualifiedPath& target) {
  QualifiedPath candidate = target;
  for (int n = 0; n < kNewNames; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "~NEW%04d.TMP", n);
    candidate.components.back() = name;
    auto loc = Locate(candidate);
    if (!loc) return loc.error();
    if (!loc->exists) return candidate;
  }
  return Error::kAccessDenied;
}

// The read and write bits of the old file go over to the new version, so
// that replacing a file never opens it to other users of the host; execute
// and set-id bits do not: what DOS writes is never a host program.
void KeepPermissions(const std::string& from_old, const std::string& to_new) {
  auto old_file = Locate(from_old);
  auto new_file = Locate(to_new);
  struct stat st {};
  if (!old_file || !new_file || ::stat(old_file->host.c_str(), &st) != 0) return;
  ::chmod(new_file->host.c_str(), (st.st_mode & 0666) | S_IWUSR);
}

}  // namespace

FileReplacement::~FileReplacement() { Abandon(); }

FileReplacement::FileReplacement(FileReplacement&& other) noexcept { *this = std::move(other); }

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
  if (this != &other) {
    Abandon();
    path_ = std::exchange(other.path_, {});
    new_path_ = std::exchange(other.new_path_, {});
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
  if (loc->exists) {
    if (loc->is_directory) return Error::kAccessDenied;
    if (read_only == ReadOnlyFile::kRefuse && (host_attr::Get(loc->host, false) & attr::kReadOnly))
      return Error::kAccessDenied;
  }
  auto beside = FreeNameBeside(*q);
  if (!beside) return beside.error();
  auto h = Create(beside->str());
  if (!h) return h.error();
  new_path_ = beside->str();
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
  error_ = Close(*std::exchange(handle_, std::nullopt));
  if (error_ != Error::kNone) {
    Abandon();
    return error_;
  }
  auto old_attributes = GetAttributes(path_);
  const bool replaces_read_only = old_attributes && (*old_attributes & attr::kReadOnly);
  if (old_attributes) {
    KeepPermissions(path_, new_path_);
    // Hidden, system and archive live where the file system can keep them;
    // one that cannot still takes the new version.
    IgnoreError(SetAttributes(
        new_path_, static_cast<uint8_t>((*old_attributes & ~attr::kReadOnly) | attr::kArchive)));
    if (replaces_read_only && read_only_ == ReadOnlyFile::kReplace) {
      error_ = SetAttributes(path_, static_cast<uint8_t>(*old_attributes & ~attr::kReadOnly));
      if (error_ != Error::kNone) {
        Abandon();
        return error_;
      }
    }
  }
  error_ = RenameOver(new_path_, path_);
  if (error_ != Error::kNone) {
    // The rename's error is the one reported.
    if (replaces_read_only) IgnoreError(SetAttributes(path_, *old_attributes));
    Abandon();
    return error_;
  }
  new_path_.clear();
  return Error::kNone;
}

void FileReplacement::Abandon() {
  // On the way out of a failure that is already reported: the old file
  // stands as it was, whatever becomes of the new one.
  if (handle_) IgnoreError(Close(*std::exchange(handle_, std::nullopt)));
  if (!new_path_.empty()) IgnoreError(Delete(std::exchange(new_path_, {})));
}

Error ReplaceFile(std::string_view path, std::string_view content, ReadOnlyFile read_only) {
  FileReplacement replacement;
  if (Error e = replacement.Begin(path, read_only); e != Error::kNone) return e;
  if (Error e = replacement.Write(content); e != Error::kNone) return e;
  return replacement.Commit();
}

}  // namespace pc::dos

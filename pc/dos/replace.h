// Replacing a user's file as a whole or not at all. The new version is
// written beside the old file under a free name; only when every byte of it
// went out is it put in the old file's place, in one step. Any failure
// removes the partial new version and leaves the old file, or its absence,
// as it was. (DOS's create truncates first: on a full disk the old file is
// then lost with nothing complete in its place.) A name that is a host link
// keeps the link: the file it names is replaced, its new version written
// beside that file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pc/dos/error.h"
#include "pc/dos/file.h"

namespace pc::dos {

// Whether a read-only old file may be replaced (the unpacker's -o does).
enum class ReadOnlyFile : uint8_t { kRefuse, kReplace };

class FileReplacement {
 public:
  FileReplacement() = default;
  // An unfinished new version is removed.
  ~FileReplacement();
  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&& other) noexcept;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Starts the new version of `path`, which need not exist yet. Refuses what
  // would refuse replacing it: a write-protected drive, a missing directory,
  // a directory or device of that name, a read-only file (unless kReplace).
  Error Begin(std::string_view path, ReadOnlyFile read_only = ReadOnlyFile::kRefuse);
  // Appends all of `bytes`; a disk that takes fewer is kDiskWriteError.
  // After a failure every further call repeats it.
  Error Write(std::string_view bytes);
  // Puts the new version, once on the disk, in the place of the old file,
  // with the old file's attributes (archive set, read-only cleared) and its
  // host read and write bits (never execute or set-id bits). On failure the
  // old file stays as it was.
  Error Commit();
  // Removes the new version; the old file stays as it was.
  void Abandon();

  // The file to replace, fully qualified; set by Begin, also when it fails
  // (empty for a path that cannot be qualified).
  const std::string& path() const { return path_; }

 private:
  std::string path_;  // the file to replace, fully qualified
  int drive_ = 0;
  std::filesystem::path old_host_;  // the file replaced (a link's target)
  std::filesystem::path new_host_;  // the new version beside it
  int slot_ = -1;                   // its place among the unfinished ones
  std::optional<Handle> handle_;
  ReadOnlyFile read_only_ = ReadOnlyFile::kRefuse;
  Error error_ = Error::kNone;
};

// Removes every new version not yet put in place: for a program's end
// (halt, run-time error, signal), which destroys no objects.
void RemoveUnfinishedVersions();
// The same from a signal handler: only unlinks (the drive's free count,
// kept under a lock, is not given back).
void RemoveUnfinishedVersionsAtOnce();

// Replaces the file `path` by exactly `content`, or leaves it as it was.
Error ReplaceFile(std::string_view path, std::string_view content,
                  ReadOnlyFile read_only = ReadOnlyFile::kRefuse);

}  // namespace pc::dos

// Replacing a user's file as a whole or not at all. The new version is
// written beside the old file under a free name; only when every byte of it
// went out is it put in the old file's place, in one step. Any failure
// removes the partial new version and leaves the old file, or its absence,
// as it was. (DOS's create truncates first: on a full disk the old file is
// then lost with nothing complete in its place.)
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/dos_error.h"
#include "pc/dos_file.h"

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
  // Closes the new version and puts it in the place of the old file, with
  // the old file's attributes (archive set, read-only cleared) and its
  // host read and write bits (never execute or set-id bits). On failure the
  // old file stays as it was.
  Error Commit();
  // Removes the new version; the old file stays as it was.
  void Abandon();

  // The file to replace, fully qualified; set by Begin, also when it fails
  // (empty for a path that cannot be qualified).
  const std::string& path() const { return path_; }

 private:
  std::string path_;      // the file to replace, fully qualified
  std::string new_path_;  // the new version beside it
  std::optional<Handle> handle_;
  ReadOnlyFile read_only_ = ReadOnlyFile::kRefuse;
  Error error_ = Error::kNone;
};

// Replaces the file `path` by exactly `content`, or leaves it as it was.
Error ReplaceFile(std::string_view path, std::string_view content,
                  ReadOnlyFile read_only = ReadOnlyFile::kRefuse);

}  // namespace pc::dos

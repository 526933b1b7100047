// Drives and directories: current drive and directory (kept in the machine
// state, so a child's change holds for its parent), make, change and remove
// directory, disk space, and file search.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/error.h"

namespace pc::dos {

int CurrentDrive();  // 0 = A:
// 0Eh: a drive that is not mapped leaves the current drive as it is.
Error SetCurrentDrive(int drive);
// 47h, as the run-time's GetDir gives it: "C:\MENU". `drive` 0 = A:, -1 the current drive.
Result<std::string> CurrentDirectory(int drive = -1);
// 3Bh: a drive in the path changes that drive's directory, not the current drive.
Error ChangeDirectory(std::string_view path);
// 39h, 3Ah.
Error MakeDirectory(std::string_view path);
Error RemoveDirectory(std::string_view path);

// 36h as the run-time's DiskSize and DiskFree: bytes, -1 for a drive that
// does not exist or is not ready. `drive` 0 = current, 1 = A:.
// Capped at 2 GB as DOS reports it.
int64_t DiskSize(int drive);
int64_t DiskFree(int drive);

// 4Eh / 4Fh.
struct FoundFile {
  std::string name;  // as stored, CP437
  uint8_t attributes = 0;
  uint32_t size = 0;
  uint16_t time = 0, date = 0;
};

class FileSearch {
 public:
  // Normal and read-only files always match; hidden, system and directory
  // entries only when `attributes` asks for them.
  static Result<FileSearch> First(std::string_view pattern, uint8_t attributes);
  const FoundFile& current() const { return entries_[index_]; }
  // kNoMoreFiles after the last.
  Error Next();

 private:
  std::vector<FoundFile> entries_;
  std::size_t index_ = 0;
};

// For lists of many entries (the file dialog), in one read of the
// directory: the files of `pattern` ("C:\DOCS\*.TXT") and, with kDirectory
// in `attributes`, every subdirectory (and "..", not "."). Each with its
// name and the directory bit, hidden and system ones only when asked for;
// no size or time (Describe gives them).
Result<std::vector<FoundFile>> ListDirectory(std::string_view pattern, uint8_t attributes);
// What FileSearch gives of the one entry at `path`.
Result<FoundFile> Describe(std::string_view path);

}  // namespace pc::dos

/*
 * Collects the entry names in memory in archive order and writes them in one replacement of the
 * list file, so a failure is reported once and no count is announced.
 */
#include "outside/unzip/list.h"

#include <string>

#include "outside/unzip/report.h"
#include "pc/dos/replace.h"

namespace unpacker {

namespace dos = pc::dos;

ExitCode WriteList(Archive& archive, std::string_view list_path) {
  std::string list(list_path);
  uint64_t count = archive.EntryCount();
  std::string names;
  // A name that cannot be read comes back empty and still takes a line, so lines and count agree.
  for (uint64_t i = 0; i < count; ++i) names += archive.Name(i) + "\r\n";
  // An earlier list of that name stays until the new one is complete.
  dos::Error error = dos::ReplaceFile(list_path, names);
  if (error == dos::Error::kDiskWriteError) {
    Report("unzip: disk full, " + list + " not written");
    return ExitCode::kDiskFull;
  }
  if (error != dos::Error::kNone) {
    Report("unzip: cannot create " + list);
    return ExitCode::kCannotWrite;
  }
  Report("  " + std::to_string(count) + " names listed in " + list);
  return ExitCode::kOk;
}

}  // namespace unpacker

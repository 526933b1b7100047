#include "outside/unzip/list.h"

#include <string>

#include "outside/unzip/report.h"
#include "pc/dos_file.h"
#include "pc/text_file.h"

namespace unpacker {

namespace dos = pc::dos;

ExitCode WriteList(Archive& archive, std::string_view list_path) {
  std::string list(list_path);
  dos::TextWriter writer;
  if (writer.Create(list_path) != dos::Error::kNone) {
    Report("unzip: cannot create " + list);
    return ExitCode::kCannotWrite;
  }
  uint64_t count = archive.EntryCount();
  dos::Error error = dos::Error::kNone;
  for (uint64_t i = 0; i < count && error == dos::Error::kNone; ++i)
    error = writer.WriteLine(archive.Name(i));
  dos::Error closed = writer.Close();
  if (error == dos::Error::kNone) error = closed;
  if (error != dos::Error::kNone) {
    dos::Delete(list_path);
    Report("unzip: disk full, " + list + " not written");
    return ExitCode::kDiskFull;
  }
  Report("  " + std::to_string(count) + " names listed in " + list);
  return ExitCode::kOk;
}

}  // namespace unpacker

// Fuzz target of the boot-file reader and rules: any bytes as
// C:\AUTOEXEC.BAT. The rules change only what they say they change and never
// shorten a line; afterwards the backup holds the old file byte for byte and
// the boot file reads as the new lines.
#include <string>

#include "bootset/boot_file.h"
#include "bootset/boot_rules.h"
#include "bootset/changes.h"
#include "bootset/line_io.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace bootset;
  fuzz::PutDosFile("C:\\AUTOEXEC.BAT", fuzz::Bytes(data, size));
  const BootFile boot = ReadBootFile();
  FUZZ_CHECK(boot.error == pc::dos::Error::kNone);
  FUZZ_CHECK(boot.bytes == fuzz::Bytes(data, size));
  // More lines than BOOTSET holds end the program before anything changes.
  if (boot.too_long) return 0;
  const BootTable& original = boot.lines;

  BootTable lines = original;
  CommentOutShells(lines);
  FUZZ_CHECK(lines.size() == original.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == original[i]) continue;
    FUZZ_CHECK(i + kShellCheckLines >= lines.size());
    FUZZ_CHECK(lines[i] == "REM " + UpperAscii(original[i]));
  }
  BootTable extended = lines;
  ExtendSearchPath(extended);
  FUZZ_CHECK(extended.size() == lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(extended[i].size() >= lines[i].size());
    if (extended[i] != lines[i]) FUZZ_CHECK(SearchPathHasRoot(extended[i]));
  }

  Changes changes;
  PrepareBootFiles(boot, extended, changes);
  changes.CommitAll();
  auto backup = ReadBytes(kBackupFile);
  FUZZ_CHECK(backup && *backup == boot.bytes);
  FUZZ_CHECK(ReadBootFile().lines == extended);
  return 0;
}

// Fuzz target of the boot-file reader and rules: any bytes as
// C:\AUTOEXEC.BAT. The rules change only what they say they change and never
// shorten a line; the file written back reads as the same lines.
#include <string>

#include "bootset/boot_file.h"
#include "bootset/boot_rules.h"
#include "bootset/fuzz/text_lines.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace bootset;
  fuzz::PutDosFile("C:\\AUTOEXEC.BAT", fuzz::Bytes(data, size));
  // More lines than BOOTSET holds end the program before anything changes.
  auto read = fuzzing::LinesOf("C:\\AUTOEXEC.BAT", kBootLinesCapacity);
  if (!read) return 0;
  const BootTable original = *read;
  FUZZ_CHECK(ReadBootFile() == original);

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

  WriteBootFile(extended);
  FUZZ_CHECK(ReadBootFile() == extended);
  return 0;
}

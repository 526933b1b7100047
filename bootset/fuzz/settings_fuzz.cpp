// Fuzz target of the settings file reader: any bytes as Menu.ini, then what
// BOOTSET does with it (the menu path read and written). The rewritten file
// holds every other line as it was, and the new path reads back.
#include <string>

#include "bootset/changes.h"
#include "bootset/fuzz/text_lines.h"
#include "bootset/ini_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace bootset;
  constexpr std::string_view kSection = "[MENU]", kKey = "pfad", kLine = "pfad=D:\\MENU\\";
  fuzz::PutDosFile("C:\\MENU.INI", fuzz::Bytes(data, size));
  IniTable expected(*fuzzing::LinesOf("C:\\MENU.INI"));
  IniLoad("Menu");
  FUZZ_CHECK(IniRead(kSection, kKey) == expected.Read(kSection, kKey));

  FUZZ_CHECK(expected.Write(kSection, kKey, kLine));
  Changes changes;
  IniWrite(kSection, kKey, kLine, changes);
  changes.CommitAll();
  FUZZ_CHECK(fuzzing::LinesOf("C:\\MENU.INI") == expected.lines());
  IniLoad("Menu");
  FUZZ_CHECK(IniRead(kSection, kKey) == "D:\\MENU\\");
  return 0;
}

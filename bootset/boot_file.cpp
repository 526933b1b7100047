#include "bootset/boot_file.h"

#include <utility>

#include "bootset/line_io.h"
#include "bootset/report.h"
#include "pc/text_file.h"

namespace bootset {

BootTable ReadBootFile() {
  pc::dos::TextReader in;
  CheckDos(in.Open(kBootFile));
  auto lines = ReadAllLines(in, kBootLinesCapacity);
  if (!lines) FatalEnd();
  return std::move(*lines);
}

void WriteBootFile(const BootTable& lines) {
  pc::dos::TextWriter out;
  CheckDos(out.Create(kBootFile));
  WriteAllLines(out, lines);
}

bool WriteMenuBat(char drive) {
  pc::dos::TextWriter out;
  if (out.Create(kMenuBatFile) != pc::dos::Error::kNone) return false;
  WriteAllLines(out, MenuBatLines(drive));
  return true;
}

}  // namespace bootset

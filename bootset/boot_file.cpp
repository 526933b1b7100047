#include "bootset/boot_file.h"

#include <limits>
#include <utility>

#include "bootset/report.h"
#include "pc/runtime.h"
#include "pc/text_file.h"

namespace bootset {

namespace {

void Check(pc::dos::Error e) {
  if (e != pc::dos::Error::kNone) pc::rt::RuntimeError(pc::dos::Code(e));
}

void WriteLines(pc::dos::TextWriter& out, const BootTable& lines) {
  for (const std::string& line : lines) Check(out.WriteLine(line));
  Check(out.Close());
}

}  // namespace

BootTable ReadBootFile() {
  pc::dos::TextReader in;
  Check(in.Open(kBootFile));
  BootTable lines;
  while (!in.Eof()) {
    if (lines.size() == kBootLinesCapacity) FatalEnd();
    std::string line;
    Check(in.ReadLine(line, std::numeric_limits<std::size_t>::max()));
    lines.push_back(std::move(line));
  }
  Check(in.Close());
  return lines;
}

void WriteBootFile(const BootTable& lines) {
  pc::dos::TextWriter out;
  Check(out.Create(kBootFile));
  WriteLines(out, lines);
}

bool WriteMenuBat(char drive) {
  pc::dos::TextWriter out;
  if (out.Create(kMenuBatFile) != pc::dos::Error::kNone) return false;
  WriteLines(out, MenuBatLines(drive));
  return true;
}

}  // namespace bootset

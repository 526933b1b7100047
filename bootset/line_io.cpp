#include "bootset/line_io.h"

#include <utility>

#include "pc/runtime.h"

namespace bootset {

void CheckDos(pc::dos::Error e) {
  if (e != pc::dos::Error::kNone) pc::rt::RuntimeError(pc::dos::Code(e));
}

std::optional<std::vector<std::string>> ReadAllLines(pc::dos::TextReader& in,
                                                     std::size_t max_lines) {
  std::vector<std::string> lines;
  std::string line;
  while (!in.Eof()) {
    if (lines.size() == max_lines) return std::nullopt;
    CheckDos(in.ReadLine(line, std::numeric_limits<std::size_t>::max()));
    lines.push_back(std::move(line));
  }
  // A read error that ended the text shows at the next read.
  CheckDos(in.ReadLine(line));
  CheckDos(in.Close());
  return lines;
}

void WriteAllLines(pc::dos::TextWriter& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) CheckDos(out.WriteLine(line));
  CheckDos(out.Close());
}

}  // namespace bootset

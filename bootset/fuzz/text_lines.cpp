/*
 * Opens a DOS text file and returns its lines through ReadAllLines, treating an open or read
 * failure as a failed check of the fuzz target.
 */
#include "bootset/fuzz/text_lines.h"

#include "bootset/line_io.h"
#include "fuzz/fuzz_support.h"
#include "pc/runtime/text_file.h"

namespace bootset::fuzzing {

std::optional<std::vector<std::string>> LinesOf(std::string_view dos_name, std::size_t max_lines) {
  pc::dos::TextReader in;
  FUZZ_CHECK(in.Open(dos_name) == pc::dos::Error::kNone);
  ReadLines read = ReadAllLines(in, max_lines);
  FUZZ_CHECK(read.error == pc::dos::Error::kNone);
  if (read.too_many) return std::nullopt;
  return std::move(read.lines);
}

}  // namespace bootset::fuzzing

/*
 * Reads files as lines or as bytes and joins lines back into text. ReadAllLines takes an open
 * reader and closes it, while ReadBytes opens and closes its own file. Failures come back as
 * values, which CheckDos can turn into the end of the program.
 */
#include "bootset/line_io.h"

#include <utility>

#include "pc/dos/file.h"
#include "pc/runtime/runtime.h"

namespace bootset {

void CheckDos(pc::dos::Error e) {
  if (e != pc::dos::Error::kNone) pc::rt::RuntimeError(pc::dos::Code(e));
}

ReadLines ReadAllLines(pc::dos::TextReader& in, std::size_t max_lines) {
  ReadLines read;
  std::string line;
  while (!in.Eof() && read.error == pc::dos::Error::kNone) {
    // Tested before reading and only when more text follows, so with a limit of 345 a file of
    // exactly 345 lines passes.
    if (read.lines.size() == max_lines) {
      read.too_many = true;
      break;
    }
    read.error = in.ReadLine(line, std::numeric_limits<std::size_t>::max());
    // Stored even when the read failed, so callers check error first.
    read.lines.push_back(std::move(line));
  }
  // A read error that ended the text shows at the next read.
  if (read.error == pc::dos::Error::kNone && !read.too_many) read.error = in.ReadLine(line);
  pc::dos::Error closed = in.Close();
  if (read.error == pc::dos::Error::kNone) read.error = closed;
  return read;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

pc::dos::Result<std::string> ReadBytes(std::string_view path) {
  auto in = pc::dos::Open(path, pc::dos::Access::kRead);
  if (!in) return in.error();
  std::string bytes;
  char block[16384];
  for (;;) {
    auto n = pc::dos::Read(*in, block, sizeof block);
    if (!n) {
      // The read's error is the one reported; the file was only read.
      pc::dos::IgnoreError(pc::dos::Close(*in));
      return n.error();
    }
    // A 20000-byte file can arrive as 16384, 3616 and 0 bytes; only the 0 ends the loop.
    if (*n == 0) break;
    bytes.append(block, *n);
  }
  if (pc::dos::Error e = pc::dos::Close(*in); e != pc::dos::Error::kNone) return e;
  return bytes;
}

}  // namespace bootset

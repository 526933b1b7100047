#include "helpview/tools/hlf_source.h"

#include "pc/cp437.h"

namespace helpview {

std::optional<std::string> HlfFromUtf8(std::string_view utf8, std::string& error) {
  std::string out;
  int line = 1;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    if (utf8[pos] == '\r' && pos + 1 < utf8.size() && utf8[pos + 1] == '\n') ++pos;
    if (utf8[pos] == '\n') {
      out += "\r\n";
      ++line;
      ++pos;
      continue;
    }
    auto c = pc::cp437::DecodeUtf8(utf8, pos);
    auto code = c ? pc::cp437::FromUnicode(*c) : std::nullopt;
    if (!code) {
      error = "line " + std::to_string(line) + ": not a code page 437 character";
      return std::nullopt;
    }
    out += static_cast<char>(*code);
  }
  return out;
}

}  // namespace helpview

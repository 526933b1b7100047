/*
 * Converts strings between CP437 bytes and UTF-8 and compares them without regard to case, one
 * character at a time through the table and functions of the header. Only reading UTF-8 needs a
 * replacement character, since kUnicode has an entry for each byte.
 */
#include "pc/machine/cp437.h"

namespace pc::cp437 {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 becomes C3h A9h: the top bits go into the lead byte, the low six into the next.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string FromUtf8(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    auto c = DecodeUtf8(utf8, pos);
    if (!c) {
      out += replacement;
      // DecodeUtf8 leaves pos unmoved on bad input, so without this step the loop would not end.
      ++pos;
      continue;
    }
    auto code = FromUnicode(*c);
    out += code ? static_cast<char>(*code) : replacement;
  }
  return out;
}

std::string ToUtf8Glyphs(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  // Where char is signed, bytes from 80h up would index below the table without the cast.
  for (char ch : cp437) AppendUtf8(out, kUnicode[static_cast<uint8_t>(ch)]);
  return out;
}

std::string ToUtf8Text(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  for (char ch : cp437) {
    auto b = static_cast<uint8_t>(ch);
    // 0Ah stays a line feed here, where ToUtf8Glyphs gives U+25D9.
    if (b < 0x20 || b == 0x7F)
      out += ch;
    else
      AppendUtf8(out, kUnicode[b]);
  }
  return out;
}

std::string ToUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(ToUpper(static_cast<uint8_t>(c)));
  return out;
}

// Folds both sides with the DOS table, so 84h equals 8Eh.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ToUpper(static_cast<uint8_t>(a[i])) != ToUpper(static_cast<uint8_t>(b[i]))) return false;
  return true;
}

}  // namespace pc::cp437

/*
 * Finds the host's character set and builds the table for its high bytes. OfLocale gets a codeset
 * name from the installed locale, or else from the text of the locale's name, and hands it to
 * Named, which asks iconv about each byte from 80h to FFh. Encode searches that table backwards;
 * UTF-8 leaves it all zero.
 */
#include "pc/terminal/charset.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>

namespace pc::terminal {

namespace {

// Makes spellings compare equal: "utf-8" and "UTF8" both become "UTF8".
std::string Normalized(std::string_view codeset) {
  std::string n;
  for (char c : codeset)
    if (std::isalnum(static_cast<unsigned char>(c)))
      n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n;
}

// The first of LC_ALL, LC_CTYPE, LANG that is set, as setlocale reads them.
std::string LocaleName() {
  // A variable set to the empty string counts as not set.
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return "C";
}

}  // namespace

Charset Charset::Utf8() { return Charset(); }

Charset Charset::Named(std::string_view codeset) {
  Charset c;
  std::string n = Normalized(codeset);
  if (n == "UTF8") return c;
  c.utf8_ = false;
  c.name_ = std::string(codeset);
  iconv_t cd = ::iconv_open("UTF-32LE", c.name_.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return c;  // unknown: ASCII
  // Each byte is converted alone from a reset state. One that is invalid or only starts a longer
  // character fails and keeps its 0.
  for (int b = 0x80; b < 0x100; ++b) {
    char in = static_cast<char>(b);
    unsigned char out[8] = {};
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(out);
    std::size_t in_left = 1, out_left = sizeof out;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(cd, &inp, &in_left, &outp, &out_left) == static_cast<std::size_t>(-1)) continue;
    // Four bytes of UTF-32 are exactly one character; a byte that yields none or several has no
    // place in the table.
    if (sizeof out - out_left != 4) continue;
    char32_t u = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    // C1 controls are no characters to show or type.
    if (u >= 0x80 && u < 0xA0) continue;
    c.high_[b - 0x80] = u;
  }
  ::iconv_close(cd);
  return c;
}

Charset Charset::OfLocale() {
  std::string name = LocaleName();
  if (locale_t loc = ::newlocale(LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0))) {
    // Copied before the locale is freed, as the returned text may belong to it.
    std::string codeset = ::nl_langinfo_l(CODESET, loc);
    ::freelocale(loc);
    return Named(codeset);
  }
  // Not installed here; the terminal still speaks what the name says.
  std::string codeset = CodesetOfLocaleName(name);
  return Named(codeset.empty() ? "ANSI_X3.4-1968" : codeset);
}

std::optional<uint8_t> Charset::Encode(char32_t c) const {
  if (c < 0x80) return static_cast<uint8_t>(c);
  // Entries of 0 cannot match, since c is at least 80h here.
  for (std::size_t i = 0; i < high_.size(); ++i)
    if (high_[i] == c) return static_cast<uint8_t>(0x80 + i);
  return std::nullopt;
}

std::string CodesetOfLocaleName(std::string_view locale) {
  if (locale == "C" || locale == "POSIX") return "ANSI_X3.4-1968";
  std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return {};
  std::string_view codeset = locale.substr(dot + 1);
  return std::string(codeset.substr(0, codeset.find('@')));
}

}  // namespace pc::terminal

// The host's character set, as the locale names it: UTF-8, or a charset of
// one byte a character (ISO-8859-1, KOI8-R, ...) whose bytes map to Unicode.
// Input is decoded with it and output written in it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc::terminal {

class Charset {
 public:
  static Charset Utf8();
  // A charset by its codeset name ("UTF-8", "ISO-8859-1", "ANSI_X3.4-1968").
  // A codeset of several bytes a character other than UTF-8 is taken as
  // ASCII: its single high bytes mean nothing.
  static Charset Named(std::string_view codeset);
  // The codeset of the character-type locale that LC_ALL, LC_CTYPE and LANG
  // name, also when that locale is not installed here.
  static Charset OfLocale();

  bool utf8() const { return utf8_; }
  const std::string& name() const { return name_; }
  // The character of a byte 80h-FFh; 0 when the charset has none there.
  char32_t Decode(uint8_t byte) const { return high_[byte & 0x7F]; }
  // The byte for a character in a single-byte charset; nullopt when it has
  // none (ASCII is always there).
  std::optional<uint8_t> Encode(char32_t c) const;

 private:
  bool utf8_ = true;
  std::string name_ = "UTF-8";
  std::array<char32_t, 128> high_{};
};

// The codeset named by a locale name ("de_DE.ISO-8859-1@euro" is ISO-8859-1;
// "C" and "POSIX" are ASCII); empty when the name does not say.
std::string CodesetOfLocaleName(std::string_view locale);

}  // namespace pc::terminal

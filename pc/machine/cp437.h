// Code page 437: the character set of the PC's text screen and of every
// text the programs show. Source files are UTF-8; `_cp437` turns a literal
// into CP437 bytes at compile time and refuses characters CP437 lacks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc::cp437 {

// Unicode of each CP437 code; 00h-1Fh and 7Fh are the glyphs the screen
// shows for them (☺, ♥, ⌂ ...), 00h a blank.
inline constexpr std::array<char32_t, 256> kUnicode = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',      U'!',      U'"',      U'#',      U'$',      U'%',      U'&',      U'\'',
    U'(',      U')',      U'*',      U'+',      U',',      U'-',      U'.',      U'/',
    U'0',      U'1',      U'2',      U'3',      U'4',      U'5',      U'6',      U'7',
    U'8',      U'9',      U':',      U';',      U'<',      U'=',      U'>',      U'?',
    U'@',      U'A',      U'B',      U'C',      U'D',      U'E',      U'F',      U'G',
    U'H',      U'I',      U'J',      U'K',      U'L',      U'M',      U'N',      U'O',
    U'P',      U'Q',      U'R',      U'S',      U'T',      U'U',      U'V',      U'W',
    U'X',      U'Y',      U'Z',      U'[',      U'\\',     U']',      U'^',      U'_',
    U'`',      U'a',      U'b',      U'c',      U'd',      U'e',      U'f',      U'g',
    U'h',      U'i',      U'j',      U'k',      U'l',      U'm',      U'n',      U'o',
    U'p',      U'q',      U'r',      U's',      U't',      U'u',      U'v',      U'w',
    U'x',      U'y',      U'z',      U'{',      U'|',      U'}',      U'~',      U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// The CP437 code of a Unicode character. Plain ASCII control characters map
// to themselves so that "\r\n" survives; the picture glyphs of 01h-1Fh map
// back to their codes.
constexpr std::optional<uint8_t> FromUnicode(char32_t c) {
  if (c < 0x20 || (c >= 0x20 && c < 0x7F)) return static_cast<uint8_t>(c);
  for (std::size_t i = 1; i < 256; ++i)
    if (kUnicode[i] == c) return static_cast<uint8_t>(i);
  if (c == U'\u03B2') return 0xE1;  // beta and sharp s share E1h
  return std::nullopt;
}

// Decodes one UTF-8 sequence at `pos`, advancing it; nullopt for bad input.
constexpr std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& pos) {
  auto b0 = static_cast<unsigned char>(s[pos]);
  int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
  if (extra < 0) return std::nullopt;
  char32_t c = extra == 0   ? b0
               : extra == 1 ? (b0 & 0x1Fu)
               : extra == 2 ? (b0 & 0x0Fu)
                            : (b0 & 0x07u);
  for (std::size_t i = 1; i <= static_cast<std::size_t>(extra); ++i) {
    if (pos + i >= s.size()) return std::nullopt;
    auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3Fu);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return c;
}

// UTF-8 → CP437; characters CP437 lacks become `replacement`.
std::string FromUtf8(std::string_view utf8, char replacement = '?');
// CP437 → UTF-8, every byte as its screen glyph (control codes as pictures).
std::string ToUtf8Glyphs(std::string_view cp437);
// CP437 → UTF-8 for file names and plain text: bytes below 20h stay controls.
std::string ToUtf8Text(std::string_view cp437);
void AppendUtf8(std::string& out, char32_t c);

// DOS upper case for code page 437 (the country table of DOS: ä → Ä, ...).
constexpr uint8_t ToUpper(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 32);
  switch (c) {
    case 0x81:
      return 0x9A;  // ü
    case 0x84:
      return 0x8E;  // ä
    case 0x94:
      return 0x99;  // ö
    case 0x86:
      return 0x8F;  // å
    case 0x87:
      return 0x80;  // ç
    case 0x82:
      return 0x90;  // é
    case 0x91:
      return 0x92;  // æ
    case 0xA4:
      return 0xA5;  // ñ
    default:
      return c;
  }
}
std::string ToUpper(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <std::size_t N>
struct Literal {
  std::array<char, N> bytes{};
  std::size_t size = 0;
  constexpr operator std::string_view() const { return {bytes.data(), size}; }
  constexpr std::string_view view() const { return {bytes.data(), size}; }
  std::string str() const { return std::string(view()); }
};

template <Utf8Literal S>
consteval auto Convert() {
  Literal<sizeof(S.text)> out;
  std::string_view in(S.text, sizeof(S.text) - 1);
  std::size_t pos = 0;
  while (pos < in.size()) {
    auto c = DecodeUtf8(in, pos);
    if (!c) throw "invalid UTF-8 in a CP437 literal";
    auto code = FromUnicode(*c);
    if (!code) throw "character not in code page 437";
    out.bytes[out.size++] = static_cast<char>(*code);
  }
  return out;
}

}  // namespace pc::cp437

namespace pc::literals {
// "Überprüfe"_cp437: the CP437 bytes of a UTF-8 literal, checked at compile time.
template <pc::cp437::Utf8Literal S>
consteval auto operator""_cp437() {
  return pc::cp437::Convert<S>();
}
}  // namespace pc::literals

/*
 * Converts between Alt key words, whose low byte is zero, and the letter or digit on the key,
 * using one table indexed by scan code for the letters.
 */
#include "framework/event.h"

#include <string_view>

#include "pc/machine/cp437.h"

namespace fw {

namespace {
// Letters by scan code of the keyboard rows, from 10h (Q) on.
constexpr char kRowChars[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
// The length is given because the zeros inside would otherwise end the view early.
constexpr std::string_view kRowLetters(kRowChars, sizeof kRowChars - 1);
}  // namespace

char GetAltChar(uint16_t keyCode) {
  if ((keyCode & 0xFF) != 0) return 0;
  int scan = keyCode >> 8;
  if (scan >= 0x10 && scan < 0x10 + static_cast<int>(kRowLetters.size()))
    return kRowLetters[static_cast<std::size_t>(scan - 0x10)];
  if (scan >= 0x78 && scan <= 0x80) return static_cast<char>('1' + scan - 0x78);
  if (scan == 0x81) return '0';
  return 0;
}

uint16_t GetAltCode(char c) {
  c = UpCase(c);
  // Zero fills the table's gaps, so it would match one below.
  if (c == 0) return 0;
  for (std::size_t i = 0; i < kRowLetters.size(); ++i)
    if (kRowLetters[i] == c) return static_cast<uint16_t>((0x10 + i) << 8);
  if (c >= '1' && c <= '9') return static_cast<uint16_t>((0x78 + c - '1') << 8);
  if (c == '0') return 0x8100;
  return 0;
}

char UpCase(char c) { return static_cast<char>(pc::cp437::ToUpper(static_cast<uint8_t>(c))); }

}  // namespace fw

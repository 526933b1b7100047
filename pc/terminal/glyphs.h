// How each code page 437 character is written to the terminal: in UTF-8;
// in a byte charset where it has the character; the box and block
// characters otherwise through the terminal's line-drawing set, as curses
// does; and an ASCII stand-in for the rest.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/terminal/charset.h"

namespace pc::terminal {

struct Glyph {
  std::array<char, 4> bytes{};
  uint8_t size = 0;
  bool line_drawing = false;  // bytes are of the line-drawing set
  std::string_view text() const { return {bytes.data(), size}; }
};

class GlyphTable {
 public:
  // `acsc` is terminfo's list of pairs: a VT100 line-drawing character and
  // what the terminal takes for it; empty when it has no line drawing.
  GlyphTable(const Charset& charset, std::string_view acsc);
  const Glyph& operator[](uint8_t code) const { return glyphs_[code]; }

 private:
  std::array<Glyph, 256> glyphs_;
};

// The VT100 line-drawing character closest to a CP437 code (double lines
// as single ones, the three shades as the checkerboard), 0 when none.
char LineDrawingFor(uint8_t code);
// What a VT100 line-drawing character looks like.
char32_t LineDrawingShape(char vt100);
// The ASCII character that stands in for a CP437 code.
char AsciiStandIn(uint8_t code);

}  // namespace pc::terminal

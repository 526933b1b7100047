#include "pc/terminal/glyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace pc::terminal {
namespace {

// xterm's terminfo line-drawing pairs.
constexpr std::string_view kXtermAcsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

TEST(Glyphs, EachCodeIsWrittenInTheCharsetThenLineDrawingThenAscii) {
  struct Case {
    const char* codeset;
    std::string_view acsc;
    uint8_t code;
    std::string_view bytes;
    bool line_drawing;
  };
  const Case cases[] = {
      {"UTF-8", kXtermAcsc, 0x84, "\xc3\xa4", false},
      {"UTF-8", kXtermAcsc, 0xC9, "\xe2\x95\x94", false},
      {"UTF-8", kXtermAcsc, 0x01, "\xe2\x98\xba", false},
      // Latin-1 has ä, § and ±; the boxes come from the line-drawing set,
      // double lines as single ones; the rest stands in as ASCII.
      {"ISO-8859-1", kXtermAcsc, 0x84, "\xe4", false},
      {"ISO-8859-1", kXtermAcsc, 0x15, "\xa7", false},
      {"ISO-8859-1", kXtermAcsc, 0xF1, "\xb1", false},
      {"ISO-8859-1", kXtermAcsc, 0xC4, "q", true},
      {"ISO-8859-1", kXtermAcsc, 0xC9, "l", true},
      {"ISO-8859-1", kXtermAcsc, 0xBA, "x", true},
      {"ISO-8859-1", kXtermAcsc, 0xB0, "a", true},
      {"ISO-8859-1", kXtermAcsc, 0xDB, "#", false},
      {"ISO-8859-1", kXtermAcsc, 0xDC, "_", false},
      {"ISO-8859-1", kXtermAcsc, 0xE3, "{", true},
      {"ISO-8859-1", kXtermAcsc, 0x01, "@", false},
      {"ISO-8859-1", "", 0xC9, "+", false},
      // KOI8-R has the box characters itself.
      {"KOI8-R", kXtermAcsc, 0xC9, "\xa5", false},
      // ASCII: everything beyond it stands in.
      {"ANSI_X3.4-1968", "", 0x84, "a", false},
      {"ANSI_X3.4-1968", "", 0xE1, "s", false},
      {"ANSI_X3.4-1968", "", 0xCD, "=", false},
      {"ANSI_X3.4-1968", "", 0x00, " ", false},
      {"ANSI_X3.4-1968", "", 'A', "A", false},
  };
  for (const Case& c : cases) {
    GlyphTable table(Charset::Named(c.codeset), c.acsc);
    EXPECT_EQ(table[c.code].text(), c.bytes) << c.codeset << " " << int(c.code);
    EXPECT_EQ(table[c.code].line_drawing, c.line_drawing) << c.codeset << " " << int(c.code);
  }
}

TEST(Glyphs, EveryCodeHasAPrintableStandIn) {
  for (int c = 0; c < 256; ++c) {
    char a = AsciiStandIn(static_cast<uint8_t>(c));
    EXPECT_GE(a, 0x20) << c;
    EXPECT_LT(a, 0x7F) << c;
  }
}

}  // namespace
}  // namespace pc::terminal

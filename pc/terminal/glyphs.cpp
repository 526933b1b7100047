#include "pc/terminal/glyphs.h"

#include <cstring>
#include <string>

#include "pc/machine/cp437.h"

namespace pc::terminal {

namespace {

// ASCII stand-ins for 00h-1Fh, and for 80h-FFh.
constexpr std::string_view kLowStandIns = " @@******oooodd*><|!PS-|^v><L-^v";
constexpr std::string_view kHighStandIns =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_[]\""
    "asGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";

// The VT100 line-drawing set: character and shape.
struct LineDrawing {
  char vt100;
  char32_t shape;
};
constexpr std::array<LineDrawing, 21> kLineDrawing = {{
    {'q', U'─'}, {'x', U'│'}, {'l', U'┌'}, {'k', U'┐'}, {'m', U'└'}, {'j', U'┘'}, {'t', U'├'},
    {'u', U'┤'}, {'v', U'┴'}, {'w', U'┬'}, {'n', U'┼'}, {'a', U'▒'}, {'0', U'█'}, {'f', U'°'},
    {'g', U'±'}, {'~', U'·'}, {'y', U'≤'}, {'z', U'≥'}, {'{', U'π'}, {'}', U'£'}, {'`', U'◆'},
}};

// CP437 characters drawn with the one of the set that looks most like them.
struct Similar {
  char32_t shape;
  std::u32string_view like;
};
constexpr std::array<Similar, 13> kSimilar = {{
    {U'─', U"═"},
    {U'│', U"║"},
    {U'┌', U"╔╒╓"},
    {U'┐', U"╗╕╖"},
    {U'└', U"╚╘╙"},
    {U'┘', U"╝╛╜"},
    {U'├', U"╠╞╟"},
    {U'┤', U"╣╡╢"},
    {U'┴', U"╩╧╨"},
    {U'┬', U"╦╤╥"},
    {U'┼', U"╬╪╫"},
    {U'▒', U"░▓"},
    {U'·', U"∙"},
}};

// The caller keeps `s` within the 4 bytes a Glyph holds, the most UTF-8 needs.
Glyph Bytes(std::string_view s, bool line_drawing = false) {
  Glyph g;
  g.size = static_cast<uint8_t>(s.size());
  std::memcpy(g.bytes.data(), s.data(), s.size());
  g.line_drawing = line_drawing;
  return g;
}

// The terminal's character for a VT100 one, from terminfo's acsc pairs.
char FromAcsc(std::string_view acsc, char vt100) {
  // An odd character at the end has no partner and is skipped; an empty list gives 0.
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
    if (acsc[i] == vt100) return acsc[i + 1];
  return 0;
}

}  // namespace

char LineDrawingFor(uint8_t code) {
  char32_t u = cp437::kUnicode[code];
  // Double lines become single first: C9h is ╔, replaced by ┌, which the next loop finds as 'l'.
  for (const Similar& s : kSimilar)
    if (s.like.find(u) != std::u32string_view::npos) u = s.shape;
  for (const LineDrawing& l : kLineDrawing)
    if (l.shape == u) return l.vt100;
  return 0;
}

char32_t LineDrawingShape(char vt100) {
  for (const LineDrawing& l : kLineDrawing)
    if (l.vt100 == vt100) return l.shape;
  return 0;
}

char AsciiStandIn(uint8_t code) {
  if (code < 0x20) return kLowStandIns[code];
  if (code == 0x7F) return '^';
  if (code >= 0x80) return kHighStandIns[code - 0x80];
  return static_cast<char>(code);
}

GlyphTable::GlyphTable(const Charset& charset, std::string_view acsc) {
  for (int c = 0; c < 256; ++c) {
    auto code = static_cast<uint8_t>(c);
    char32_t u = cp437::kUnicode[code];
    Glyph& g = glyphs_[code];
    if (charset.utf8()) {
      std::string s;
      cp437::AppendUtf8(s, u);
      g = Bytes(s);
      continue;
    }
    // A code below 20h must not go out as a byte below 20h: the terminal would obey it as a
    // control character.
    if (auto byte = charset.Encode(u); byte && (code >= 0x20 || *byte >= 0x20)) {
      char b = static_cast<char>(*byte);
      g = Bytes(std::string_view(&b, 1));
      continue;
    }
    char vt100 = LineDrawingFor(code);
    // 0 from either step, no VT100 shape or no pair in acsc, leads on to ASCII.
    if (char own = vt100 ? FromAcsc(acsc, vt100) : 0) {
      g = Bytes(std::string_view(&own, 1), true);
      continue;
    }
    char ascii = AsciiStandIn(code);
    g = Bytes(std::string_view(&ascii, 1));
  }
}

}  // namespace pc::terminal

// A real terminal emulator as the oracle: what the front end sends is
// played into libvterm, and every cell it then shows is compared with video
// memory, in UTF-8, in Latin-1 and in ASCII (the C locale), in each colour
// depth, over frames that change the screen.
#include <gtest/gtest.h>
#include <vterm.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "pc/machine/cp437.h"
#include "pc/terminal/colours.h"
#include "pc/terminal/screen_diff.h"
#include "pc/terminal/tests/help_page.h"

namespace pc::terminal {
namespace {

// libvterm decodes UTF-8 or 7 bits; a Latin-1 terminal takes A0h-FFh as
// its characters and 80h-9Fh as C1 controls.
std::string AsTheTerminalReadsIt(std::string_view bytes, const Charset& charset) {
  if (charset.utf8()) return std::string(bytes);
  std::string utf8;
  for (char c : bytes) {
    auto b = static_cast<uint8_t>(c);
    EXPECT_FALSE(b >= 0x80 && b < 0xA0) << "a C1 control in " << charset.name();
    if (b < 0x80) {
      utf8 += c;
    } else {
      EXPECT_NE(charset.Decode(b), 0u) << "no character of " << charset.name();
      cp437::AppendUtf8(utf8, charset.Decode(b));
    }
  }
  return utf8;
}

class Vterm {
 public:
  Vterm() : vt_(vterm_new(25, 80)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~Vterm() { vterm_free(vt_); }
  void Write(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
  VTermScreenCell Cell(int x, int y) {
    VTermScreenCell c;
    vterm_screen_get_cell(screen_, VTermPos{y, x}, &c);
    return c;
  }
  Rgb ToRgb(VTermColor c) {
    vterm_screen_convert_color_to_rgb(screen_, &c);
    return {c.rgb.red, c.rgb.green, c.rgb.blue};
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
};

int Apart(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// What a cell of CP437 code `c` is to look like in `charset`: the character
// itself where the charset has it, else its line-drawing look, else ASCII.
char32_t Looks(uint8_t c, const Charset& charset, std::string_view acsc) {
  char32_t u = cp437::kUnicode[c];
  if (charset.utf8() || charset.Encode(u)) return u;
  char vt100 = LineDrawingFor(c);
  if (vt100 && acsc.find(vt100) != std::string_view::npos) return LineDrawingShape(vt100);
  return static_cast<char32_t>(AsciiStandIn(c));
}

// libvterm draws the line-drawing set's ≤ and ≥ slanted.
char32_t Plain(uint32_t shown) {
  if (shown == U'⩽') return U'≤';
  if (shown == U'⩾') return U'≥';
  return static_cast<char32_t>(shown);
}

struct Setting {
  const char* codeset;
  ColourDepth depth;
};
void PrintTo(const Setting& s, std::ostream* out) {
  *out << s.codeset << " depth " << static_cast<int>(s.depth);
}

class TerminalOracle : public ::testing::TestWithParam<Setting> {
 protected:
  TerminalOracle() {
    TerminalEnvironment env;
    env.term = "xterm-256color";
    env.charset = Charset::Named(GetParam().codeset);
    caps_ = Capabilities::Of(env);
    caps_.colours = GetParam().depth;
    glyphs_ = std::make_unique<GlyphTable>(caps_.charset, caps_.acsc);
    std::memset(static_cast<void*>(shown_.get()), 0, sizeof(TerminalState));
    image_.glyphs = glyphs_.get();
    image_.colours = caps_.colours;
    image_.line_drawing_on = caps_.line_drawing_on;
    image_.line_drawing_off = caps_.line_drawing_off;
    image_.cursor_visible = false;
    vterm_.Write(AsTheTerminalReadsIt(caps_.EnterSequence(), caps_.charset));
  }

  void DrawAndCompare() {
    image_.cells = video_;
    std::string out;
    Draw(image_, *shown_, out);
    vterm_.Write(AsTheTerminalReadsIt(out, caps_.charset));
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 80; ++x) ExpectCell(x, y);
  }

  void ExpectCell(int x, int y) {
    std::size_t at = static_cast<std::size_t>((y * kColumns + x) * 2);
    uint8_t ch = video_[at], attr = video_[at + 1];
    VTermScreenCell cell = vterm_.Cell(x, y);
    std::string where = std::to_string(x) + "," + std::to_string(y) + " code " +
                        std::to_string(ch) + " attr " + std::to_string(attr);
    // A blank may be a cell the terminal erased: only its background counts.
    bool blank = ch == ' ';
    uint32_t shows = blank && cell.chars[0] == 0 ? U' ' : Plain(cell.chars[0]);
    EXPECT_EQ(shows, static_cast<uint32_t>(Looks(ch, caps_.charset, caps_.acsc))) << where;
    EXPECT_FALSE(cell.attrs.blink) << where;
    CellColours want = ColoursOf(attr, image_.blink);
    if (image_.blink && (attr & 0x80) && !image_.blink_shown) want.foreground = want.background;
    // Without colours there is only bold and reverse (below).
    if (caps_.colours == ColourDepth::kMono) return;
    std::vector<std::pair<VTermColor, int>> colours = {{cell.bg, want.background}};
    if (!blank) colours.push_back({cell.fg, want.foreground});
    for (auto [got, pc] : colours) {
      Rgb vga = kVgaColours[static_cast<std::size_t>(pc)];
      if (caps_.colours == ColourDepth::kAnsi) {
        static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&got)) << where;
        EXPECT_EQ(got.indexed.idx, ansi[pc & 7] + (pc & 8)) << where;
      } else if (caps_.colours == ColourDepth::k256) {
        ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&got)) << where;
        EXPECT_GE(got.indexed.idx, 16) << "the theme's colours are not VGA's: " << where;
        // (libvterm's own greys differ from xterm's, which most share.)
        EXPECT_LE(Apart(PaletteColour(got.indexed.idx), vga), 45) << where;
      } else {
        EXPECT_EQ(vterm_.ToRgb(got), vga) << where;
      }
    }
  }

  void Set(int i, uint8_t ch, uint8_t attr) {
    video_[static_cast<std::size_t>(i * 2)] = ch;
    video_[static_cast<std::size_t>(i * 2 + 1)] = attr;
  }

  Capabilities caps_;
  std::unique_ptr<GlyphTable> glyphs_;
  std::vector<uint8_t> video_ = std::vector<uint8_t>(kMaxRows * kColumns * 2);
  std::unique_ptr<TerminalState> shown_ = std::make_unique<TerminalState>();
  ScreenImage image_;
  Vterm vterm_;
};

TEST_P(TerminalOracle, EveryCellOfEveryFrameIsVideoMemory) {
  // Every character with every attribute, then HELPVIEW's page, then
  // scattered changes, in both blink phases and with blink off.
  for (int i = 0; i < 2000; ++i)
    Set(i, static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7 + i / 256));
  image_.rows = 25;
  DrawAndCompare();
  testing::HelpPage(video_, 3);
  DrawAndCompare();
  std::mt19937 random(18);
  for (int frame = 0; frame < 6; ++frame) {
    for (int n = 0; n < 60; ++n)
      Set(static_cast<int>(random() % 2000), static_cast<uint8_t>(random()),
          static_cast<uint8_t>(random()));
    image_.blink_shown = frame % 2 == 0;
    image_.blink = frame < 4;
    DrawAndCompare();
  }
}

TEST_P(TerminalOracle, BoxesUmlautsAndShadesLookAsNearAsTheCharsetAllows) {
  const uint8_t codes[] = {0xC9, 0xCD, 0xBB, 0xBA, 0xC4, 0xB3, 0xDA, 0xB0, 0xB1, 0xDB, 0x84, 0xE1};
  for (int i = 0; i < 12; ++i) Set(i, codes[i], 0x1F);
  DrawAndCompare();
  std::u32string row;
  for (int x = 0; x < 12; ++x) row += static_cast<char32_t>(vterm_.Cell(x, 0).chars[0]);
  std::string codeset = GetParam().codeset;
  // Latin-1 has ä and ß; both it and ASCII draw boxes and shades through
  // xterm's line-drawing set, double lines as single ones.
  const std::u32string looks = codeset == "UTF-8"        ? U"╔═╗║─│┌░▒█äß"
                               : codeset == "ISO-8859-1" ? U"┌─┐│─│┌▒▒#äß"
                                                         : U"┌─┐│─│┌▒▒#as";
  std::string shown;
  for (char32_t u : row) cp437::AppendUtf8(shown, u);
  EXPECT_TRUE(row == looks) << shown;
  if (GetParam().depth == ColourDepth::kMono) {
    // Black on light grey is reverse video, white on blue bold.
    Set(0, 'M', 0x70);
    DrawAndCompare();
    EXPECT_TRUE(vterm_.Cell(0, 0).attrs.reverse);
    EXPECT_FALSE(vterm_.Cell(0, 0).attrs.bold);
    EXPECT_FALSE(vterm_.Cell(1, 0).attrs.reverse);
    EXPECT_TRUE(vterm_.Cell(1, 0).attrs.bold);
  }
}

std::string SettingName(const ::testing::TestParamInfo<Setting>& p) {
  std::string n = p.param.codeset;
  std::erase_if(n, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
  const char* depths[] = {"Mono", "Ansi", "Indexed256", "TrueColour"};
  return n + depths[static_cast<int>(p.param.depth)];
}

INSTANTIATE_TEST_SUITE_P(Locales, TerminalOracle,
                         ::testing::Values(Setting{"UTF-8", ColourDepth::k256},
                                           Setting{"UTF-8", ColourDepth::kAnsi},
                                           Setting{"UTF-8", ColourDepth::kTrueColour},
                                           Setting{"ISO-8859-1", ColourDepth::k256},
                                           Setting{"ISO-8859-1", ColourDepth::kMono},
                                           Setting{"ANSI_X3.4-1968", ColourDepth::kAnsi}),
                         SettingName);

}  // namespace
}  // namespace pc::terminal

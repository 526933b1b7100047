/*
 * Checks the bytes Draw sends by playing them on a small terminal model and comparing the result
 * with video memory. Fixture holds the video bytes, the image settings and the state that Draw
 * keeps between calls; a test changes some of these, calls Draw, passes the output to
 * Terminal::Play and calls ExpectShows. Since Draw sends differences, the outputs must be played
 * in order on the same Terminal, unless a full redraw is expected. Other tests compare the exact
 * bytes or their number, so that a correct but wasteful drawing fails too.
 */
#include "pc/terminal/screen_diff.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "pc/machine/cp437.h"
#include "pc/terminal/tests/help_page.h"

namespace pc::terminal {
namespace {

// Just enough of a terminal to play back what Draw sends: cursor moves,
// erase and line insert/delete in the current background colour, the
// scrolling region, repeat, SGR colours, UTF-8 text, no autowrap.
class Terminal {
 public:
  // Colours are kept as the SGR numbers themselves; 39 and 49 are the terminal's default
  // foreground and background.
  struct Cell {
    char32_t ch = U' ';
    int fg = 39, bg = 49;
    bool blink = false;
  };

  Terminal(int width, int height)
      : w_(width), h_(height), cells_(static_cast<std::size_t>(width * height)) {}

  // Takes one complete output of Draw: a sequence cut off at the end fails, as nothing is carried
  // over to the next call. An ASSERT in here or in Csi leaves just that function.
  void Play(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
      char c = s[i];
      if (c == '\x1b') {
        ASSERT_LT(i + 1, s.size());
        ASSERT_EQ(s[i + 1], '[') << "only CSI is sent";
        std::size_t j = i + 2;
        while (j < s.size() && !(s[j] >= 0x40 && s[j] <= 0x7E)) ++j;
        ASSERT_LT(j, s.size());
        Csi(s.substr(i + 2, j - i - 2), s[j]);
        i = j + 1;
      } else if (c == '\r') {
        x_ = 0;
        ++i;
      } else if (c == '\n') {
        // On the bottom row a line feed would move the whole picture up, which the model does not
        // imitate, so it counts as an error.
        ASSERT_LT(y_ + 1, h_) << "a line feed would scroll";
        ++y_;
        ++i;
      } else {
        // DecodeUtf8 moves i past the character; this branch has no other step forward.
        auto u = cp437::DecodeUtf8(s, i);
        ASSERT_TRUE(u);
        Print(*u);
      }
    }
  }

  Cell& At(int x, int y) { return cells_[static_cast<std::size_t>(y * w_ + x)]; }
  // How many times a character was written (REP counts each repeat).
  int printed = 0;
  int x() const { return x_; }
  int y() const { return y_; }
  bool cursor_visible = true;

 private:
  // Splits the parameters at the semicolons, then carries out the final letter. "5;10" becomes {5,
  // 10}; an empty string becomes {-1}, where -1 marks a number left out.
  void Csi(std::string_view params, char final) {
    bool priv = !params.empty() && params[0] == '?';
    if (priv) params.remove_prefix(1);
    std::vector<int> p;
    std::size_t i = 0;
    bool any = false;
    int n = 0;
    // Runs one step past the end so that the last number, which no semicolon follows, is stored as
    // well.
    for (; i <= params.size(); ++i) {
      if (i == params.size() || params[i] == ';') {
        p.push_back(any ? n : -1);
        n = 0;
        any = false;
      } else if (params[i] >= '0' && params[i] <= '9') {
        n = n * 10 + (params[i] - '0');
        any = true;
      }
    }
    // A number left out or not sent takes the default, which differs by command: 1 for a move, 0
    // for an erase.
    auto arg = [&](std::size_t k, int def) { return k < p.size() && p[k] >= 0 ? p[k] : def; };
    if (priv) {
      if (arg(0, 0) == 25) cursor_visible = final == 'h';
      return;
    }
    switch (final) {
      case 'H':
        // Positions are sent counting from 1 and kept counting from 0.
        y_ = arg(0, 1) - 1;
        x_ = arg(1, 1) - 1;
        break;
      case 'G':
        x_ = arg(0, 1) - 1;
        break;
      case 'C':
        x_ += arg(0, 1);
        break;
      case 'D':
        x_ -= arg(0, 1);
        break;
      case 'J':
        // With 2 the erase covers the screen, otherwise it runs from the cursor to the end. The
        // cursor stays where it is.
        for (int at = arg(0, 0) == 2 ? 0 : y_ * w_ + x_; at < w_ * h_; ++at)
          cells_[static_cast<std::size_t>(at)] = Blank();
        break;
      case 'b':
        ASSERT_TRUE(last_) << "repeat before any character";
        for (int k = arg(0, 1); k > 0; --k) Print(last_);
        break;
      case 'r':
        // Setting or resetting the region also sends the cursor to the top left, so Draw must
        // place it again afterwards. Without parameters the region is the full height.
        top_ = arg(0, 1) - 1;
        bottom_ = arg(1, h_) - 1;
        ASSERT_LT(top_, bottom_);
        ASSERT_LT(bottom_, h_);
        x_ = y_ = 0;
        break;
      case 'L':
      case 'M': {
        // A real terminal ignores line insert and delete outside the region; here that is a
        // failure, since Draw would be counting on a scroll that does not happen.
        ASSERT_GE(y_, top_);
        ASSERT_LE(y_, bottom_);
        // No more lines can move than lie between the cursor and the region's bottom: on row 18 of
        // a region ending at row 20, at most 3.
        int lines = std::min(arg(0, 1), bottom_ + 1 - y_);
        for (int k = 0; k < lines; ++k) {
          if (final == 'M') {
            for (int y = y_; y < bottom_; ++y)
              for (int x = 0; x < w_; ++x) At(x, y) = At(x, y + 1);
            for (int x = 0; x < w_; ++x) At(x, bottom_) = Blank();
          } else {
            // Copies from the bottom up; going down would overwrite a row before it had been
            // moved.
            for (int y = bottom_; y > y_; --y)
              for (int x = 0; x < w_; ++x) At(x, y) = At(x, y - 1);
            for (int x = 0; x < w_; ++x) At(x, y_) = Blank();
          }
        }
        x_ = 0;
        break;
      }
      case 'K':
        for (int x = x_; x < w_; ++x) At(x, y_) = Blank();
        break;
      case 'q':
        break;  // cursor shape
      case 'm':
        for (std::size_t k = 0; k < p.size(); ++k) {
          // An SGR number left out means 0, the reset.
          int v = p[k] < 0 ? 0 : p[k];
          bool fg = (v >= 30 && v <= 37) || (v >= 90 && v <= 97);
          bool bg = (v >= 40 && v <= 47) || (v >= 100 && v <= 107);
          if (v == 0) {
            fg_ = 39;
            bg_ = 49;
            blink_ = false;
          } else if (v == 5 || v == 25) {
            blink_ = v == 5;
          } else if (fg) {
            fg_ = v;
          } else if (bg) {
            bg_ = v;
          } else if (v == 7) {
            std::swap(fg_, bg_);
          } else {
            // A number not handled above is a failure, so Draw cannot start using a new attribute
            // unnoticed.
            ADD_FAILURE() << "SGR " << v;
          }
        }
        break;
      default:
        ADD_FAILURE() << "CSI " << final;
    }
    // Checked after each command that reaches the end of the switch: a move past the edge is
    // reported here and not clamped as a terminal would do.
    ASSERT_GE(x_, 0);
    ASSERT_LT(x_, w_);
    ASSERT_GE(y_, 0);
    ASSERT_LT(y_, h_);
  }

  // Erased cells take the current background, so Draw must set the colour before it erases or
  // scrolls.
  Cell Blank() const { return Cell{U' ', 39, bg_, false}; }

  void Print(char32_t u) {
    At(x_, y_) = {u, fg_, bg_, blink_};
    last_ = u;
    ++printed;
    // In the last column the cursor stays put, so the next character would overwrite this one
    // instead of starting a new row.
    if (x_ + 1 < w_) ++x_;
  }

  int w_, h_;
  std::vector<Cell> cells_;
  int x_ = 0, y_ = 0;
  // Uses h_, which is declared earlier and therefore already initialized.
  int top_ = 0, bottom_ = h_ - 1;
  char32_t last_ = 0;
  int fg_ = 39, bg_ = 49;
  bool blink_ = false;
};

// The SGR a PC attribute is to be shown with.
Terminal::Cell Expected(uint8_t ch, uint8_t attr, bool blink) {
  // The PC has blue in bit 0 and red in bit 2, ANSI the other way round, so 1 and 4 change places,
  // as do 3 and 6. Attribute 0x1E gives foreground 90 + 3 = 93 and background 40 + 4 = 44.
  static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  Terminal::Cell c;
  c.ch = cp437::kUnicode[ch];
  c.fg = ((attr & 8) ? 90 : 30) + ansi[attr & 7];
  // Bit 7 is a bright background when blinking is off: 0x9F gives 104 then, and 44 when blinking
  // is on.
  c.bg = ((!blink && (attr & 0x80)) ? 100 : 40) + ansi[(attr >> 4) & 7];
  // Blinking is drawn, not asked of the terminal (many ignore SGR 5).
  c.blink = false;
  return c;
}

// One machine screen with its settings. `shown` is what Draw believes the terminal displays;
// zeroed, it makes the first Draw a full one.
struct Fixture {
  std::vector<uint8_t> video = std::vector<uint8_t>(kMaxRows * kColumns * 2);
  std::unique_ptr<TerminalState> shown = std::make_unique<TerminalState>();
  ScreenImage image;

  Fixture() {
    std::memset(static_cast<void*>(shown.get()), 0, sizeof(TerminalState));
    for (std::size_t i = 0; i < video.size(); i += 2) {
      video[i] = ' ';
      video[i + 1] = 0x07;
    }
    image.cells = video;
  }
  void Set(int x, int y, uint8_t ch, uint8_t attr) {
    video[static_cast<std::size_t>((y * kColumns + x) * 2)] = ch;
    video[static_cast<std::size_t>((y * kColumns + x) * 2 + 1)] = attr;
  }
  void Write(int x, int y, std::string_view cp437, uint8_t attr) {
    for (char c : cp437) Set(x++, y, static_cast<uint8_t>(c), attr);
  }
  std::string Draw() {
    // Video memory is sized for kMaxRows, so the image gets just the rows in use, and a test may
    // change image.rows before drawing.
    image.cells =
        std::span<const uint8_t>(video).first(static_cast<std::size_t>(image.rows * kColumns * 2));
    std::string out;
    terminal::Draw(image, *shown, out);
    return out;
  }
  void HelpPage(int page) { testing::HelpPage(video, page); }
};

// Compares the top left part, rows by cols, with video memory. The pointer's cell is expected with
// PointerAttr applied, because the pointer is drawn but not stored in video memory.
void ExpectShows(Terminal& t, Fixture& f, int rows, int cols) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      std::size_t at = static_cast<std::size_t>((y * kColumns + x) * 2);
      uint8_t attr = f.video[at + 1];
      if (x == f.image.pointer_x && y == f.image.pointer_y) attr = PointerAttr(attr);
      Terminal::Cell want = Expected(f.video[at], attr, f.image.blink);
      Terminal::Cell got = t.At(x, y);
      ASSERT_EQ(static_cast<uint32_t>(got.ch), static_cast<uint32_t>(want.ch)) << x << "," << y;
      ASSERT_EQ(got.bg, want.bg) << x << "," << y;
      // The foreground of a blank is invisible, and Draw may leave it different to save a colour
      // change.
      if (want.ch == U' ') continue;  // a blank shows only its background
      ASSERT_EQ(got.fg, want.fg) << x << "," << y;
      ASSERT_EQ(got.bg, want.bg) << x << "," << y;
      ASSERT_EQ(got.blink, want.blink) << x << "," << y;
    }
}

TEST(ScreenDiff, PlayedBackTheTerminalShowsTheScreenAfterEveryChange) {
  Fixture f;
  Terminal t(80, 25);
  // The first 256 cells pair each character code with the same number as attribute, so the full
  // ranges of both are drawn once.
  for (int c = 0; c < 256; ++c)
    f.Set(c % 80, c / 80, static_cast<uint8_t>(c), static_cast<uint8_t>(c));
  t.Play(f.Draw());
  ExpectShows(t, f, 25, 80);
  // The fixed seed gives the same changes on each run, so a failing round can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    int changes = static_cast<int>(rng() % 12);
    for (int i = 0; i < changes; ++i) {
      int x = static_cast<int>(rng() % 80), y = static_cast<int>(rng() % 25);
      int run = static_cast<int>(rng() % 6) + 1;
      for (int k = 0; k < run && x + k < 80; ++k)
        f.Set(x + k, y, static_cast<uint8_t>(rng()),
              rng() % 3 ? 0x1F : static_cast<uint8_t>(rng()));
    }
    f.image.cursor_x = static_cast<int>(rng() % 80);
    f.image.cursor_y = static_cast<int>(rng() % 25);
    f.image.cursor_visible = rng() % 2;
    // Switching blink changes what bit 7 means, so cells whose bytes did not change may still need
    // drawing.
    if (round % 50 == 49) f.image.blink = !f.image.blink;
    // Every third round has no pointer, so its appearing and vanishing are covered as well as its
    // moves.
    f.image.pointer_x = round % 3 ? static_cast<int>(rng() % 80) : -1;
    f.image.pointer_y = static_cast<int>(rng() % 25);
    t.Play(f.Draw());
    ExpectShows(t, f, 25, 80);
    EXPECT_EQ(t.cursor_visible, f.image.cursor_visible);
    // A hidden cursor may be left anywhere, so its position is compared only while it shows.
    if (f.image.cursor_visible) {
      EXPECT_EQ(t.x(), f.image.cursor_x);
      EXPECT_EQ(t.y(), f.image.cursor_y);
    }
  }
}

// A window over a desktop pattern: frame at columns 4 and 60, rows 2 and
// 20, numbered text lines from `first` inside, a status line below.
void WindowOfLines(Fixture& f, int first) {
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) f.Set(x, y, 0xB0, 0x71);
  f.Write(0, 24,
          " Alt-X Ende   F3 \x99"
          "ffnen",
          0x70);
  for (int y = 2; y <= 20; ++y)
    for (int x = 4; x <= 60; ++x) f.Set(x, y, y == 2 || y == 20 ? 0xCD : ' ', 0x1F);
  // Seventeen text rows, 3 to 19, between the frame lines.
  for (int y = 3; y < 20; ++y) {
    f.Set(4, y, 0xBA, 0x1F);
    f.Set(60, y, 0xBA, 0x1F);
    static const char* const kWords[] = {"Fenster", "Datei", "Taste",   "Bild",
                                         "Suche",   "Hilfe", "Drucker", "Rahmen"};
    int n = first + y - 3;
    std::string line = std::to_string(n);
    uint32_t pick = static_cast<uint32_t>(n) * 2654435761u;
    for (int w = 0; w < 5; ++w, pick >>= 3) line += std::string(" ") + kWords[pick % 8];
    f.Write(6, y, line, 0x1E);
  }
}

struct ScrollCase {
  const char* what;
  int first_before, first_after;  // the window's first line before and after
  const char* sequence;           // the line insert or delete expected; "" none
};

TEST(ScreenDiff, MovedLinesAreScrolledOnTheTerminalAndOnlyTheNewOnesDrawn) {
  const ScrollCase cases[] = {
      {"one line down the file", 1, 2, "H\x1b[M\x1b[r"},
      {"three lines down", 1, 4, "H\x1b[3M\x1b[r"},
      {"one line back", 5, 4, "H\x1b[L\x1b[r"},
      {"a page: nothing to keep", 1, 18, ""},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.image.cursor_visible = false;
    Terminal t(80, 25);
    WindowOfLines(f, c.first_before);
    t.Play(f.Draw());
    // The first drawing must not count towards the limit below.
    t.printed = 0;
    WindowOfLines(f, c.first_after);
    std::string out = f.Draw();
    t.Play(out);
    ExpectShows(t, f, 25, 80);
    // The limit is one full row for each new line plus one row to spare: three lines down allow 80
    // * 4 = 320 characters.
    if (*c.sequence) {
      EXPECT_NE(out.find(c.sequence), std::string::npos) << out;
      // The kept lines are not sent again.
      EXPECT_LE(t.printed, 80 * (std::abs(c.first_after - c.first_before) + 1)) << out;
    } else {
      // The reset of the region would be there if a region had been set.
      EXPECT_EQ(out.find("\x1b[r"), std::string::npos) << out;
    }
  }
}

TEST(ScreenDiff, AWholeScreenScrollNeedsNoRegion) {
  Fixture f;
  f.image.cursor_visible = false;
  for (int y = 0; y < 25; ++y) f.Write(0, y, "Zeile " + std::to_string(y + 1), 0x07);
  f.Draw();
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) f.Set(x, y, ' ', 0x07);
    f.Write(0, y, "Zeile " + std::to_string(y + 2), 0x07);
  }
  // Deleting the first row of the full screen pulls the others up, so no region is set. Row 25 is
  // then blank and gets the new text; the colour is still in effect and is not sent again.
  EXPECT_EQ(f.Draw(), "\x1b[H\x1b[M\x1b[25HZeile 26");
}

TEST(ScreenDiff, ScrolledScreensPlayBackRight) {
  std::mt19937 rng(11);
  Fixture f;
  Terminal t(80, 25);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x)
      f.Set(x, y, static_cast<uint8_t>('a' + rng() % 26), static_cast<uint8_t>(rng() % 3 + 0x1E));
  t.Play(f.Draw());
  for (int round = 0; round < 200; ++round) {
    // The range has at least two rows and stays on the screen: top is 0 to 23, bottom is top + 1
    // to 24.
    int top = static_cast<int>(rng() % 24), bottom = top + 1 + static_cast<int>(rng() % (24 - top));
    // At most bottom - top, so one row or more survives the move and there is something to scroll.
    int by = 1 + static_cast<int>(rng() % (bottom - top));
    bool up = rng() % 2;
    // Rows are read from a copy, since source and target overlap.
    std::vector<uint8_t> before = f.video;
    for (int y = top; y <= bottom; ++y) {
      // Rows whose source lies outside the range are new: attribute 0x1F at the odd bytes, mostly
      // blanks with some z at the even ones.
      int from = up ? y + by : y - by;
      for (int x = 0; x < 160; ++x)
        f.video[static_cast<std::size_t>(y * 160 + x)] =
            from >= top && from <= bottom ? before[static_cast<std::size_t>(from * 160 + x)]
            : x % 2                       ? uint8_t{0x1F}
                                          : static_cast<uint8_t>(rng() % 3 ? ' ' : 'z');
    }
    // Up to four stray cells, so a scroll must also work when the moved rows do not match exactly.
    for (int i = static_cast<int>(rng() % 5); i > 0; --i)
      f.Set(static_cast<int>(rng() % 80), static_cast<int>(rng() % 25), '#', 0x4F);
    f.image.pointer_x = round % 4 ? static_cast<int>(rng() % 80) : -1;
    f.image.pointer_y = static_cast<int>(rng() % 25);
    t.Play(f.Draw());
    ExpectShows(t, f, 25, 80);
  }
}

TEST(ScreenDiff, RunsOfOneCharacterAreRepeatedWhereTheTerminalCan) {
  struct Case {
    bool repeat, ascii_only;
    uint8_t ch;
    bool repeated;
  };
  const Case cases[] = {
      {true, false, 0xCD, true},
      {false, false, 0xCD, false},
      // tmux repeats ASCII characters only.
      {true, true, 0xCD, false},
      {true, true, '-', true},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.image.repeat = c.repeat;
    f.image.repeat_ascii_only = c.ascii_only;
    f.image.cursor_visible = false;
    for (int x = 0; x < 80; ++x) f.Set(x, 3, c.ch, 0x1F);
    Terminal t(80, 25);
    std::string out = f.Draw();
    t.Play(out);
    ExpectShows(t, f, 25, 80);
    // The character is written once and repeated 79 times, which fills the 80 columns.
    EXPECT_EQ(out.find("\x1b[79b") != std::string::npos, c.repeated) << out;
    // No b is on this screen, so one in the output can only be the end of a repeat.
    EXPECT_EQ(out.find('b') != std::string::npos, c.repeated) << out;
  }
}

TEST(ScreenDiff, TheFirstScreenClearsToItsCommonestColourAndDrawsTheRest) {
  Fixture f;
  f.image.cursor_visible = false;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) f.Set(x, y, ' ', 0x1E);
  f.Write(10, 5, "Hallo", 0x1E);
  std::string out = f.Draw();
  // 0x1E gives 93;44, and the clear paints the background in it, so the 1995 blanks are not sent.
  // Column 10, row 5 becomes 6;11 because the terminal counts from 1.
  EXPECT_EQ(out, "\x1b[0;93;44m\x1b[H\x1b[2J\x1b[6;11HHallo\x1b[?25l");
  // Beyond the machine's screen the terminal keeps its own colours.
  Fixture g;
  // On a terminal larger than the screen, clearing in the common colour would also paint the area
  // outside it.
  g.image.width = 100;
  g.image.height = 30;
  g.image.cursor_visible = false;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) g.Set(x, y, ' ', 0x1E);
  Terminal t(100, 30);
  t.Play(g.Draw());
  ExpectShows(t, g, 25, 80);
  EXPECT_EQ(t.At(80, 3).bg, 49);
  EXPECT_EQ(t.At(5, 27).bg, 49);
}

TEST(ScreenDiff, AnUnchangedScreenSendsNothing) {
  Fixture f;
  f.HelpPage(1);
  EXPECT_FALSE(f.Draw().empty());
  EXPECT_EQ(f.Draw(), "");
}

TEST(ScreenDiff, OneChangedCellCostsAtMostTwentyBytes) {
  const uint8_t attrs[] = {0x1F, 0x4E, 0x70, 0x07};
  for (uint8_t attr : attrs) {
    Fixture f;
    // Without a cursor to put back, the count holds just the move, the colour and the glyph.
    f.image.cursor_visible = false;
    f.HelpPage(1);
    f.Draw();
    f.Set(79, 24, 0xC5, attr);  // a box glyph, three bytes of UTF-8
    std::string out = f.Draw();
    // A full move, ESC [25;80H, takes 8 bytes and the glyph 3, which leaves 9 for changing the
    // colour.
    EXPECT_LE(out.size(), 20u) << std::hex << int(attr);
    EXPECT_NE(out.find("\xE2\x94\xBC"), std::string::npos);
  }
}

TEST(ScreenDiff, AFullRedrawStaysWithinSixteenKilobytes) {
  Fixture f;
  f.HelpPage(1);
  EXPECT_LE(f.Draw().size(), 16u * 1024);
  Fixture g;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) g.Set(x, y, 0xB1, static_cast<uint8_t>((x + y) % 2 ? 0x1F : 0x1E));
  // The colour changes at each cell. 16384 bytes for 2000 cells is about 8 each: 3 for the glyph
  // and 5 for a foreground change such as ESC [97m. Sending the background as well would not fit.
  EXPECT_LE(g.Draw().size(), 16u * 1024);
}

struct SgrCase {
  uint8_t attr;
  bool blink;
  int fg, bg;
  bool blinking;
};

TEST(ScreenDiff, AttributesBecomeSixteenColourSgr) {
  // 0x9F stands here twice, as bit 7 is dropped with blink on (44) and makes the background bright
  // with it off (104). The last column is false throughout, since SGR 5 is not to be sent.
  const SgrCase cases[] = {
      {0x07, true, 37, 40, false},   {0x1F, true, 97, 44, false}, {0x4E, true, 93, 41, false},
      {0x70, true, 30, 47, false},   {0x9F, true, 97, 44, false}, {0x9F, false, 97, 104, false},
      {0xEC, false, 91, 103, false}, {0x08, true, 90, 40, false},
  };
  for (const SgrCase& c : cases) {
    Fixture f;
    f.image.blink = c.blink;
    f.Set(0, 0, 'x', c.attr);
    Terminal t(80, 25);
    t.Play(f.Draw());
    EXPECT_EQ(t.At(0, 0).fg, c.fg) << std::hex << int(c.attr);
    EXPECT_EQ(t.At(0, 0).bg, c.bg) << std::hex << int(c.attr);
    EXPECT_EQ(t.At(0, 0).blink, c.blinking) << std::hex << int(c.attr);
  }
}

TEST(ScreenDiff, BlinkingCellsShowTheirBackgroundInTheHiddenPhaseAndOnlyTheyAreDrawnAgain) {
  Fixture f;
  f.Write(0, 0, "Achtung", 0x8E);  // yellow on black, blinking
  f.Write(0, 1, "ruhig", 0x0E);
  Terminal t(80, 25);
  EXPECT_TRUE(f.image.blink);
  std::string first = f.Draw();
  t.Play(first);
  EXPECT_EQ(t.At(0, 0).fg, 93);
  f.image.blink_shown = false;
  std::string hidden;
  // The result is true while some cell blinks, which tells the caller to draw again at the next
  // phase.
  EXPECT_TRUE(terminal::Draw(f.image, *f.shown, hidden));
  t.Play(hidden);
  // The hidden letters take their background's black, 30 on 40, and so vanish without being
  // erased.
  for (int x = 0; x < 7; ++x) EXPECT_EQ(t.At(x, 0).fg, 30) << x;
  EXPECT_EQ(t.At(0, 1).fg, 93);
  // Seven letters and a colour change fit in this; drawing the steady second row again would add
  // to it.
  EXPECT_LT(hidden.size(), 20u) << hidden;
  f.image.blink_shown = true;
  std::string shown;
  terminal::Draw(f.image, *f.shown, shown);
  t.Play(shown);
  EXPECT_EQ(t.At(6, 0).fg, 93);
  // Without blinking cells nothing waits for the next phase; with blink
  // off bit 7 is a bright background, drawn once.
  f.Write(0, 0, "Achtung", 0x0E);
  std::string none;
  EXPECT_FALSE(terminal::Draw(f.image, *f.shown, none));
  f.image.blink = false;
  f.Write(0, 0, "Achtung", 0x8E);
  none.clear();
  EXPECT_FALSE(terminal::Draw(f.image, *f.shown, none));
}

TEST(ScreenDiff, CursorShapeAndVisibility) {
  Fixture f;
  f.image.cursor_x = 9;
  f.image.cursor_y = 4;
  std::string out = f.Draw();
  EXPECT_NE(out.find("\x1b[5;10H\x1b[3 q\x1b[?25h"), std::string::npos);
  f.image.cursor_block = true;
  // Just the shape is sent, as position and visibility have not changed.
  EXPECT_EQ(f.Draw(), "\x1b[1 q");
  f.image.cursor_visible = false;
  EXPECT_EQ(f.Draw(), "\x1b[?25l");
  f.image.cursor_visible = true;
  f.image.cursor_x = 10;
  // Writing the blank already in column 9 moves the cursor to column 10 with one byte, where a
  // move sequence takes at least three.
  EXPECT_EQ(f.Draw(), " \x1b[?25h") << "one blank rewritten is shorter than a move";
  f.image.cursor_styles = false;
  f.image.cursor_block = false;
  f.image.cursor_y = 0;
  f.image.cursor_x = 0;
  // The shape changed too, but with cursor_styles off no shape sequence is sent.
  EXPECT_EQ(f.Draw(), "\x1b[H");
  EXPECT_TRUE(BlockCursor(0, 7));
  EXPECT_FALSE(BlockCursor(6, 7));
  // 0x26 is 6 with bit 5 set and gives the same answer as 6.
  EXPECT_FALSE(BlockCursor(0x26, 7));
}

TEST(ScreenDiff, TheMousePointerIsAnInvertedCellThatMoves) {
  Fixture f;
  f.image.cursor_visible = false;
  f.Write(0, 0, "abc", 0x1F);
  f.image.pointer_x = 1;
  f.image.pointer_y = 0;
  f.Draw();
  EXPECT_EQ(f.shown->shown[1].attr, PointerAttr(0x1F));
  // Byte 3 is the attribute of cell 1, as each cell has its character first and then its
  // attribute.
  EXPECT_EQ(f.video[3], 0x1F) << "video memory keeps its attribute";
  f.image.pointer_x = 2;
  std::string out = f.Draw();
  // The cell the pointer left must get its own attribute back in the same drawing.
  EXPECT_EQ(f.shown->shown[1].attr, 0x1F);
  EXPECT_EQ(f.shown->shown[2].attr, PointerAttr(0x1F));
  EXPECT_LE(out.size(), 30u);
}

TEST(ScreenDiff, ASmallTerminalShowsTheTopLeftAndSaysSoOnce) {
  Fixture f;
  f.HelpPage(1);
  f.image.width = 60;
  f.image.height = 20;
  Terminal t(60, 20);
  std::string first = f.Draw();
  t.Play(first);
  // The notice takes the last of the 20 rows, so 19 rows of the screen can be compared.
  ExpectShows(t, f, 19, 60);
  EXPECT_NE(first.find("Terminal too small: 80 x 25 needed"), std::string::npos);
  EXPECT_EQ(f.Draw(), "");
  // A resize redraws everything.
  f.image.width = 80;
  f.image.height = 25;
  Terminal big(80, 25);
  // The new Terminal starts blank, so this passes only if the output does not rely on what was
  // sent before.
  big.Play(f.Draw());
  ExpectShows(big, f, 25, 80);
}

TEST(ScreenDiff, ATerminalTooShortKeepsTheCursorLineInSightAboveTheNotice) {
  Fixture f;
  for (int y = 0; y < 25; ++y) f.Write(0, y, "Zeile " + std::to_string(y + 1), 0x07);
  // One row short: the notice uses the last row, leaving 23 of the screen's 25.
  f.image.height = 24;
  f.image.cursor_x = 3;
  f.image.cursor_y = 24;  // the prompt on the last row
  Terminal t(80, 24);
  t.Play(f.Draw());
  auto text = [&](int y) {
    std::string s;
    for (int x = 0; x < 8; ++x) s += static_cast<char>(t.At(x, y).ch);
    return s;
  };
  // Rows 3 to 25, then the notice.
  EXPECT_EQ(text(0), "Zeile 3 ");
  EXPECT_EQ(text(22), "Zeile 25");
  EXPECT_EQ(text(23), "Terminal");
  EXPECT_EQ(t.x(), 3);
  // The view starts at row 2 so that cursor row 24 is the last one above the notice: 24 - 2 = 22.
  EXPECT_EQ(t.y(), 22);
  EXPECT_TRUE(t.cursor_visible);
  // The cursor back at the top shows the top again.
  f.image.cursor_y = 0;
  t.Play(f.Draw());
  EXPECT_EQ(text(0), "Zeile 1 ");
  EXPECT_EQ(text(22), "Zeile 23");
  EXPECT_EQ(t.y(), 0);
}

TEST(ScreenDiff, TallerScreensAreDrawnWhole) {
  Fixture f;
  f.image.rows = 33;
  f.image.height = 33;
  for (int y = 0; y < 33; ++y) f.Write(0, y, "Zeile " + std::to_string(y + 1), 0x07);
  Terminal t(80, 33);
  t.Play(f.Draw());
  // The terminal has exactly the 33 rows needed, so no row is lost to a notice.
  ExpectShows(t, f, 33, 80);
}

}  // namespace
}  // namespace pc::terminal

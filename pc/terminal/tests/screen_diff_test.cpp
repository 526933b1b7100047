#include "pc/terminal/screen_diff.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "pc/cp437.h"
#include "pc/terminal/tests/help_page.h"

namespace pc::terminal {
namespace {

// Just enough of a terminal to play back what Draw sends: cursor moves,
// erase, SGR colours, UTF-8 text, no autowrap.
class Terminal {
 public:
  struct Cell {
    char32_t ch = U' ';
    int fg = 39, bg = 49;
    bool blink = false;
  };

  Terminal(int width, int height)
      : w_(width), h_(height), cells_(static_cast<std::size_t>(width * height)) {}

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
        ASSERT_LT(y_ + 1, h_) << "a line feed would scroll";
        ++y_;
        ++i;
      } else {
        auto u = cp437::DecodeUtf8(s, i);
        ASSERT_TRUE(u);
        Cell& cell = At(x_, y_);
        cell = {*u, fg_, bg_, blink_};
        if (x_ + 1 < w_) ++x_;
      }
    }
  }

  Cell& At(int x, int y) { return cells_[static_cast<std::size_t>(y * w_ + x)]; }
  int x() const { return x_; }
  int y() const { return y_; }
  bool cursor_visible = true;

 private:
  void Csi(std::string_view params, char final) {
    bool priv = !params.empty() && params[0] == '?';
    if (priv) params.remove_prefix(1);
    std::vector<int> p;
    std::size_t i = 0;
    bool any = false;
    int n = 0;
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
    auto arg = [&](std::size_t k, int def) { return k < p.size() && p[k] >= 0 ? p[k] : def; };
    if (priv) {
      if (arg(0, 0) == 25) cursor_visible = final == 'h';
      return;
    }
    switch (final) {
      case 'H':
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
        for (Cell& c : cells_) c = Cell{U' ', fg_, bg_, false};
        break;
      case 'K':
        for (int x = x_; x < w_; ++x) At(x, y_) = Cell{U' ', fg_, bg_, false};
        break;
      case 'q':
        break;  // cursor shape
      case 'm':
        for (std::size_t k = 0; k < p.size(); ++k) {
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
            ADD_FAILURE() << "SGR " << v;
          }
        }
        break;
      default:
        ADD_FAILURE() << "CSI " << final;
    }
    ASSERT_GE(x_, 0);
    ASSERT_LT(x_, w_);
    ASSERT_GE(y_, 0);
    ASSERT_LT(y_, h_);
  }

  int w_, h_;
  std::vector<Cell> cells_;
  int x_ = 0, y_ = 0;
  int fg_ = 39, bg_ = 49;
  bool blink_ = false;
};

// The SGR a PC attribute is to be shown with.
Terminal::Cell Expected(uint8_t ch, uint8_t attr, bool blink) {
  static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  Terminal::Cell c;
  c.ch = cp437::kUnicode[ch];
  c.fg = ((attr & 8) ? 90 : 30) + ansi[attr & 7];
  c.bg = ((!blink && (attr & 0x80)) ? 100 : 40) + ansi[(attr >> 4) & 7];
  c.blink = blink && (attr & 0x80);
  return c;
}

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
    image.cells =
        std::span<const uint8_t>(video).first(static_cast<std::size_t>(image.rows * kColumns * 2));
    std::string out;
    terminal::Draw(image, *shown, out);
    return out;
  }
  void HelpPage(int page) { testing::HelpPage(video, page); }
};

void ExpectShows(Terminal& t, Fixture& f, int rows, int cols) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      std::size_t at = static_cast<std::size_t>((y * kColumns + x) * 2);
      uint8_t attr = f.video[at + 1];
      if (x == f.image.pointer_x && y == f.image.pointer_y) attr = PointerAttr(attr);
      Terminal::Cell want = Expected(f.video[at], attr, f.image.blink);
      Terminal::Cell got = t.At(x, y);
      ASSERT_EQ(static_cast<uint32_t>(got.ch), static_cast<uint32_t>(want.ch)) << x << "," << y;
      ASSERT_EQ(got.fg, want.fg) << x << "," << y;
      ASSERT_EQ(got.bg, want.bg) << x << "," << y;
      ASSERT_EQ(got.blink, want.blink) << x << "," << y;
    }
}

TEST(ScreenDiff, PlayedBackTheTerminalShowsTheScreenAfterEveryChange) {
  Fixture f;
  Terminal t(80, 25);
  for (int c = 0; c < 256; ++c)
    f.Set(c % 80, c / 80, static_cast<uint8_t>(c), static_cast<uint8_t>(c));
  t.Play(f.Draw());
  ExpectShows(t, f, 25, 80);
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
    if (round % 50 == 49) f.image.blink = !f.image.blink;
    f.image.pointer_x = round % 3 ? static_cast<int>(rng() % 80) : -1;
    f.image.pointer_y = static_cast<int>(rng() % 25);
    t.Play(f.Draw());
    ExpectShows(t, f, 25, 80);
    EXPECT_EQ(t.cursor_visible, f.image.cursor_visible);
    if (f.image.cursor_visible) {
      EXPECT_EQ(t.x(), f.image.cursor_x);
      EXPECT_EQ(t.y(), f.image.cursor_y);
    }
  }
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
    f.image.cursor_visible = false;
    f.HelpPage(1);
    f.Draw();
    f.Set(79, 24, 0xC5, attr);  // a box glyph, three bytes of UTF-8
    std::string out = f.Draw();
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
  EXPECT_LE(g.Draw().size(), 16u * 1024);
}

struct SgrCase {
  uint8_t attr;
  bool blink;
  const char* sgr;
};

TEST(ScreenDiff, AttributesBecomeSixteenColourSgr) {
  const SgrCase cases[] = {
      {0x07, true, "\x1b[0;37;40m"},   {0x1F, true, "\x1b[0;97;44m"},
      {0x4E, true, "\x1b[0;93;41m"},   {0x70, true, "\x1b[0;30;47m"},
      {0x9F, true, "\x1b[0;5;97;44m"}, {0x9F, false, "\x1b[0;97;104m"},
      {0xEC, false, "\x1b[0;91;103m"}, {0x08, true, "\x1b[0;90;40m"},
  };
  for (const SgrCase& c : cases) {
    Fixture f;
    f.image.blink = c.blink;
    f.Set(0, 0, 'x', c.attr);
    std::string out = f.Draw();
    EXPECT_NE(out.find(std::string(c.sgr) + "x"), std::string::npos)
        << std::hex << int(c.attr) << " " << out.substr(0, 40);
  }
}

TEST(ScreenDiff, CursorShapeAndVisibility) {
  Fixture f;
  f.image.cursor_x = 9;
  f.image.cursor_y = 4;
  std::string out = f.Draw();
  EXPECT_NE(out.find("\x1b[5;10H\x1b[3 q\x1b[?25h"), std::string::npos);
  f.image.cursor_block = true;
  EXPECT_EQ(f.Draw(), "\x1b[1 q");
  f.image.cursor_visible = false;
  EXPECT_EQ(f.Draw(), "\x1b[?25l");
  f.image.cursor_visible = true;
  f.image.cursor_x = 10;
  EXPECT_EQ(f.Draw(), " \x1b[?25h") << "one blank rewritten is shorter than a move";
  f.image.cursor_styles = false;
  f.image.cursor_block = false;
  f.image.cursor_y = 0;
  f.image.cursor_x = 0;
  EXPECT_EQ(f.Draw(), "\x1b[H");
  EXPECT_TRUE(BlockCursor(0, 7));
  EXPECT_FALSE(BlockCursor(6, 7));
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
  EXPECT_EQ(f.video[3], 0x1F) << "video memory keeps its attribute";
  f.image.pointer_x = 2;
  std::string out = f.Draw();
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
  ExpectShows(t, f, 19, 60);
  EXPECT_NE(first.find("Terminal too small: 80 x 25 needed"), std::string::npos);
  EXPECT_EQ(f.Draw(), "");
  // A resize redraws everything.
  f.image.width = 80;
  f.image.height = 25;
  Terminal big(80, 25);
  big.Play(f.Draw());
  ExpectShows(big, f, 25, 80);
}

TEST(ScreenDiff, TallerScreensAreDrawnWhole) {
  Fixture f;
  f.image.rows = 33;
  f.image.height = 33;
  for (int y = 0; y < 33; ++y) f.Write(0, y, "Zeile " + std::to_string(y + 1), 0x07);
  Terminal t(80, 33);
  t.Play(f.Draw());
  ExpectShows(t, f, 33, 80);
}

}  // namespace
}  // namespace pc::terminal

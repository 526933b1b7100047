#include "pc/terminal/screen_diff.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "pc/cp437.h"
#include "pc/terminal/host_key.h"

namespace pc::terminal {

namespace {

// PC colour numbers to ANSI ones: blue is 1 on the PC and 4 in SGR.
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Glyphs as UTF-8, made once.
struct GlyphTable {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<uint8_t, 256> size{};
  GlyphTable() {
    for (int c = 0; c < 256; ++c) {
      std::string s;
      cp437::AppendUtf8(s, cp437::kUnicode[static_cast<std::size_t>(c)]);
      size[static_cast<std::size_t>(c)] = static_cast<uint8_t>(s.size());
      std::memcpy(bytes[static_cast<std::size_t>(c)].data(), s.data(), s.size());
    }
  }
};
const GlyphTable& Glyphs() {
  static const GlyphTable table;
  return table;
}

void AppendNumber(std::string& out, int n) {
  char buf[12];
  int len = 0;
  do {
    buf[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out += buf[--len];
}

int Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// Sends cells while knowing where the terminal's cursor stands and which
// colours it is set to, choosing the shortest moves.
class Painter {
 public:
  Painter(const ScreenImage& want, TerminalState& shown, std::string& out)
      : want_(want), shown_(shown), out_(out) {}

  void Put(int x, int y, uint8_t ch, uint8_t attr) {
    MoveTo(x, y);
    Colour(attr);
    Glyph(ch);
    shown_.shown[y * kColumns + x] = {ch, attr};
    // Autowrap is off: at the last column the cursor stays put.
    x_ = std::min(x + 1, want_.width - 1);
  }

  void MoveTo(int x, int y) {
    if (x_ == x && y_ == y) return;
    bool known = x_ >= 0 && y_ >= 0;
    if (known && y == y_) {
      if (x == 0) {
        out_ += '\r';
      } else if (x > x_ && RewriteGap(x, y)) {
      } else {
        int dx = x - x_;
        int relative = 3 + (std::abs(dx) == 1 ? 0 : Digits(std::abs(dx)));
        int absolute = 3 + Digits(x + 1);
        out_ += "\x1b[";
        if (relative <= absolute) {
          if (std::abs(dx) != 1) AppendNumber(out_, std::abs(dx));
          out_ += dx > 0 ? 'C' : 'D';
        } else {
          AppendNumber(out_, x + 1);
          out_ += 'G';
        }
      }
    } else if (known && y == y_ + 1 && x == 0) {
      out_ += "\r\n";
    } else if (known && y == y_ + 1 && x == x_) {
      out_ += '\n';
    } else {
      out_ += "\x1b[";
      if (x != 0 || y != 0) AppendNumber(out_, y + 1);
      if (x != 0) {
        out_ += ';';
        AppendNumber(out_, x + 1);
      }
      out_ += 'H';
    }
    x_ = x;
    y_ = y;
  }

  void Colour(uint8_t attr) {
    bool known = shown_.shown_attr_known != 0;
    uint8_t old = shown_.shown_attr;
    if (known && old == attr) return;
    bool blinks = want_.blink && (attr & 0x80);
    int fg = ((attr & 8) ? 90 : 30) + kAnsi[attr & 7];
    int bg = ((!want_.blink && (attr & 0x80)) ? 100 : 40) + kAnsi[(attr >> 4) & 7];
    out_ += "\x1b[";
    bool first = true;
    auto part = [&](int n) {
      if (!first) out_ += ';';
      first = false;
      AppendNumber(out_, n);
    };
    if (!known) {
      part(0);
      if (blinks) part(5);
      part(fg);
      part(bg);
    } else {
      bool old_blinks = want_.blink && (old & 0x80);
      if (blinks != old_blinks) part(blinks ? 5 : 25);
      if ((old & 0x0F) != (attr & 0x0F)) part(fg);
      int old_bg = ((!want_.blink && (old & 0x80)) ? 100 : 40) + kAnsi[(old >> 4) & 7];
      if (old_bg != bg) part(bg);
    }
    out_ += 'm';
    shown_.shown_attr = attr;
    shown_.shown_attr_known = 1;
  }

  void Glyph(uint8_t ch) {
    const GlyphTable& g = Glyphs();
    out_.append(g.bytes[ch].data(), g.size[ch]);
  }

  void Forget() { x_ = y_ = -1; }
  void Home() { x_ = y_ = 0; }
  int x() const { return x_; }
  int y() const { return y_; }
  void Save() {
    shown_.shown_cursor_x = static_cast<int16_t>(x_);
    shown_.shown_cursor_y = static_cast<int16_t>(y_);
  }
  void Load() {
    x_ = shown_.shown_cursor_x;
    y_ = shown_.shown_cursor_y;
  }

 private:
  // Moving right over a few unchanged cells of the current colour costs no
  // more than writing them again.
  bool RewriteGap(int x, int y) {
    int gap = x - x_;
    if (gap > 3 || !shown_.shown_attr_known) return false;
    std::size_t bytes = 0;
    for (int i = x_; i < x; ++i) {
      const ShownCell& c = shown_.shown[y * kColumns + i];
      if (c.attr != shown_.shown_attr) return false;
      bytes += Glyphs().size[c.ch];
    }
    if (bytes > static_cast<std::size_t>(3 + (gap == 1 ? 0 : 1))) return false;
    for (int i = x_; i < x; ++i) Glyph(shown_.shown[y * kColumns + i].ch);
    return true;
  }

  const ScreenImage& want_;
  TerminalState& shown_;
  std::string& out_;
  int x_ = -1, y_ = -1;
};

constexpr uint8_t kUnknown = 2;  // cursor visibility not known
constexpr const char* kTooSmall = "Terminal too small: 80 x ";

}  // namespace

void Draw(const ScreenImage& want, TerminalState& shown, std::string& out) {
  Painter p(want, shown, out);
  bool too_small = want.width < kColumns || want.height < want.rows;
  int rows = std::min(want.rows, kMaxRows);
  int draw_rows = too_small ? std::max(0, std::min(rows, want.height - 1)) : rows;
  int draw_cols = std::min(kColumns, want.width);
  bool full = !shown.valid || shown.width != want.width || shown.height != want.height ||
              shown.shown_rows != want.rows || (shown.shown_blink != 0) != want.blink;
  if (full) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    p.Home();
    shown.valid = 1;
    shown.width = static_cast<uint16_t>(want.width);
    shown.height = static_cast<uint16_t>(want.height);
    shown.shown_rows = static_cast<uint8_t>(want.rows);
    shown.shown_blink = want.blink ? 1 : 0;
    shown.shown_attr_known = 0;
    shown.shown_cursor_visible = kUnknown;
    shown.shown_cursor_shape = 0;
    shown.too_small_said = 0;
  } else {
    p.Load();
  }

  for (int y = 0; y < draw_rows; ++y) {
    const uint8_t* row = want.cells.data() + static_cast<std::size_t>(y) * kColumns * 2;
    const ShownCell* old = shown.shown + y * kColumns;
    bool pointer_row = y == want.pointer_y;
    if (!full && !pointer_row &&
        std::memcmp(row, old, static_cast<std::size_t>(draw_cols) * 2) == 0)
      continue;
    for (int x = 0; x < draw_cols; ++x) {
      uint8_t ch = row[x * 2];
      uint8_t attr = row[x * 2 + 1];
      if (pointer_row && x == want.pointer_x) attr = PointerAttr(attr);
      if (!full && old[x].ch == ch && old[x].attr == attr) continue;
      p.Put(x, y, ch, attr);
    }
  }

  if (too_small && !shown.too_small_said && want.height > 0) {
    p.MoveTo(0, want.height - 1);
    std::string say = kTooSmall + std::to_string(want.rows) + " needed; " +
                      std::string(kHostKeyName) + " ends the machine";
    out += "\x1b[0;7m";
    out.append(say, 0, static_cast<std::size_t>(std::max(0, want.width - 1)));
    out += "\x1b[0m\x1b[K";
    shown.shown_attr_known = 0;
    shown.too_small_said = 1;
    p.Forget();
  }

  bool visible = want.cursor_visible && want.cursor_x >= 0 && want.cursor_x < draw_cols &&
                 want.cursor_y >= 0 && want.cursor_y < draw_rows;
  if (visible) {
    p.MoveTo(want.cursor_x, want.cursor_y);
    uint8_t shape = want.cursor_block ? 2 : 1;
    if (want.cursor_styles && shown.shown_cursor_shape != shape) {
      // The PC cursor blinks: blinking block or underline.
      out += want.cursor_block ? "\x1b[1 q" : "\x1b[3 q";
      shown.shown_cursor_shape = shape;
    }
    if (shown.shown_cursor_visible != 1) out += "\x1b[?25h";
  } else if (shown.shown_cursor_visible != 0) {
    out += "\x1b[?25l";
  }
  shown.shown_cursor_visible = visible ? 1 : 0;
  p.Save();
}

}  // namespace pc::terminal

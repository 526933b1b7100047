#include "pc/terminal/screen_diff.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "pc/terminal/colours.h"
#include "pc/terminal/host_key.h"

namespace pc::terminal {

namespace {

const GlyphTable& Utf8Glyphs() {
  static const GlyphTable table(Charset::Utf8(), "");
  return table;
}

// The attribute as the terminal shows it. With blink on, bit 7 blinks;
// many terminals ignore SGR 5, so the blink is drawn: in its hidden phase
// the character takes its background colour. With blink off, bit 7
// brightens the background.
uint8_t ShownAttr(uint8_t attr, const ScreenImage& want) {
  if (!want.blink || !(attr & 0x80)) return attr;
  attr &= 0x7F;
  if (!want.blink_shown) attr = static_cast<uint8_t>((attr & 0x70) | (attr >> 4));
  return attr;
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
      : want_(want), shown_(shown), out_(out), glyphs_(want.glyphs ? *want.glyphs : Utf8Glyphs()) {}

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

  // `attr` as ShownAttr gives it.
  void Colour(uint8_t attr) {
    bool known = shown_.shown_attr_known != 0;
    if (known && shown_.shown_attr == attr) return;
    std::optional<CellColours> old;
    if (known) old = ColoursOf(shown_.shown_attr, want_.blink);
    std::string sgr;
    AppendColourChange(sgr, want_.colours, old, ColoursOf(attr, want_.blink));
    if (!sgr.empty()) out_ += "\x1b[" + sgr + "m";
    shown_.shown_attr = attr;
    shown_.shown_attr_known = 1;
  }

  void Glyph(uint8_t ch) {
    const terminal::Glyph& g = glyphs_[ch];
    if (g.line_drawing != line_drawing_) {
      out_ += g.line_drawing ? want_.line_drawing_on : want_.line_drawing_off;
      line_drawing_ = g.line_drawing;
    }
    out_ += g.text();
  }

  // Out of the line-drawing set, for text of our own and between frames.
  void PlainCharacters() {
    if (line_drawing_) out_ += want_.line_drawing_off;
    line_drawing_ = false;
  }

  // Writes (ch, attr) into `count` cells from (x, y): REP (repeat the last
  // character) when the terminal has it and it is shorter.
  void PutRun(int x, int y, uint8_t ch, uint8_t attr, int count) {
    Put(x, y, ch, attr);
    int more = count - 1;
    if (more <= 0) return;
    int rep = 3 + (more == 1 ? 0 : Digits(more));
    const terminal::Glyph& g = glyphs_[ch];
    bool repeatable = want_.repeat &&
                      (!want_.repeat_ascii_only ||
                       (g.size == 1 && static_cast<uint8_t>(g.bytes[0]) < 0x80 && !g.line_drawing));
    if (repeatable && more * g.size > rep) {
      out_ += "\x1b[";
      if (more != 1) AppendNumber(out_, more);
      out_ += 'b';
      for (int i = 1; i <= more; ++i) shown_.shown[y * kColumns + x + i] = {ch, attr};
      x_ = std::min(x + count, want_.width - 1);
    } else {
      for (int i = 1; i <= more; ++i) Put(x + i, y, ch, attr);
    }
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
      if (c.attr != shown_.shown_attr || glyphs_[c.ch].line_drawing != line_drawing_) return false;
      bytes += glyphs_[c.ch].size;
    }
    if (bytes > static_cast<std::size_t>(3 + (gap == 1 ? 0 : 1))) return false;
    for (int i = x_; i < x; ++i) Glyph(shown_.shown[y * kColumns + i].ch);
    return true;
  }

  const ScreenImage& want_;
  TerminalState& shown_;
  std::string& out_;
  const GlyphTable& glyphs_;
  bool line_drawing_ = false;
  int x_ = -1, y_ = -1;
};

constexpr uint8_t kUnknown = 2;  // cursor visibility not known

struct Cell {
  uint8_t ch, attr;
};

Cell WantAt(const ScreenImage& want, int x, int y) {
  std::size_t at = (static_cast<std::size_t>(y) * kColumns + static_cast<std::size_t>(x)) * 2;
  Cell c{want.cells[at], want.cells[at + 1]};
  if (y == want.pointer_y && x == want.pointer_x) c.attr = PointerAttr(c.attr);
  c.attr = ShownAttr(c.attr, want);
  return c;
}

// Whether any cell of the first `rows` blinks.
bool AnyBlinking(const ScreenImage& want, int rows) {
  if (!want.blink) return false;
  for (std::size_t i = 1; i < static_cast<std::size_t>(rows) * kColumns * 2; i += 2)
    if (want.cells[i] & 0x80) return true;
  return false;
}

int Background(uint8_t attr, bool blink) { return blink ? (attr >> 4) & 7 : attr >> 4; }

// Cells the eye cannot tell apart: a blank needs only the same background.
bool LooksLike(const ShownCell& shown, Cell want, bool blink) {
  if (shown.ch == want.ch && shown.attr == want.attr) return true;
  return shown.ch == ' ' && want.ch == ' ' &&
         Background(shown.attr, blink) == Background(want.attr, blink);
}

// The attribute most blank cells of rows [from, to) have: what a clear or
// a scroll fills with (the terminals we drive erase in the current
// background colour), so that those cells need no drawing.
uint8_t FillAttr(const ScreenImage& want, int from, int to, int cols, uint8_t fallback) {
  std::array<int, 256> count{};
  for (int y = from; y < to; ++y)
    for (int x = 0; x < cols; ++x) {
      Cell c = WantAt(want, x, y);
      if (c.ch == ' ') ++count[c.attr];
    }
  auto best = std::max_element(count.begin(), count.end());
  return *best > 0 ? static_cast<uint8_t>(best - count.begin()) : fallback;
}

// Rows top..bottom whose content moves up by `by` rows (down when negative).
struct Scroll {
  int top = 0, bottom = 0, by = 0;
};

// Cells of `want`'s row `y` that differ from the terminal's row `from`.
int RowCost(const ScreenImage& want, const TerminalState& shown, int y, int from, int cols) {
  const ShownCell* old = shown.shown + from * kColumns;
  const uint8_t* row = want.cells.data() + static_cast<std::size_t>(y) * kColumns * 2;
  if (y != want.pointer_y && std::memcmp(row, old, static_cast<std::size_t>(cols) * 2) == 0)
    return 0;
  int n = 0;
  for (int x = 0; x < cols; ++x) n += LooksLike(old[x], WantAt(want, x, y), want.blink) ? 0 : 1;
  return n;
}

// Rows are compared in blocks, so that a window's lines are found moved
// whatever lies beside the window.
constexpr int kBlock = 10;
constexpr int kBlocks = kColumns / kBlock;
using BlockHashes = std::array<std::array<uint64_t, kBlocks>, kMaxRows>;

// Each block of a row (the model holds what was wanted, so the bytes
// compare); 0 for a block of one cell repeated, which matches anywhere.
void HashBlocks(const uint8_t* row, std::array<uint64_t, kBlocks>& out) {
  static_assert(kBlock * 2 == 20);
  for (std::size_t b = 0; b < kBlocks; ++b) {
    const uint8_t* p = row + b * kBlock * 2;
    // One cell repeated: each equals the next.
    if (std::memcmp(p, p + 2, (kBlock - 1) * 2) == 0) {
      out[b] = 0;
      continue;
    }
    uint64_t lo, mid;
    uint32_t hi;
    std::memcpy(&lo, p, 8);
    std::memcpy(&mid, p + 8, 8);
    std::memcpy(&hi, p + 16, 4);
    uint64_t h = (lo * 0x9E3779B97F4A7C15ull) ^ (mid * 0xC2B2AE3D27D4EB4Full) ^
                 (static_cast<uint64_t>(hi) * 0x165667B19E3779F9ull);
    out[b] = (h ^ (h >> 31)) | 1;
  }
}

// The shift under which most changed blocks reappear, 0 when none does.
int LikelyShift(const ScreenImage& want, const TerminalState& shown, int rows, int cols) {
  // Only changed rows vote; a scroll pays only when several rows changed.
  std::array<bool, kMaxRows> changed{};
  int count = 0;
  for (int y = 0; y < rows; ++y) {
    bool c = std::memcmp(want.cells.data() + static_cast<std::size_t>(y) * kColumns * 2,
                         shown.shown + y * kColumns, static_cast<std::size_t>(cols) * 2) != 0;
    changed[static_cast<std::size_t>(y)] = c;
    count += c;
  }
  if (count < 2) return 0;
  BlockHashes now{}, before{};
  for (int y = 0; y < rows; ++y) {
    std::size_t i = static_cast<std::size_t>(y);
    if (changed[i]) HashBlocks(want.cells.data() + i * kColumns * 2, now[i]);
    HashBlocks(reinterpret_cast<const uint8_t*>(shown.shown + y * kColumns), before[i]);
  }
  std::array<int, 2 * kMaxRows> votes{};
  for (std::size_t y = 0; y < static_cast<std::size_t>(rows); ++y)
    for (std::size_t b = 0; b < kBlocks; ++b) {
      uint64_t h = now[y][b];
      if (!changed[y] || h == 0 || h == before[y][b]) continue;
      for (std::size_t from = 0; from < static_cast<std::size_t>(rows); ++from)
        if (before[from][b] == h) ++votes[from + kMaxRows - y];
    }
  auto most = std::max_element(votes.begin(), votes.end());
  return *most == 0 ? 0 : static_cast<int>(most - votes.begin()) - kMaxRows;
}

// The bands worth trying for the likeliest shift: the one that saves the
// most cells by estimate, and those one row shorter or longer at one end
// (a cell's bytes vary, the estimate counts cells).
std::vector<Scroll> FindScrolls(const ScreenImage& want, const TerminalState& shown, int rows,
                                int cols) {
  int by = LikelyShift(want, shown, rows, cols);
  if (by == 0) return {};
  // Per row: the cells to draw as it is, moved, or exposed (blank).
  std::array<int, kMaxRows + 1> stay{}, moved{}, exposed{};
  for (int y = 0; y < rows; ++y) {
    int from = y + by;
    std::size_t i = static_cast<std::size_t>(y) + 1;
    stay[i] = stay[i - 1] + RowCost(want, shown, y, y, cols);
    moved[i] =
        moved[i - 1] + (from >= 0 && from < rows ? RowCost(want, shown, y, from, cols) : kColumns);
    int filled = 0;
    for (int x = 0; x < cols; ++x) filled += WantAt(want, x, y).ch != ' ';
    exposed[i] = exposed[i - 1] + filled;
  }
  auto sum = [](const std::array<int, kMaxRows + 1>& a, int from, int to) {
    return a[static_cast<std::size_t>(to)] - a[static_cast<std::size_t>(from)];
  };
  int distance = std::abs(by);
  auto gain = [&](int top, int bottom) {
    // Rows [a, b) take moved content; [e, f) are exposed.
    int a = by > 0 ? top : top + distance, b = by > 0 ? bottom + 1 - distance : bottom + 1;
    int e = by > 0 ? b : top, f = by > 0 ? bottom + 1 : a;
    return sum(stay, top, bottom + 1) - sum(moved, a, b) - sum(exposed, e, f);
  };
  constexpr int kOverheadCells = 8;  // the scroll's own bytes, in cells
  int best_gain = kOverheadCells, best_top = -1, best_bottom = -1;
  for (int top = 0; top < rows; ++top)
    for (int bottom = top + distance; bottom < rows; ++bottom)
      if (int g = gain(top, bottom); g > best_gain) {
        best_gain = g;
        best_top = top;
        best_bottom = bottom;
      }
  if (best_top < 0) return {};
  std::vector<Scroll> tries;
  const int variants[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  for (const auto& v : variants) {
    int top = best_top + v[0], bottom = best_bottom + v[1];
    if (top >= 0 && bottom < rows && bottom - top >= distance)
      tries.push_back(Scroll{top, bottom, by});
  }
  return tries;
}

// Scrolls rows top..bottom of the terminal: the scrolling region and
// delete or insert line, which xterm, tmux and the Linux console all have.
// The exposed rows come out blank in the fill colour.
void SendScroll(const Scroll& s, uint8_t fill, int height, Painter& p, TerminalState& shown,
                std::string& out) {
  p.Colour(fill);
  bool region = s.bottom < height - 1;
  if (region) {
    out += "\x1b[";
    AppendNumber(out, s.top + 1);
    out += ';';
    AppendNumber(out, s.bottom + 1);
    out += 'r';
  }
  out += "\x1b[";
  if (s.top != 0) AppendNumber(out, s.top + 1);
  out += "H\x1b[";
  int n = std::abs(s.by);
  if (n != 1) AppendNumber(out, n);
  out += s.by > 0 ? 'M' : 'L';
  if (region) out += "\x1b[r";
  p.Forget();
  ShownCell* rows = shown.shown;
  auto row = [&](int y) { return rows + y * kColumns; };
  std::size_t row_bytes = sizeof(ShownCell) * kColumns;
  if (s.by > 0) {
    std::memmove(row(s.top), row(s.top + n),
                 static_cast<std::size_t>(s.bottom + 1 - s.top - n) * row_bytes);
    for (int y = s.bottom + 1 - n; y <= s.bottom; ++y)
      std::fill_n(row(y), kColumns, ShownCell{' ', fill});
  } else {
    std::memmove(row(s.top + n), row(s.top),
                 static_cast<std::size_t>(s.bottom + 1 - s.top - n) * row_bytes);
    for (int y = s.top; y < s.top + n; ++y) std::fill_n(row(y), kColumns, ShownCell{' ', fill});
  }
}

// Draws the cells of `want` that the terminal does not show yet, then the
// cursor.
// Gives up (false) once `out` grows past `budget`.
bool Paint(const ScreenImage& want, TerminalState& shown, std::string& out, Painter& p,
           int draw_rows, int draw_cols, bool too_small, std::size_t budget = SIZE_MAX) {
  for (int y = 0; y < draw_rows; ++y) {
    if (out.size() > budget) return false;
    const uint8_t* row = want.cells.data() + static_cast<std::size_t>(y) * kColumns * 2;
    ShownCell* old = shown.shown + y * kColumns;
    if (y != want.pointer_y && std::memcmp(row, old, static_cast<std::size_t>(draw_cols) * 2) == 0)
      continue;
    for (int x = 0; x < draw_cols; ++x) {
      Cell c = WantAt(want, x, y);
      if (LooksLike(old[x], c, want.blink)) {
        // Recorded as wanted, so that the next frame's quick row test holds.
        old[x] = {c.ch, c.attr};
        continue;
      }
      // A run of the same cell, up to the last one that needs drawing.
      int run = 1, needed = 1;
      while (x + run < draw_cols) {
        Cell next = WantAt(want, x + run, y);
        if (next.ch != c.ch || next.attr != c.attr) break;
        ++run;
        if (!LooksLike(old[x + run - 1], next, want.blink)) needed = run;
      }
      p.PutRun(x, y, c.ch, c.attr, needed);
      x += needed - 1;
    }
  }
  p.PlainCharacters();

  if (too_small && !shown.too_small_said && want.height > 0) {
    p.MoveTo(0, want.height - 1);
    // What to do about it, and the way out; shorter where it would be cut.
    std::string rows = std::to_string(want.rows);
    std::string way_out = "; " + std::string(kHostKeyName) + " ends the machine";
    std::string say = "Terminal too small: make it 80 x " + rows + " (now " +
                      std::to_string(want.width) + " x " + std::to_string(want.height) + ")" +
                      way_out;
    if (say.size() > static_cast<std::size_t>(want.width - 1))
      say = "Terminal too small: 80 x " + rows + " needed" + way_out;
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
  return out.size() <= budget;
}

// Clears the terminal to the colour most blank cells have: they need no
// drawing then. Beyond the machine's screen it stays in the default colours.
void Clear(const ScreenImage& want, TerminalState& shown, std::string& out, Painter& p,
           int draw_rows, int draw_cols) {
  shown.valid = 1;
  shown.width = static_cast<uint16_t>(want.width);
  shown.height = static_cast<uint16_t>(want.height);
  shown.shown_rows = static_cast<uint8_t>(want.rows);
  shown.shown_blink = want.blink ? 1 : 0;
  shown.shown_attr_known = 0;
  shown.shown_cursor_visible = kUnknown;
  shown.shown_cursor_shape = 0;
  shown.too_small_said = 0;
  uint8_t fill = FillAttr(want, 0, draw_rows, draw_cols, 0x07);
  p.Colour(fill);
  out += "\x1b[H\x1b[2J";
  p.Home();
  std::fill_n(shown.shown, kMaxRows * kColumns, ShownCell{' ', fill});
  bool wider = want.width > draw_cols, taller = want.height > draw_rows;
  if (!wider && !taller) return;
  out += "\x1b[0m";
  shown.shown_attr_known = 0;
  if (wider)
    for (int y = 0; y < draw_rows; ++y) {
      p.MoveTo(draw_cols, y);
      out += "\x1b[K";
    }
  if (taller) {
    p.MoveTo(0, draw_rows);
    out += "\x1b[J";
  }
}

}  // namespace

bool Draw(const ScreenImage& screen, TerminalState& shown, std::string& out) {
  bool too_small = screen.width < kColumns || screen.height < screen.rows;
  int rows = std::min(screen.rows, kMaxRows);
  int draw_rows = too_small ? std::max(0, std::min(rows, screen.height - 1)) : rows;
  int draw_cols = std::min(kColumns, screen.width);
  // Too few rows show those down to the cursor, so that the line typed on
  // (a DOS prompt at the bottom) stays in sight above the notice.
  int top = 0;
  if (too_small && screen.cursor_visible && screen.cursor_y >= draw_rows)
    top = std::min(screen.cursor_y - draw_rows + 1, rows - draw_rows);
  ScreenImage want = screen;
  want.cells = screen.cells.subspan(static_cast<std::size_t>(top) * kColumns * 2);
  want.cursor_y -= top;
  want.pointer_y -= top;
  bool blinking = AnyBlinking(want, draw_rows);
  bool full = !shown.valid || shown.width != want.width || shown.height != want.height ||
              shown.shown_rows != want.rows || (shown.shown_blink != 0) != want.blink ||
              shown.shown_top != top;
  if (full) {
    shown.shown_top = static_cast<uint8_t>(top);
    Painter p(want, shown, out);
    Clear(want, shown, out, p, draw_rows, draw_cols);
    Paint(want, shown, out, p, draw_rows, draw_cols, too_small);
    return blinking;
  }
  std::vector<Scroll> scrolls;
  if (!too_small && want.scroll) scrolls = FindScrolls(want, shown, draw_rows, draw_cols);
  if (scrolls.empty()) {
    Painter p(want, shown, out);
    p.Load();
    Paint(want, shown, out, p, draw_rows, draw_cols, too_small);
    return blinking;
  }
  // Scrolled or plain, whichever sends the fewest bytes; each try gives up
  // once it is longer than the best so far.
  auto best = std::make_unique<TerminalState>();
  auto trial = std::make_unique<TerminalState>();
  std::string best_out, trial_out;
  bool found = false;
  auto attempt = [&](const Scroll* scroll) {
    std::memcpy(static_cast<void*>(trial.get()), &shown, sizeof shown);
    trial_out.clear();
    Painter p(want, *trial, trial_out);
    p.Load();
    if (scroll) {
      int exposed = scroll->by > 0 ? scroll->bottom + 1 - scroll->by : scroll->top;
      uint8_t fallback = shown.shown_attr_known ? shown.shown_attr : 0x07;
      uint8_t fill = FillAttr(want, exposed, exposed + std::abs(scroll->by), draw_cols, fallback);
      // The colours set now fill as well when their background is the same.
      if (shown.shown_attr_known &&
          Background(shown.shown_attr, want.blink) == Background(fill, want.blink))
        fill = shown.shown_attr;
      SendScroll(*scroll, fill, want.height, p, *trial, trial_out);
    }
    std::size_t budget = found ? best_out.size() - 1 : SIZE_MAX;
    if (Paint(want, *trial, trial_out, p, draw_rows, draw_cols, too_small, budget)) {
      std::swap(best, trial);
      std::swap(best_out, trial_out);
      found = true;
    }
  };
  for (const Scroll& scroll : scrolls) attempt(&scroll);
  attempt(nullptr);
  std::memcpy(static_cast<void*>(&shown), best.get(), sizeof shown);
  out += best_out;
  return blinking;
}

}  // namespace pc::terminal

/*
 * Keeps a copy of the machine's terminal and turns it into bytes that redraw it elsewhere. Feed
 * plays the output twice: libvterm updates its cells, pen and cursor, while a small state machine
 * picks out of the same bytes the modes that Snapshot replays and a resize request for the caller.
 * A request does not change the model by itself; the caller has to call Resize. Snapshot draws on
 * both halves, and restores pen and cursor last because drawing the cells changes both.
 */
#include "tools/pc/serve/screen_model.h"

#include <vterm.h>

#include <cstdio>
#include <cstdlib>

#include "pc/machine/cp437.h"

namespace pc_serve {

namespace {

constexpr std::size_t kMaxParams = 64;

// SGR parameters of a colour: `base` 30 for the foreground, 40 for the
// background.
void AppendColour(std::string& out, const VTermColor& c, int base) {
  char buf[32];
  // SgrOf starts with 0, which already restores the default colours, so a default adds nothing.
  if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return;
  if (VTERM_COLOR_IS_INDEXED(&c)) {
    // For the foreground, index 3 gives ;33, bright index 12 gives ;94 (30 + 60 + 12 - 8) and
    // index 200 gives ;38;5;200.
    int i = c.indexed.idx;
    if (i < 8)
      std::snprintf(buf, sizeof buf, ";%d", base + i);
    else if (i < 16)
      std::snprintf(buf, sizeof buf, ";%d", base + 60 + i - 8);
    else
      std::snprintf(buf, sizeof buf, ";%d;5;%d", base + 8, i);
  } else {
    std::snprintf(buf, sizeof buf, ";%d;2;%d;%d;%d", base + 8, c.rgb.red, c.rgb.green, c.rgb.blue);
  }
  out += buf;
}

std::string SgrOf(const VTermScreenCell& c) {
  std::string s = "\x1b[0";
  if (c.attrs.bold) s += ";1";
  if (c.attrs.italic) s += ";3";
  if (c.attrs.underline) s += ";4";
  if (c.attrs.blink) s += ";5";
  if (c.attrs.reverse) s += ";7";
  if (c.attrs.strike) s += ";9";
  AppendColour(s, c.fg, 30);
  AppendColour(s, c.bg, 40);
  return s + 'm';
}

// The pen the stream's terminal writes with now, as a cell's attributes.
VTermScreenCell PenOf(const VTermState* state) {
  VTermScreenCell c{};
  VTermValue v{};
  auto flag = [&](VTermAttr a) {
    vterm_state_get_penattr(state, a, &v);
    return v.boolean != 0;
  };
  c.attrs.bold = flag(VTERM_ATTR_BOLD);
  c.attrs.italic = flag(VTERM_ATTR_ITALIC);
  c.attrs.blink = flag(VTERM_ATTR_BLINK);
  c.attrs.reverse = flag(VTERM_ATTR_REVERSE);
  c.attrs.strike = flag(VTERM_ATTR_STRIKE);
  vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &v);
  c.attrs.underline = v.number != 0;
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &v);
  c.fg = v.color;
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &v);
  c.bg = v.color;
  return c;
}

}  // namespace

std::optional<TerminalSize> ModeTracker::Feed(std::string_view bytes) {
  asked_.reset();
  for (char ch : bytes) {
    switch (state_) {
      case State::kGround:
        if (ch == '\x1b') state_ = State::kEscape;
        break;
      case State::kEscape:
        // The default for a byte no branch below knows: the escape is dropped and plain text goes
        // on.
        state_ = State::kGround;
        if (ch == '[') {
          state_ = State::kCsi;
          params_.clear();
        } else if (ch == '=') {
          keypad_application_ = true;
        } else if (ch == '>') {
          keypad_application_ = false;
        } else if (ch == '\x1b') {
          state_ = State::kEscape;
        }
        break;
      case State::kCsi:
        if (ch >= 0x40 && ch <= 0x7E) {
          Finish(ch);
          state_ = State::kGround;
        } else if (ch >= 0x20 && ch <= 0x3F && params_.size() < kMaxParams) {
          params_ += ch;
        } else {
          // A control or an endless sequence: not one of ours.
          state_ = ch == '\x1b' ? State::kEscape : State::kGround;
        }
        break;
    }
  }
  return asked_;
}

void ModeTracker::Finish(char final) {
  if (!params_.empty() && params_[0] == '?' && (final == 'h' || final == 'l')) {
    const char* p = params_.c_str() + 1;
    while (*p) {
      char* end = nullptr;
      long n = std::strtol(p, &end, 10);
      if (end == p) break;
      // "?1049;25h" leaves "?1049;25" in params_ and turns both modes on; a later "?25l" turns 25
      // off again, so the map holds the last setting of each mode.
      private_modes_[static_cast<int>(n)] = final == 'h';
      p = *end == ';' ? end + 1 : end;
    }
  } else if (final == 'q' && !params_.empty() && params_.back() == ' ') {
    cursor_style_ = std::atoi(params_.c_str());
  } else if (final == 'r' && (params_.empty() || params_[0] != '?')) {
    // Kept as text: "5;20" is replayed as it came, and a bare CSI r leaves it empty, so Sequence
    // writes no region.
    scroll_region_ = params_;
  } else if (final == 't') {
    int op = 0, rows = 0, columns = 0;
    // "8;33;80" gives 33 rows and 80 columns; fewer than three numbers are ignored, and the last
    // request in one Feed wins.
    if (std::sscanf(params_.c_str(), "%d;%d;%d", &op, &rows, &columns) == 3 && op == 8)
      asked_ = TerminalSize{columns, rows};
  }
}

std::string ModeTracker::Sequence() const {
  std::string s;
  // The alternate screen first: entering it clears it.
  if (auto alt = private_modes_.find(1049); alt != private_modes_.end() && alt->second)
    s += "\x1b[?1049h";
  for (const auto& [mode, on] : private_modes_) {
    if (mode == 1049) continue;
    s += "\x1b[?" + std::to_string(mode) + (on ? 'h' : 'l');
  }
  s += keypad_application_ ? "\x1b=" : "\x1b>";
  if (cursor_style_ >= 0) s += "\x1b[" + std::to_string(cursor_style_) + " q";
  // A frame cut in two may have left a scrolling region set.
  if (!scroll_region_.empty()) s += "\x1b[" + scroll_region_ + 'r';
  return s;
}

ScreenModel::ScreenModel(TerminalSize size) : vt_(vterm_new(size.rows, size.columns)), size_(size) {
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

ScreenModel::~ScreenModel() { vterm_free(vt_); }

std::optional<TerminalSize> ScreenModel::Feed(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  return modes_.Feed(bytes);
}

void ScreenModel::Resize(TerminalSize size) {
  // Snapshot walks the cells by size_, so it has to change together with libvterm's own size.
  size_ = size;
  vterm_set_size(vt_, size.rows, size.columns);
}

std::string ScreenModel::Snapshot() const {
  // A reset first: whatever the viewer's terminal showed is gone.
  std::string out =
      "\x1b"
      "c";
  out += modes_.Sequence();
  std::string sgr;
  for (int y = 0; y < size_.rows; ++y) {
    char cup[24];
    std::snprintf(cup, sizeof cup, "\x1b[%dH", y + 1);
    out += cup;
    for (int x = 0; x < size_.columns;) {
      VTermScreenCell c{};
      vterm_screen_get_cell(screen_, VTermPos{y, x}, &c);
      std::string cell_sgr = SgrOf(c);
      // sgr starts empty, so the first cell writes its attributes; after that only a change does.
      if (cell_sgr != sgr) out += sgr = cell_sgr;
      if (c.chars[0] == 0) out += ' ';
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i]; ++i)
        pc::cp437::AppendUtf8(out, c.chars[i]);
      // A double-width character moves the viewer's cursor two columns, so its second cell is
      // skipped.
      x += c.width > 0 ? c.width : 1;
    }
  }
  // The stream goes on from the cursor and the colours it left.
  const VTermState* state = vterm_obtain_state(vt_);
  VTermPos cursor{};
  vterm_state_get_cursorpos(state, &cursor);
  out += SgrOf(PenOf(state));
  char cup[32];
  // libvterm counts rows and columns from 0, the escape sequence from 1. Setting a scrolling
  // region also moves the cursor, so this move has to follow the modes.
  std::snprintf(cup, sizeof cup, "\x1b[%d;%dH", cursor.row + 1, cursor.col + 1);
  out += cup;
  return out;
}

}  // namespace pc_serve

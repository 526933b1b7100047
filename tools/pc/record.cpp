// pc record DIR FILE.cast: the machine's screen as it changes, as an
// asciicast v2 file (a JSON header line, then [seconds, "o", text] lines).
// Colours are the machine's VGA colours in 24-bit SGR, so a player shows
// them whatever its theme; a change of rows is a resize event.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "pc/machine/cp437.h"
#include "pc/machine/host_clock.h"
#include "tools/pc/command.h"
#include "tools/pc/json/json_string.h"
#include "tools/pc/screen_cells.h"

namespace pc_tool {

namespace {

// Set by the signal handler and polled by the loop in Record. The handler does nothing else,
// because little more is allowed inside one; the file is finished in the normal flow.
volatile sig_atomic_t g_stop = 0;
void OnStop(int) { g_stop = 1; }

// How often the screen is looked at.
constexpr useconds_t kFrameMicroseconds = 40000;

// Adds one colour to an SGR sequence the caller has already opened and will close with "m", hence
// the leading semicolon. Selector 38 is the foreground and 48 the background: 38 with 170, 0, 0
// adds ";38;2;170;0;0".
void AppendRgb(std::string& out, int selector, const Rgb& c) {
  out += ';' + std::to_string(selector) + ";2;" + std::to_string(c.r) + ";" + std::to_string(c.g) +
         ";" + std::to_string(c.b);
}

// The text that turns the player's screen from `before` into `after`;
// `before` empty: from nothing.
std::string Frame(const ScreenCells* before, const ScreenCells& after) {
  std::string out;
  // Turns automatic wrapping off, so that writing the last column of the last row cannot scroll
  // the player's screen, then resets the colours and clears.
  if (!before) out += "\x1b[?7l\x1b[0m\x1b[2J";
  // Values no cell can have, so the first cell drawn gets both a position and its colours.
  int last_attr = -1, at_x = -1, at_y = -1;
  for (int y = 0; y < after.rows; ++y)
    for (int x = 0; x < pc::kColumns; ++x) {
      std::size_t i = static_cast<std::size_t>(y * pc::kColumns + x);
      const Cell& cell = after.cells[i];
      // Uses the same index in both screens, so before must have as many rows as after. Record
      // keeps to this by passing null when the rows changed.
      if (before && before->cells[i] == cell) continue;
      // A position is sent only where the run of changed cells breaks. After column 79 at_x is 80,
      // which matches no cell, so each row starts with a position of its own.
      if (at_x != x || at_y != y)
        out += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
      if (cell.attr != last_attr) {
        // Starts from a reset, so a blink set for an earlier cell does not carry over. With blink
        // on, attribute 0x9F gives blinking colour 15 on 1; with it off, steady 15 on 9.
        out += "\x1b[0";
        if (after.blink && (cell.attr & 0x80)) out += ";5";
        AppendRgb(out, 38, kVgaPalette[ForegroundOf(cell.attr)]);
        AppendRgb(out, 48, kVgaPalette[BackgroundOf(cell.attr, after.blink)]);
        out += "m";
        last_attr = cell.attr;
      }
      pc::cp437::AppendUtf8(out, pc::cp437::kUnicode[cell.ch]);
      at_x = x + 1;
      at_y = y;
    }
  // Drawing cells moves the player's cursor too, so it is put back whenever anything was written,
  // even if the machine's own cursor stayed in place.
  bool cursor_moved = !before || before->cursor_x != after.cursor_x ||
                      before->cursor_y != after.cursor_y || !out.empty();
  if (cursor_moved)
    out += "\x1b[" + std::to_string(after.cursor_y + 1) + ";" + std::to_string(after.cursor_x + 1) +
           "H";
  if (!before || before->cursor_visible != after.cursor_visible)
    out += after.cursor_visible ? "\x1b[?25h" : "\x1b[?25l";
  return out;
}

}  // namespace

// Writes the header and one full frame, then polls the screen and writes only differences. The
// options may stand before, between or after the two names.
int Record(const Args& a) {
  double seconds = 0;
  Args files;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == "--seconds") {
      if (i + 1 >= a.size() || !ParseNumber(a[i + 1], seconds) || seconds <= 0)
        return Usage("record", "--seconds takes a number above 0");
      ++i;
    } else if (a[i].rfind("--", 0) == 0) {
      return Usage("record", "unknown option " + a[i]);
    } else {
      files.push_back(a[i]);
    }
  }
  if (files.size() != 2) return Usage("record", "pc record needs a directory and a .cast file");
  // Opened before the output file, so a wrong directory does not empty an existing recording.
  auto m = OpenMachine(files[0]);
  if (!m) return kUsageError;
  std::ofstream out(files[1], std::ios::binary | std::ios::trunc);
  if (!out) return Fail("cannot write " + files[1]);

  struct sigaction sa {};
  sa.sa_handler = OnStop;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &sa, nullptr);

  ScreenCells shown = Capture(m->state(), Pointer::kShown);
  out << "{\"version\": 2, \"width\": " << pc::kColumns << ", \"height\": " << shown.rows
      << ", \"timestamp\": " << std::time(nullptr)
      << ", \"env\": {\"TERM\": \"xterm-256color\"}, \"title\": "
      << pc_tool::JsonString("pc " + files[0]) << "}\n";
  // Event times count from here on the monotonic clock, so setting the host's clock does not
  // disturb them.
  const int64_t start = pc::MonotonicMicroseconds();
  auto event = [&](const char* kind, const std::string& text) {
    char when[32];
    std::snprintf(when, sizeof when, "%.6f",
                  static_cast<double>(pc::MonotonicMicroseconds() - start) / 1e6);
    out << "[" << when << ", \"" << kind << "\", " << pc_tool::JsonString(text) << "]\n";
    // Written out after each event, so the file can be read while the recording goes on.
    out.flush();
  };
  event("o", Frame(nullptr, shown));
  // The end is decided before the screen is captured, so the last round skips the sleep but still
  // records a change that came just before the stop. The continue below goes through the loop
  // condition as well, so an unchanged last screen ends the loop too.
  for (bool last = false; !last;) {
    last = g_stop || (seconds > 0 &&
                      static_cast<double>(pc::MonotonicMicroseconds() - start) / 1e6 >= seconds);
    if (!last) ::usleep(kFrameMicroseconds);
    ScreenCells now = Capture(m->state(), Pointer::kShown);
    if (now == shown) continue;
    // The new size is announced first and the screen drawn from nothing, because a difference
    // between screens of unequal size cannot be formed.
    if (now.rows != shown.rows) {
      event("r", std::to_string(pc::kColumns) + "x" + std::to_string(now.rows));
      event("o", Frame(nullptr, now));
    } else {
      event("o", Frame(&shown, now));
    }
    shown = std::move(now);
  }
  // The stream keeps its error state, so this one test also reports a write that failed earlier in
  // the recording.
  if (!out) return Fail("cannot write " + files[1]);
  return 0;
}

}  // namespace pc_tool

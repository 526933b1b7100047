#include "pc/terminal/capabilities.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace pc::terminal {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// How many parents up `pid` is from us; -1 when it is none of ours.
int AncestorDistance(long pid) {
  long p = ::getppid();
  for (int distance = 1; p > 1 && distance < 64; ++distance) {
    if (p == pid) return distance;
    std::ifstream stat("/proc/" + std::to_string(p) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...: comm may hold anything but ends at the last ')'.
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    rest >> state >> p;
  }
  return -1;
}

// The server's pid in STY ("1234.pts-0.host") or TMUX ("socket,1234,0").
long PidIn(const std::string& value, char before) {
  std::size_t at = before ? value.find(before) : 0;
  if (at == std::string::npos) return 0;
  return std::strtol(value.c_str() + at + (before ? 1 : 0), nullptr, 10);
}

// Inside GNU screen, and not in a tmux that runs inside it.
bool InGnuScreen(const std::string& sty, const std::string& tmux) {
  if (sty.empty()) return false;
  if (tmux.empty()) return true;
  int screen = AncestorDistance(PidIn(sty, 0));
  int t = AncestorDistance(PidIn(tmux, ','));
  return screen > 0 && (t < 0 || screen < t);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// What terminfo says of a terminal type.
struct Terminfo {
  bool known = false;
  bool cup = false, smcup = false, kmous = false, rgb = false, ss = false;
  bool rep = false, csr = false, il = false, dl = false;
  int colours = -1;
  std::string acsc, smacs, rmacs, enacs;
};

std::string String(const char* cap) {
  char* s = tigetstr(cap);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

bool HasString(const char* cap) { return !String(cap).empty(); }

Terminfo Lookup(const std::string& term) {
  Terminfo t;
  if (term.empty()) return t;
  // terminfo keeps one current terminal: one look-up at a time.
  static std::mutex lock;
  std::lock_guard<std::mutex> hold(lock);
  TERMINAL* previous = cur_term;
  int error = 0;
  if (setupterm(term.c_str(), -1, &error) != OK) {
    set_curterm(previous);
    return t;
  }
  t.known = true;
  t.cup = HasString("cup");
  t.smcup = HasString("smcup");
  t.kmous = HasString("kmous");
  t.ss = HasString("Ss");
  t.rep = HasString("rep");
  t.csr = HasString("csr");
  t.il = HasString("il");
  t.dl = HasString("dl");
  t.rgb = tigetflag("RGB") > 0;
  t.colours = tigetnum("colors");
  t.acsc = String("acsc");
  t.smacs = String("smacs");
  t.rmacs = String("rmacs");
  t.enacs = String("enacs");
  del_curterm(set_curterm(previous));
  return t;
}

// The private modes attaching sets: on entry `on`, and what a terminal
// that cannot restore them gets on leaving (their usual defaults).
struct PrivateMode {
  int number;
  bool on;
  bool usual;
  enum Needs { kAlways, kMouse, kXterm } needs;
};
constexpr std::array<PrivateMode, 10> kModes = {{
    {7, false, true, PrivateMode::kAlways},     // autowrap: the last column is safe to write
    {25, false, true, PrivateMode::kAlways},    // cursor, shown when drawn
    {1000, true, false, PrivateMode::kMouse},   // mouse presses
    {1002, true, false, PrivateMode::kMouse},   // and drags
    {1003, true, false, PrivateMode::kMouse},   // and motion
    {1006, true, false, PrivateMode::kMouse},   // in SGR form
    {1035, false, true, PrivateMode::kXterm},   // Num Lock leaves the keypad its own codes
    {1036, true, false, PrivateMode::kXterm},   // Meta sends Esc first
    {1039, true, false, PrivateMode::kXterm},   // and so does Alt
    {1049, true, false, PrivateMode::kAlways},  // alternate screen (below)
}};

bool Wanted(const PrivateMode& m, const Capabilities& c) {
  if (m.number == 1049) return false;  // entered first and left last
  switch (m.needs) {
    case PrivateMode::kMouse:
      // Through GNU screen the outer terminal reports to whichever window
      // is in front: clicks and drags, not every motion.
      return c.mouse && !(c.gnu_screen && m.number == 1003);
    case PrivateMode::kXterm:
      return c.xterm_modes;
    default:
      return true;
  }
}

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// CSI ? a ; b ; c final, for the modes wanted.
std::string ModeList(const Capabilities& c, char final) {
  std::string s = "\x1b[?";
  bool first = true;
  for (const PrivateMode& m : kModes) {
    if (!Wanted(m, c)) continue;
    if (!first) s += ';';
    first = false;
    AppendNumber(s, m.number);
  }
  return s + final;
}

// A private mode set or reset. GNU screen holds a lone Esc back while it
// reads mouse reports itself (until the next byte comes), so there the
// outer terminal is asked for them directly, through screen.
void AppendMode(std::string& s, const PrivateMode& m, bool on, const Capabilities& c) {
  bool outer = c.gnu_screen && m.needs == PrivateMode::kMouse;
  if (outer) s += "\x1bP";
  s += "\x1b[?";
  AppendNumber(s, m.number);
  s += on ? 'h' : 'l';
  if (outer) s += "\x1b\\";
}

// xterm's modifyOtherKeys 2, and the query whose answer tells that it took.
constexpr const char* kKeysApart = "\x1b[>4;2m";
constexpr const char* kKeysQuery = "\x1b[?4m";
constexpr const char* kKeysAsBefore = "\x1b[>4m";

}  // namespace

TerminalEnvironment TerminalEnvironment::OfProcess() {
  TerminalEnvironment e;
  e.term = Env("TERM");
  e.colorterm = Env("COLORTERM");
  e.xterm_version = Env("XTERM_VERSION");
  e.gnu_screen = InGnuScreen(Env("STY"), Env("TMUX"));
  e.tmux = !e.gnu_screen && !Env("TMUX").empty();
  e.colours = ParseTerminalColours(Env("PC_COLOURS")).value_or(TerminalColours::kAuto);
  e.charset = Charset::OfLocale();
  return e;
}

Capabilities Capabilities::Of(const TerminalEnvironment& env) {
  Capabilities c;
  c.term = env.term;
  c.charset = env.charset;
  Terminfo t = Lookup(env.term);
  c.known = t.known;
  c.addressable = t.cup;
  c.alternate_screen = t.smcup;
  c.mouse = t.kmous;
  if (!t.smacs.empty() && !t.rmacs.empty()) {
    c.acsc = t.acsc;
    c.line_drawing_on = t.smacs;
    c.line_drawing_off = t.rmacs;
    c.line_drawing_enable = t.enacs;
  }
  c.gnu_screen = env.gnu_screen;
  // Terminals that answer to xterm's name take its private modes or ignore
  // them; a real xterm says so in XTERM_VERSION, also under another TERM.
  // (Inside a multiplexer XTERM_VERSION is the outer terminal's.)
  bool inner = env.gnu_screen || env.tmux;
  c.xterm_modes = StartsWith(env.term, "xterm") || (!env.xterm_version.empty() && !inner);
  // Multiplexers pass cursor shapes on.
  c.cursor_styles =
      t.ss || c.xterm_modes || StartsWith(env.term, "screen") || StartsWith(env.term, "tmux");
  // tmux repeats characters, though its terminfo entries do not say so.
  c.repeat = t.rep || (env.tmux && !env.gnu_screen &&
                       (StartsWith(env.term, "tmux") || StartsWith(env.term, "screen")));
  // tmux (3.3) forgets the last character when it was not ASCII, whatever
  // its terminfo entry promises: a frame's run of ─ would stay one cell.
  c.repeat_ascii_only = env.tmux && !env.gnu_screen;
  c.scroll_lines = t.csr && t.il && t.dl;
  // xterm itself reports keys apart when asked; elsewhere its answer to the
  // query tells.
  bool real_xterm = !env.xterm_version.empty() && !inner;
  c.keys_apart = real_xterm;
  if (env.colorterm == "truecolor" || env.colorterm == "24bit" || t.rgb)
    c.colours = ColourDepth::kTrueColour;
  else if (t.colours >= 256 || real_xterm)
    c.colours = ColourDepth::k256;
  else if (t.colours >= 8)
    c.colours = ColourDepth::kAnsi;
  else
    c.colours = ColourDepth::kMono;
  switch (env.colours) {
    case TerminalColours::kAnsi:
      c.colours = ColourDepth::kAnsi;
      break;
    case TerminalColours::k256:
      c.colours = ColourDepth::k256;
      break;
    case TerminalColours::kTrueColour:
      c.colours = ColourDepth::kTrueColour;
      break;
    case TerminalColours::kAuto:
      break;
  }
  return c;
}

std::string Capabilities::Refusal() const {
  if (term.empty()) return "TERM is not set: which terminal is this?";
  if (!known) return "TERM=" + term + " is not in the terminfo database";
  if (!addressable) return "the terminal TERM=" + term + " cannot place the cursor";
  return {};
}

std::string Capabilities::EnterSequence() const {
  std::string s;
  // The user's modes first, for the terminals that can give them back.
  if (xterm_modes) s += ModeList(*this, 's');
  if (alternate_screen) s += "\x1b[?1049h";
  for (const PrivateMode& m : kModes)
    if (Wanted(m, *this)) AppendMode(s, m, m.on, *this);
  // The application keypad: its keys apart from the main keyboard's.
  s += "\x1b=";
  if (!charset.utf8()) s += line_drawing_enable;
  if (xterm_modes) s += std::string(kKeysApart) + kKeysQuery;
  return s;
}

std::string Capabilities::QuerySequence() const { return xterm_modes ? kKeysQuery : ""; }

std::string Capabilities::LeaveSequence() const {
  std::string s = "\x1b>\x1b[0m";
  if (xterm_modes) s += kKeysAsBefore;
  for (auto m = kModes.rbegin(); m != kModes.rend(); ++m)
    if (Wanted(*m, *this)) AppendMode(s, *m, m->usual, *this);
  if (xterm_modes) s += ModeList(*this, 'r');
  if (cursor_styles) s += "\x1b[0 q";
  if (alternate_screen) s += "\x1b[?1049l";
  return s;
}

}  // namespace pc::terminal

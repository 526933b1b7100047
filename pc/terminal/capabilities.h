// What the terminal in front of us can do: from its terminfo entry (TERM),
// the locale, and what terminals tell about themselves in the environment.
#pragma once

#include <string>

#include "pc/machine/config.h"
#include "pc/terminal/charset.h"

namespace pc::terminal {

enum class ColourDepth { kMono, kAnsi, k256, kTrueColour };

// The environment that decides, so that tests can give their own.
struct TerminalEnvironment {
  std::string term;           // TERM; empty: not set
  std::string colorterm;      // COLORTERM ("truecolor", "24bit")
  std::string xterm_version;  // XTERM_VERSION: a real xterm
  bool gnu_screen = false;    // inside GNU screen (STY), nearer than any tmux
  bool tmux = false;          // inside tmux (TMUX), nearer than any GNU screen
  // By hand: PC_COLOURS (pc's --colours), else the machine's setting.
  TerminalColours colours = TerminalColours::kAuto;
  Charset charset = Charset::Utf8();

  static TerminalEnvironment OfProcess();
};

struct Capabilities {
  std::string term;
  bool known = false;        // terminfo has an entry for TERM
  bool addressable = false;  // places the cursor
  bool alternate_screen = false;
  bool mouse = false;              // xterm mouse reports
  bool xterm_modes = false;        // private modes 1035, 1036, 1039, XTSAVE/XTRESTORE
  bool keys_apart = false;         // modifyOtherKeys known to be on before the terminal says
  bool cursor_styles = false;      // DECSCUSR
  bool repeat = false;             // REP: the last character again, n times
  bool repeat_ascii_only = false;  // REP after ASCII characters only (tmux)
  bool scroll_lines = false;       // scrolling region and line insert/delete
  bool gnu_screen = false;
  ColourDepth colours = ColourDepth::kAnsi;
  Charset charset = Charset::Utf8();
  // terminfo's line-drawing set, for a charset without the box characters:
  // its characters (acsc), into it and out (smacs, rmacs), enabling (enacs).
  std::string acsc, line_drawing_on, line_drawing_off, line_drawing_enable;

  static Capabilities Of(const TerminalEnvironment& env);
  static Capabilities OfProcess() { return Of(TerminalEnvironment::OfProcess()); }

  // Why the machine cannot be shown here; empty when it can.
  std::string Refusal() const;
  // What attaching sends, and what gives the user's modes back.
  std::string EnterSequence() const;
  std::string LeaveSequence() const;
  // What a program of an attached machine asks again: how keys come.
  std::string QuerySequence() const;
};

}  // namespace pc::terminal

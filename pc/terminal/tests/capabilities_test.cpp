/*
 * Pins down what Capabilities::Of makes of a TerminalEnvironment. The tests fill environments by
 * hand instead of reading the process's own, then compare the resulting flags, the Refusal text or
 * the exact bytes of EnterSequence and LeaveSequence. The terminals named in the tables have to be
 * in the terminfo database of the machine running the tests, because an unknown TERM gives a
 * refusal.
 */
#include "pc/terminal/capabilities.h"

#include <gtest/gtest.h>

#include <string>

namespace pc::terminal {
namespace {

// Only TERM is filled in; the other fields keep their defaults, so a case that depends on tmux,
// GNU screen or an xterm version sets it afterwards.
TerminalEnvironment Env(const char* term) {
  TerminalEnvironment e;
  e.term = term;
  return e;
}

TEST(Capabilities, TerminfoAndTheEnvironmentSayWhatTheTerminalTakes) {
  struct Case {
    TerminalEnvironment env;
    bool addressable, alternate, mouse, xterm_modes, keys_apart;
    ColourDepth colours;
  };
  auto xterm = Env("xterm");
  xterm.xterm_version = "XTerm(379)";
  auto truecolor = Env("xterm-256color");
  truecolor.colorterm = "truecolor";
  // Copied with its colorterm still set, so the kAnsi row shows that an explicit colour choice
  // outranks what colorterm claims.
  auto by_hand = truecolor;
  by_hand.colours = TerminalColours::kAnsi;
  // Carries the same version string as the xterm case, yet its row expects kAnsi and no
  // keys_apart: with GNU screen in between, the xterm version must not count.
  auto screen_in_xterm = Env("screen");
  screen_in_xterm.xterm_version = "XTerm(379)";
  screen_in_xterm.gnu_screen = true;
  const Case cases[] = {
      // Debian's xterm says TERM=xterm (8 colours) but has 256 and more.
      {xterm, true, true, true, true, true, ColourDepth::k256},
      {Env("xterm-256color"), true, true, true, true, false, ColourDepth::k256},
      {truecolor, true, true, true, true, false, ColourDepth::kTrueColour},
      {by_hand, true, true, true, true, false, ColourDepth::kAnsi},
      {Env("xterm-direct"), true, true, true, true, false, ColourDepth::kTrueColour},
      {Env("screen"), true, true, true, false, false, ColourDepth::kAnsi},
      {Env("screen-256color"), true, true, true, false, false, ColourDepth::k256},
      {screen_in_xterm, true, true, true, false, false, ColourDepth::kAnsi},
      {Env("tmux-256color"), true, true, true, false, false, ColourDepth::k256},
      {Env("linux"), true, false, true, false, false, ColourDepth::kAnsi},
      {Env("vt100"), true, false, false, false, false, ColourDepth::kMono},
      {Env("dumb"), false, false, false, false, false, ColourDepth::kMono},
  };
  for (const Case& c : cases) {
    Capabilities caps = Capabilities::Of(c.env);
    EXPECT_EQ(caps.addressable, c.addressable) << c.env.term;
    EXPECT_EQ(caps.alternate_screen, c.alternate) << c.env.term;
    EXPECT_EQ(caps.mouse, c.mouse) << c.env.term;
    EXPECT_EQ(caps.xterm_modes, c.xterm_modes) << c.env.term;
    EXPECT_EQ(caps.keys_apart, c.keys_apart) << c.env.term;
    EXPECT_EQ(caps.colours, c.colours) << c.env.term;
    // Refusal must be empty exactly when the cursor can be placed, so dumb is the one row with a
    // reason.
    EXPECT_EQ(caps.Refusal().empty(), c.addressable) << c.env.term;
  }
}

TEST(Capabilities, DrawingUsesRepeatAndScrollingWhereTheTerminalHasThem) {
  struct Case {
    TerminalEnvironment env;
    bool repeat, scroll_lines;
  };
  // Same TERM as the plain tmux-256color row; the tmux flag alone turns repeat from false to true.
  auto in_tmux = Env("tmux-256color");
  in_tmux.tmux = true;
  auto screen_in_tmux = Env("screen");
  screen_in_tmux.tmux = true;
  const Case cases[] = {
      {Env("xterm-256color"), true, true},
      // tmux repeats, but its terminfo entry does not say so.
      {in_tmux, true, true},
      {screen_in_tmux, true, true},
      {Env("tmux-256color"), false, true},
      {Env("linux"), false, true},
      {Env("vt100"), false, false},
  };
  for (const Case& c : cases) {
    Capabilities caps = Capabilities::Of(c.env);
    EXPECT_EQ(caps.repeat, c.repeat) << c.env.term << " tmux " << c.env.tmux;
    EXPECT_EQ(caps.scroll_lines, c.scroll_lines) << c.env.term;
  }
}

TEST(Capabilities, TerminalsThatCannotShowTheMachineAreToldWhy) {
  EXPECT_EQ(Capabilities::Of(Env("")).Refusal(), "TERM is not set: which terminal is this?");
  EXPECT_EQ(Capabilities::Of(Env("nonesuch")).Refusal(),
            "TERM=nonesuch is not in the terminfo database");
  EXPECT_EQ(Capabilities::Of(Env("dumb")).Refusal(),
            "the terminal TERM=dumb cannot place the cursor");
}

TEST(Capabilities, XtermIsAskedForThePcKeyboardAndGivenTheUsersModesBack) {
  auto env = Env("xterm");
  env.xterm_version = "XTerm(379)";
  Capabilities c = Capabilities::Of(env);
  // One list serves both directions: the modes saved on entry with a final s are restored on
  // leaving with a final r. The save has to come before the first mode change, and the restore
  // after the plain resets, or the resets would overwrite the user's values.
  std::string modes = "7;25;1000;1002;1003;1006;1035;1036;1039";
  // The closing \x1b[?4m queries modifyOtherKeys after \x1b[>4;2m has set it, so the order of
  // these two matters.
  EXPECT_EQ(c.EnterSequence(),
            "\x1b[?" + modes +
                "s\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h"
                "\x1b[?1035l\x1b[?1036h\x1b[?1039h\x1b=\x1b[>4;2m\x1b[?4m");
  EXPECT_EQ(c.LeaveSequence(),
            "\x1b>\x1b[0m\x1b[>4m\x1b[?1039l\x1b[?1036l\x1b[?1035h\x1b[?1006l\x1b[?1003l"
            "\x1b[?1002l\x1b[?1000l\x1b[?25h\x1b[?7h\x1b[?" +
                modes + "r\x1b[0 q\x1b[?1049l");
  // tmux knows neither the save nor xterm's keyboard modes.
  Capabilities tmux = Capabilities::Of(Env("screen"));
  EXPECT_EQ(tmux.EnterSequence(),
            "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b=");
  // GNU screen passes the mouse modes on to the terminal it runs in.
  auto in_screen = Env("screen");
  in_screen.gnu_screen = true;
  Capabilities screen = Capabilities::Of(in_screen);
  EXPECT_EQ(screen.EnterSequence(),
            "\x1b[?1049h\x1b[?7l\x1b[?25l\x1bP\x1b[?1000h\x1b\\\x1bP\x1b[?1002h\x1b\\"
            "\x1bP\x1b[?1006h\x1b\\\x1b=");
  EXPECT_EQ(screen.LeaveSequence(),
            "\x1b>\x1b[0m\x1bP\x1b[?1006l\x1b\\\x1bP\x1b[?1002l\x1b\\"
            "\x1bP\x1b[?1000l\x1b\\\x1b[?25h\x1b[?7h\x1b[0 q\x1b[?1049l");
  // vt100: no alternate screen, mouse or cursor shapes.
  Capabilities vt100 = Capabilities::Of(Env("vt100"));
  EXPECT_EQ(vt100.EnterSequence(), "\x1b[?7l\x1b[?25l\x1b=");
  EXPECT_EQ(vt100.LeaveSequence(), "\x1b>\x1b[0m\x1b[?25h\x1b[?7h");
}

}  // namespace
}  // namespace pc::terminal

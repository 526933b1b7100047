// Draws with the colour, window and button operations, as its tail says:
//   window|button|pressed X1 Y1 X2 Y2 FG BG SLOT TEXT;  press SLOT
//   caption X Y FG BG TEXT;  frames X1 Y1 X2 Y2 FG BG (both halves)
//   fill P;  colors FG BG;  moveto X Y;  write TEXT;  blink 0|1
//   cursor 0|1;  restore CURSOR BLINK;  keep X Y W H SAVE
//   poll (KeyScan preset to 0, reports it);  wslot N;  bslot N
// and the common actions of script.h.
#include <string>

#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"
#include "screenlib/screen.h"
#include "screenlib/tests/script.h"
#include "screenlib/video.h"
#include "screenlib/windows.h"

namespace {

using screenlib::testing::Action;

template <class Slot>
std::string Describe(const Slot* s, const std::string& text) {
  if (!s) return "none";
  return std::to_string(s->X1) + " " + std::to_string(s->Y1) + " " + std::to_string(s->X2) + " " +
         std::to_string(s->Y2) + " " + std::to_string(s->Fg) + " " + std::to_string(s->Bg) + " [" +
         text + "]";
}

int Body() {
  static screenlib::TScreen screen;
  for (const Action& a : screenlib::testing::Actions()) {
    if (screenlib::testing::CommonAction(a)) continue;
    auto n = [&](int i) { return a.Int(i); };
    if (a.verb == "window") {
      screen.DrawWindow(n(0), n(1), n(2), n(3), n(4), n(5), n(6), a.Text(7));
    } else if (a.verb == "button") {
      screen.DrawButton(n(0), n(1), n(2), n(3), n(4), n(5), n(6), a.Text(7));
    } else if (a.verb == "pressed") {
      screen.DrawPressedButton(n(0), n(1), n(2), n(3), n(4), n(5), n(6), a.Text(7));
    } else if (a.verb == "press") {
      screen.PressButton(n(0));
    } else if (a.verb == "caption") {
      screenlib::DrawCaption(n(0), n(1), n(2), n(3), a.Text(4));
    } else if (a.verb == "frames") {
      screenlib::FrameTopLeft(n(0), n(1), n(2), n(3), n(4), n(5));
      screenlib::FrameBottomRight(n(0), n(1), n(2), n(3), n(4), n(5));
    } else if (a.verb == "fill") {
      screen.FillScreen(n(0));
    } else if (a.verb == "colors") {
      screen.SetColors(n(0), n(1));
    } else if (a.verb == "moveto") {
      screen.MoveTo(n(0), n(1));
    } else if (a.verb == "write") {
      pc::crt::Write(a.args);
    } else if (a.verb == "blink") {
      screenlib::SetBlink(n(0) != 0);
    } else if (a.verb == "cursor") {
      screen.ShowCursor(n(0) != 0);
    } else if (a.verb == "restore") {
      screen.RestoreVideo(n(0) != 0, n(1) != 0);
    } else if (a.verb == "keep") {
      screenlib::KeepRect(n(0), n(1), n(2), n(3), 0, n(4) != 0);
    } else if (a.verb == "poll") {
      screenlib::KeyScan = 0;
      screen.PollKey();
      screenlib::testing::Report("scan " + std::to_string(screenlib::KeyScan) + " code " +
                                 std::to_string(screenlib::KeyCode));
    } else if (a.verb == "wslot") {
      const auto* s = screen.WindowSlot(n(0));
      screenlib::testing::Report(Describe(s, s ? s->Title.str() : ""));
    } else if (a.verb == "bslot") {
      const auto* s = screen.ButtonSlot(n(0));
      screenlib::testing::Report(Describe(s, s ? s->Caption.str() : ""));
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

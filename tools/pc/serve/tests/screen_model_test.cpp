// A viewer who joins between two bytes of the stream is drawn the snapshot
// and then follows the stream: it must end up showing what a terminal that
// had the whole stream shows, cell for cell, cursor and modes included.
#include "tools/pc/serve/screen_model.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <string>

namespace pc_serve {
namespace {

struct Terminal {
  Terminal() : vt(vterm_new(25, 80)) {
    vterm_set_utf8(vt, 1);
    screen = vterm_obtain_screen(vt);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
  }
  ~Terminal() { vterm_free(vt); }
  void Write(const std::string& s) { vterm_input_write(vt, s.data(), s.size()); }
  // Every cell as characters and colours, then the cursor.
  std::string Picture() {
    std::string out;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 80; ++x) {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen, VTermPos{y, x}, &c);
        vterm_screen_convert_color_to_rgb(screen, &c.fg);
        vterm_screen_convert_color_to_rgb(screen, &c.bg);
        // An empty cell looks like a blank.
        out += std::to_string(c.chars[0] ? c.chars[0] : ' ') + "/" + std::to_string(c.fg.rgb.red) +
               "," + std::to_string(c.fg.rgb.blue) + "/" + std::to_string(c.bg.rgb.red) + "," +
               std::to_string(c.bg.rgb.blue) + " ";
      }
    VTermPos p{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
    return out + "cursor " + std::to_string(p.row) + "," + std::to_string(p.col);
  }
  VTerm* vt;
  VTermScreen* screen;
};

struct Join {
  const char* what;
  const char* before;  // the stream before the viewer joins
  const char* after;   // and after
};

const Join kJoins[] = {
    {"colours of the pen go on", "\x1b[38;2;170;0;0;48;2;0;0;170mHallo\x1b[5;10H", "Welt"},
    {"text where the cursor was left", "\x1b[2J\x1b[3;4HA\x1b[38;5;130mB", "C\x1b[10;1HD"},
    {"autowrap off: the last column is overwritten", "\x1b[?7l\x1b[1;79H", "XYZ"},
    {"a frame cut inside its scroll", "1\r\n2\r\n3\r\n4\r\n5\x1b[2;4r",
     "\x1b[2H\x1b[1M\x1b[r\x1b[9H"},
    {"the alternate screen", "main\x1b[?1049h\x1b[Halt", "\x1b[2Hscreen"},
    {"umlauts and boxes", "\x1b[Häöü ╔═╗ ░▒▓", "\x1b[2H█▄▌"},
    {"runs repeated", "\x1b[HA\x1b[10b", "\x1b[2HB\x1b[5b"},
};

TEST(ScreenModel, AViewerWhoJoinsLateShowsWhatTheWholeStreamShows) {
  for (const Join& j : kJoins) {
    ScreenModel model(TerminalSize{80, 25});
    Terminal whole, late;
    model.Feed(j.before);
    whole.Write(j.before);
    // Whatever the late viewer showed before is gone.
    late.Write("\x1b[31mold\x1b[?7h\x1b[5;6r");
    late.Write(model.Snapshot());
    model.Feed(j.after);
    whole.Write(j.after);
    late.Write(j.after);
    EXPECT_EQ(late.Picture(), whole.Picture()) << j.what;
  }
}

TEST(ModeTracker, ModesAndResizeRequestsCutBetweenReads) {
  ModeTracker t;
  EXPECT_FALSE(t.Feed("\x1b[?10"));
  EXPECT_FALSE(t.Feed("00;1006h\x1b[?25l\x1b"));
  EXPECT_FALSE(t.Feed("=\x1b[2 q"));
  auto asked = t.Feed("\x1b[8;33;");
  EXPECT_FALSE(asked);
  asked = t.Feed("80t");
  ASSERT_TRUE(asked);
  EXPECT_EQ(*asked, (TerminalSize{80, 33}));
  std::string s = t.Sequence();
  for (const char* want : {"\x1b[?1000h", "\x1b[?1006h", "\x1b[?25l", "\x1b=", "\x1b[2 q"})
    EXPECT_NE(s.find(want), std::string::npos) << want;
  // Other requests of the window are no size.
  EXPECT_FALSE(t.Feed("\x1b[22;0;0t\x1b[14t"));
  t.Feed("\x1b>\x1b[?1000l");
  s = t.Sequence();
  EXPECT_NE(s.find("\x1b>"), std::string::npos);
  EXPECT_NE(s.find("\x1b[?1000l"), std::string::npos);
}

}  // namespace
}  // namespace pc_serve

// The attribute rules of SetColors, the cursor and the key poll, in a
// machine of the test's own.
#include <gtest/gtest.h>

#include "pc/bios/keyboard.h"
#include "pc/bios/video.h"
#include "pc/machine/process.h"
#include "pc/runtime/crt.h"
#include "pc/testing/scoped_process.h"
#include "screenlib/screen.h"
#include "screenlib/video.h"

namespace screenlib {
namespace {

// The background fills the high four bits and the foreground the low four: 15 on 9 gives 9 * 16 +
// 15 = 0x9F, which needs blinking off to show as a bright background. A foreground of 20 is 4 plus
// the blink bit: on background 1 that is 0x14 with bit 7 set, 0x94.
TEST(SetColors, AttributeAndBlink) {
  struct Case {
    uint8_t before;
    bool blink_before;
    int fg, bg;
    uint8_t attr;
    bool blink;
  } cases[] = {
      {0x07, true, 15, 9, 0x9F, false},  // bright background through bit 7
      {0x07, true, 0, 7, 0x70, true},    {0x07, true, 14, 8, 0x8E, false},  // yellow on dark grey
      {0x9F, false, 0, 7, 0x70, false},  // a dark background does not switch blinking on
      {0xFF, true, 1, 0, 0x01, true},    // bit 7 cleared
      {0x07, true, 20, 1, 0x94, true},   // a foreground above 15 blinks
      {0x07, true, 15, 15, 0xFF, false},
  };
  pc::testing::ScopedProcess process;
  TScreen screen;
  for (const Case& c : cases) {
    // Attribute and blink state outlast a call, so each case sets both first; the results depend
    // on them.
    pc::crt::SetTextAttr(c.before);
    pc::bios::SetBlink(c.blink_before);
    screen.SetColors(c.fg, c.bg);
    EXPECT_EQ(pc::crt::TextAttr(), c.attr) << c.fg << " on " << c.bg;
    EXPECT_EQ(pc::bios::Blink(), c.blink) << c.fg << " on " << c.bg;
    SetColorsPlain(c.fg, c.bg);
    EXPECT_EQ(pc::crt::TextAttr(), c.attr) << "plain twin";
  }
}

TEST(MoveTo, PositionsOutsideTheScreenAreIgnored) {
  pc::testing::ScopedProcess process;
  TScreen screen;
  screen.MoveTo(10, 7);
  // One step beyond each edge of the 80 by 25 screen; the cursor has to stay at 10,7.
  for (auto [x, y] : {std::pair{0, 5}, {81, 5}, {5, 0}, {5, 26}}) {
    screen.MoveTo(x, y);
    MoveToPlain(x, y);
    EXPECT_EQ(pc::crt::WhereX(), 10) << x << "," << y;
    EXPECT_EQ(pc::crt::WhereY(), 7) << x << "," << y;
  }
  // The last cell is still inside.
  screen.MoveTo(80, 25);
  EXPECT_EQ(pc::crt::WhereX(), 80);
}

TEST(ShowCursorAndRestoreVideo, ShapeAndBlink) {
  pc::testing::ScopedProcess process;
  TScreen screen;
  auto& bios = pc::State().bios;
  screen.ShowCursor(false);
  // Bit 5 of the start line switches the cursor off.
  EXPECT_EQ(bios.cursor_start, 0x20);
  EXPECT_EQ(bios.cursor_end, 0);
  pc::bios::SetBlink(false);
  screen.RestoreVideo(false, false);
  EXPECT_EQ(bios.cursor_start, 0x20) << "false changes nothing";
  EXPECT_FALSE(pc::bios::Blink());
  screen.RestoreVideo(true, true);
  EXPECT_EQ(bios.cursor_start, 6);
  EXPECT_EQ(bios.cursor_end, 7);
  EXPECT_TRUE(pc::bios::Blink());
}

TEST(PollKey, ReadsAWaitingKeyAndLeavesTheVariablesOtherwise) {
  pc::testing::ScopedProcess process;
  TScreen screen;
  // Arbitrary marks that a poll without a waiting key must leave as they are.
  KeyScan = 0x55;
  KeyAscii = 0x66;
  screen.PollKey();
  EXPECT_EQ(KeyScan, 0x55);
  EXPECT_EQ(KeyAscii, 0x66);
  // The scan code is in the high byte and the character in the low one: 0x1C0D is Enter, scan 0x1C
  // with carriage return 0x0D.
  pc::bios::PushKey(pc::State(), 0x1C0D);
  screen.PollKey();
  EXPECT_EQ(KeyScan, 0x1C);
  EXPECT_EQ(KeyAscii, 0x0D);
  EXPECT_EQ(KeyCode, 0x1C0D);
  EXPECT_FALSE(pc::bios::PeekKey()) << "the key was taken";
}

}  // namespace
}  // namespace screenlib

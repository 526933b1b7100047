// Windows, captions, buttons and shade backgrounds as they land on the screen.
#include <gtest/gtest.h>

#include <string>

#include "screenlib/tests/probe_machine.h"

namespace screenlib::testing {
namespace {

using pc::testing::TestMachine;

// Code page 437: the full block, the upper and lower half blocks and the light shade.
constexpr uint8_t kBlock = 0xDB, kUpper = 0xDF, kLower = 0xDC, kShade = 0xB0;

// Runs one script in the draw probe and returns the last row. EXPECT_EQ does not stop, so a failed
// run still returns whatever stands there. Only scripts with a reporting action such as wslot or
// bslot have a result worth comparing.
std::string Draw(TestMachine& m, const std::string& script) {
  auto r = m.Run("screenlib-draw", {script}, "", Timeout());
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  return Reported(m);
}

// The window of 23, 9, 57, 16 with a 16-character title, cell by cell.
void ExpectRedWindow(TestMachine& m, uint8_t frame, uint8_t title) {
  // The title is drawn with a space on either side, 18 cells in all. Centred in the 35 cells from
  // 23 to 57 it has (35 - 18) / 2 = 8 cells before it, so it starts at column 31.
  const std::string kTitle = " Sechzehn Zeichen ";
  // The loops go one cell beyond the window on each side, so anything drawn outside it is caught
  // too.
  for (int y = 8; y <= 17; ++y)
    for (int x = 22; x <= 58; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      uint8_t ch = ' ', attr = 0x07;
      if (y >= 9 && y <= 16 && x >= 23 && x <= 57) {
        attr = frame;
        // The side columns are tested before the top and bottom rows because the corners are full
        // blocks, not half ones.
        if (x == 23 || x == 57)
          ch = kBlock;
        else if (y == 9)
          ch = kUpper;
        else if (y == 16)
          ch = kLower;
        if (y == 9 && x >= 31 && x < 31 + static_cast<int>(kTitle.size())) {
          ch = static_cast<uint8_t>(kTitle[static_cast<std::size_t>(x - 31)]);
          attr = title;
        }
      }
      EXPECT_EQ(m.Char(x, y), ch);
      EXPECT_EQ(m.Attr(x, y), attr);
    }
}

TEST(DrawWindow, ColourWindowCellByCell) {
  TestMachine m(Fast());
  Draw(m, "colour 1;window 23 9 57 16 4 12 0 Sechzehn Zeichen");
  // An attribute is background * 16 + foreground: 4 on 12 gives C4h. The title does not use the
  // window's colours.
  ExpectRedWindow(m, 0xC4, 0x7F);
  EXPECT_EQ(m.state().bios.blink, 0) << "background 12 switches blinking off";
}

TEST(DrawWindow, MonochromeUsesWhiteOnGreyAndRecordsIt) {
  TestMachine m(Fast());
  // Without colour the requested 4 on 12 is replaced by 15 on 7, and the slot keeps the replaced
  // pair, not the requested one.
  EXPECT_EQ(Draw(m, "colour 0;window 23 9 57 16 4 12 2 Sechzehn Zeichen;wslot 2"),
            "23 9 57 16 15 7 [Sechzehn Zeichen]");
  ExpectRedWindow(m, 0x7F, 0x9F);
  EXPECT_EQ(m.state().bios.blink, 0) << "the title's background 9";
}

TEST(DrawWindow, SlotRules) {
  struct Case {
    const char* script;
    const char* slot;
  } cases[] = {
      // "-1" draws no title and leaves the slot as it was.
      {"window 10 5 30 10 1 2 3 Erst;window 40 5 60 10 4 5 3 -1;wslot 3", "10 5 30 10 1 2 [Erst]"},
      // A title of X2 - X1 characters is not drawn, but recorded.
      {"window 10 5 20 10 1 2 1 0123456789;wslot 1", "10 5 20 10 1 2 [0123456789]"},
      // Slot 0 records nothing; the title is cut to 80 for the slot.
      {"window 10 5 20 10 1 2 0 X;wslot 1", "0 0 0 0 0 0 []"},
  };
  for (const Case& c : cases) {
    // A fresh machine for each case, so that no screen contents carry over from the one before.
    TestMachine m(Fast());
    EXPECT_EQ(Draw(m, std::string("colour 1;") + c.script), c.slot) << c.script;
  }
  // The window is 11 cells wide. A title of 10 would need 12 with its two spaces, so the top row
  // has to show nothing but the frame.
  TestMachine m(Fast());
  Draw(m, "colour 1;window 10 5 20 10 1 2 1 0123456789");
  EXPECT_EQ(m.Text(10, 5, 11), "█▀▀▀▀▀▀▀▀▀█");
}

TEST(DrawWindow, ShadowRightAndBelow) {
  TestMachine m(Fast());
  Draw(m, "colour 1;shadow 1;window 10 5 30 10 1 2 0 -1");
  // The window ends at column 30 and row 10. Its shadow is two columns wide on the right and one
  // row high below, moved down by one row and right by two columns.
  for (int y = 6; y <= 11; ++y)
    for (int x : {31, 32}) {
      EXPECT_EQ(m.Char(x, y), kShade) << x << "," << y;
      EXPECT_EQ(m.Attr(x, y), 0x08);
    }
  for (int x = 12; x <= 31; ++x) EXPECT_EQ(m.Char(x, 11), kShade) << x;
  EXPECT_EQ(m.Char(11, 11), ' ');
  EXPECT_EQ(m.Char(31, 5), ' ') << "the shadow starts a row below the top";
  EXPECT_EQ(m.Char(33, 6), ' ');
}

TEST(DrawCaption, HotLetterAndCaptionWithoutMarker) {
  TestMachine m(Fast());
  Draw(m, "caption 31 14 0 3        ~Ok;caption 10 3 0 3 Abc");
  EXPECT_EQ(m.Text(31, 14, 10), "       Ok ");
  // One space separates the number 3 from the text, so seven of the eight spaces belong to the
  // caption. They fill columns 31 to 37, which puts the O at 38 and the k at 39.
  for (int x = 31; x <= 39; ++x) EXPECT_EQ(m.Attr(x, 14), x == 38 ? 0x3C : 0x30) << x;
  EXPECT_EQ(m.Attr(40, 14), 0x07) << "the marker takes no cell";
  EXPECT_EQ(m.Text(10, 3, 3), "Ab ") << "all but the last character";
}

// The Ok button of the message box: light red on cyan, white upper-left
// edge, black lower-right edge; the pressed button the other way round.
void ExpectOkButton(TestMachine& m, uint8_t light, uint8_t dark) {
  EXPECT_EQ(m.Text(30, 13, 21), "┌───────────────────┐");
  EXPECT_EQ(m.Text(30, 14, 21), "│       Ok          │");
  EXPECT_EQ(m.Text(30, 15, 21), "└───────────────────┘");
  // The upper-left corner belongs to the light edge and the lower-right one to the dark edge. The
  // other two are split: upper right goes with the right side, lower left with the left side.
  for (int x = 30; x <= 49; ++x) EXPECT_EQ(m.Attr(x, 13), light) << x;
  for (int x = 31; x <= 50; ++x) EXPECT_EQ(m.Attr(x, 15), dark) << x;
  EXPECT_EQ(m.Attr(50, 13), dark);
  EXPECT_EQ(m.Attr(30, 15), light);
  EXPECT_EQ(m.Attr(30, 14), light);
  EXPECT_EQ(m.Attr(50, 14), dark);
  // The button's own foreground is 12, the same as the hot letter, so the whole row has one
  // attribute.
  for (int x = 31; x <= 49; ++x) EXPECT_EQ(m.Attr(x, 14), 0x3C) << x;
}

TEST(DrawButton, RaisedAndPressed) {
  TestMachine m(Fast());
  EXPECT_EQ(Draw(m, "button 30 13 50 15 12 3 1        ~Ok;bslot 1"),
            "30 13 50 15 12 3 [       ~Ok]");
  ExpectOkButton(m, 0x3F, 0x30);
  // Drawn over the raised button on the same machine, so each edge cell has to change its colour.
  Draw(m, "pressed 30 13 50 15 12 3 0        ~Ok");
  ExpectOkButton(m, 0x30, 0x3F);
}

TEST(DrawButton, BrightBackgroundShowsDarkEdgesAndCaptionRow) {
  TestMachine m(Fast());
  // Background 11 is 3 plus the bright bit. Only the interior keeps 11; the edges and the caption
  // row fall back to 3.
  Draw(m, "button 10 3 20 6 0 11 0 ~Ja");
  EXPECT_EQ(m.Attr(12, 5), 0xB0) << "interior in background 11, blinking off";
  EXPECT_EQ(m.Attr(11, 4), 0x3C) << "hot letter on background 3";
  EXPECT_EQ(m.Attr(12, 4), 0x30) << "caption row on background 3";
  EXPECT_EQ(m.Attr(10, 3), 0x3F);
}

TEST(PressButton, ClicksAndEndsRaisedWithTheSlotKept) {
  TestMachine m(Fast());
  // The cls removes the button before press, so the button seen afterwards was drawn entirely from
  // what slot 7 holds.
  EXPECT_EQ(Draw(m, "button 30 13 50 15 12 3 7        ~Ok;cls 07;press 7;bslot 7"),
            "30 13 50 15 12 3 [       ~Ok]");
  ExpectOkButton(m, 0x3F, 0x30);
  const auto& speaker = m.state().speaker;
  // ASSERT here, because the next line reads the first log entry and needs it to exist.
  ASSERT_EQ(speaker.tone_count, 1u);
  EXPECT_EQ(speaker.log[0].hz, 200);
}

TEST(PressButton, OutsideTheTableOnlyClicks) {
  TestMachine m(Fast());
  // Neither 0 nor 21 is a slot number, so there is no button to draw; each press still sounds
  // once.
  Draw(m, "press 0;press 21");
  EXPECT_EQ(m.state().speaker.tone_count, 2u);
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(m.Row(y), std::string(80, ' ')) << y;
}

TEST(FillScreen, ShadePatternsFillRowsOneTo24) {
  TestMachine m(Fast());
  // 177 is B1h, the medium shade, and colours 1 on 7 give the attribute 71h.
  Draw(m, "colors 1 7;fill 177");
  for (int y = 1; y <= 24; ++y) {
    EXPECT_EQ(m.Char(1, y), 0xB1);
    EXPECT_EQ(m.Char(80, y), 0xB1);
    EXPECT_EQ(m.Attr(40, y), 0x71);
  }
  EXPECT_EQ(m.Row(25), std::string(80, ' '));
  // Filling up to the last cell of the screen could scroll it; the top row still being in place
  // shows that it did not.
  EXPECT_EQ(m.Char(1, 1), 0xB1) << "no scroll";

  // 65 is a letter and not a shade character, so the fill is refused and the new machine's screen
  // stays blank.
  TestMachine other(Fast());
  Draw(other, "fill 65");
  EXPECT_EQ(other.Row(1), std::string(80, ' '));
}

}  // namespace
}  // namespace screenlib::testing

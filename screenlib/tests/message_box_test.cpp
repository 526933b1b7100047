// The numbered message box: its cells, its answers and the screen beneath.
#include <gtest/gtest.h>

#include <string>

#include "pc/bios/keyboard.h"
#include "pc/bios/keys.h"
#include "pc/bios/mouse.h"
#include "pc/machine/cp437.h"
#include "pc/testing/live_run.h"
#include "screenlib/tests/probe_machine.h"

namespace screenlib::testing {
namespace {

using pc::testing::TestMachine;

// Looks at the button's bottom right corner and the O of its caption, so that the cells are not
// compared while the box is still being drawn.
bool ButtonDrawn(TestMachine& m) { return m.Char(50, 15) == 0xD9 && m.Char(38, 14) == 'O'; }

// What one message number must look like. Columns count from 1 and x2 is included. With x1 at 0 no
// frame or title is expected, but the text and the button still are.
struct BoxCase {
  int number;
  int x1, x2;         // window columns; 0: no window
  const char* title;  // as drawn, with its spaces
  const char* text;
  int text_column;
};

// Shows the box, checks every cell of rows 9-16 while it waits, answers it.
void ExpectBox(const BoxCase& c, bool colour) {
  SCOPED_TRACE(c.number);
  TestMachine m(Fast());
  // The program runs while the test reads its screen, because the box must be seen before it is
  // answered.
  pc::testing::LiveRun run(
      m, "screenlib-message",
      {std::string("colour ") + (colour ? "1" : "0") + ";message " + std::to_string(c.number)},
      Timeout());
  ASSERT_TRUE(run.WaitUntil([&] { return ButtonDrawn(m); })) << m.ScreenDump();
  // Background in the high digit, foreground in the low: in colour the frame is 4 on 12 and the
  // text 15 on 12.
  const uint8_t frame = colour ? 0xC4 : 0x7F, title_attr = colour ? 0x7F : 0x9F,
                text_attr = colour ? 0xCF : 0x7F;
  const std::string title = c.title;
  // Centres the title with whole-number division. For message 6 the frame is 21 to 59 and the
  // title 18 characters with its spaces: 21 + 19 - 8 - 1 = 31, so it covers columns 31 to 48.
  const int title_column = c.x1 + (c.x2 - c.x1) / 2 - static_cast<int>(title.size() - 2) / 2 - 1;
  // In code page 437 an umlaut is one byte, so the size is also the number of columns.
  const std::string text = pc::cp437::FromUtf8(c.text);
  for (int y = 9; y <= 16; ++y)
    for (int x = 1; x <= 80; ++x) {
      // The button's rectangle is left out here; its middle row is compared after the loop.
      if (y >= 13 && y <= 15 && x >= 30 && x <= 50) continue;  // the button
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      uint8_t ch = ' ', attr = 0x07;
      if (c.x1 && x >= c.x1 && x <= c.x2) {
        attr = frame;
        // The sides are tested before the top and bottom rows, so the corners are expected as full
        // blocks, 0xDB.
        if (x == c.x1 || x == c.x2)
          ch = 0xDB;
        else if (y == 9)
          ch = 0xDF;
        else if (y == 16)
          ch = 0xDC;
        if (y == 9 && x >= title_column && x < title_column + static_cast<int>(title.size())) {
          ch = static_cast<uint8_t>(title[static_cast<std::size_t>(x - title_column)]);
          attr = title_attr;
        }
      }
      // Stands outside the frame test because numbers 0 and -3 show their text without a window.
      if (y == 11 && x >= c.text_column && x < c.text_column + static_cast<int>(text.size())) {
        ch = static_cast<uint8_t>(text[static_cast<std::size_t>(x - c.text_column)]);
        attr = text_attr;
      }
      EXPECT_EQ(m.Char(x, y), ch);
      EXPECT_EQ(m.Attr(x, y), attr);
    }
  EXPECT_EQ(m.Text(30, 14, 21), "│       Ok          │");
  EXPECT_EQ(m.Attr(38, 14), 0x3C);
  EXPECT_EQ(m.state().bios.blink, 0) << "backgrounds 12 (colour) and 9 (title without colour)";
  run.Press("{Enter}");
  EXPECT_EQ(run.End().exit_code, 0);
}

// The number is set right in four places. Numbers 5 and 1004 share the unknown-error text but
// differ in the title word, and 0 and -3 have no window at all.
TEST(ShowMessage, CellsOfTheColourBox) {
  const BoxCase cases[] = {
      {111, 3, 77, " Warnung Nr. # 111 ",
       "Datenträger hat zu wenig Speicher. Bitte anderes Laufwerk wählen.", 8},
      {6, 21, 59, " Fehler Nr. #   6 ", "Programm erfordert eine Maus", 26},
      {1004, 23, 57, " Meldung Nr. #1004 ", "Unbekannter Fehler", 31},
      {5, 23, 57, " Fehler Nr. #   5 ", "Unbekannter Fehler", 31},
      {0, 0, 0, "", "Unbekannter Fehler", 31},
      {-3, 0, 0, "", "Unbekannter Fehler", 31},
  };
  for (const BoxCase& c : cases) ExpectBox(c, true);
}

TEST(ShowMessage, CellsOfTheMonochromeBox) {
  ExpectBox({6, 21, 59, " Fehler Nr. #   6 ", "Programm erfordert eine Maus", 26}, false);
}

TEST(ShowMessage, AnsweredByEnterEscAndALeftClickOnTheButton) {
  // The two clicks hit opposite corners of the button, 30,13 and 50,15, so its edges must count as
  // part of it.
  const char* answers[] = {
      "{Enter}",
      "{Esc}",
      "{Mouse 30 13 1}",
      "{Mouse 50 15 1}",
  };
  for (const char* answer : answers) {
    SCOPED_TRACE(answer);
    TestMachine m(Fast());
    // Keys other than Enter and Esc are dropped; x waits for the end.
    std::string keys = std::string("{WaitText Ok}a") + answer + "{WaitText closed}{Mouse 1 1 0}x";
    auto r = m.Run("screenlib-message", {"colour 1;cls 07;message 6;say closed;readkey"}, keys,
                   Timeout());
    EXPECT_EQ(r.exit_code, 0) << r.errors << m.ScreenDump();
    // The "a" was typed while the box stood. Had it stayed in the key buffer, readkey would report
    // it instead of x.
    EXPECT_EQ(Reported(m), "key x");
    EXPECT_EQ(m.state().speaker.tone_count, 1u) << "one press animation";
    EXPECT_EQ(m.Row(14), std::string(80, ' ')) << "the area beneath is back";
  }
}

TEST(ShowMessage, AClickWithAWaitingEnterPressesTwice) {
  // The mouse is looked at first, then the keys, in the same pass.
  TestMachine m(Fast());
  // Mouse positions are in steps of 8 to a cell and count from 0: 39 * 8 and 13 * 8 are column 40,
  // row 14, on the button.
  pc::bios::SetMouse(m.state(), 39 * 8, 13 * 8, pc::bios::button::kLeft);
  // Click and key are both in place before the program starts, so the box finds them together.
  pc::bios::PushKey(m.state(), pc::keys::Named("Enter", 0)->code);
  auto r = m.Run("screenlib-message", {"colour 1;message 6"}, "", Timeout());
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  // One tone for each press: the click does not swallow the Enter.
  EXPECT_EQ(m.state().speaker.tone_count, 2u);
  EXPECT_EQ(pc::bios::KeysWaiting(m.state()), 0);
}

TEST(ShowMessage, NotAnsweredByTwoButtonsOrAClickBesideTheButton) {
  // Both buttons at once on the button, then the left one a column beside it and a row below it.
  const char* clicks[] = {"{Mouse 35 14 3}", "{Mouse 29 14 1}", "{Mouse 35 16 1}"};
  for (const char* click : clicks) {
    SCOPED_TRACE(click);
    TestMachine m(Fast());
    // The pause gives a wrongly accepted click time to close the box. The Esc would then be left
    // for readkey, and the report would name it instead of x.
    std::string keys =
        std::string("{WaitText Ok}") + click + "{Wait 150}{Mouse 1 1 0}{Esc}{WaitText closed}x";
    auto r = m.Run("screenlib-message", {"colour 1;cls 07;message 6;say closed;readkey"}, keys,
                   Timeout());
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_EQ(Reported(m), "key x") << "Esc closed the box, not the click";
  }
}

TEST(ShowMessage, RestoresTheAreaBeneathExactly) {
  TestMachine m(Fast());
  pc::testing::LiveRun run(m, "screenlib-message", {"colour 1;pattern;message 111"}, Timeout());
  ASSERT_TRUE(run.WaitUntil([&] { return ButtonDrawn(m); }));
  auto video = Segment(m, 0xB800);
  // While the box stands, column 1, column 80 and row 25 are untouched.
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      // The area the box may change is rows 5 to 24, columns 2 to 79, more than the window and
      // button cover.
      if (y >= 5 && y <= 24 && x >= 2 && x <= 79) continue;
      const std::size_t at = static_cast<std::size_t>((y - 1) * 160 + (x - 1) * 2);
      ASSERT_EQ(video[at], PatternByte(at)) << x << "," << y;
      ASSERT_EQ(video[at + 1], PatternByte(at + 1)) << x << "," << y;
    }
  run.Press("{Esc}");
  EXPECT_EQ(run.End().exit_code, 0);
  // Compares characters and attributes over all 25 rows, so a cell left from the box or put back
  // in the wrong place fails.
  for (std::size_t i = 0; i < 4000; ++i) ASSERT_EQ(video[i], PatternByte(i)) << "byte " << i;
}

TEST(CheckIO, ShowsTwoHundredPlusAPendingResult) {
  TestMachine m(Fast());
  // No keys are given, so a box shown for result 0 would wait for an answer and "done" would not
  // be reported.
  auto ok = m.Run("screenlib-message", {"checkio 0;say done"}, "", Timeout());
  EXPECT_EQ(ok.exit_code, 0);
  EXPECT_EQ(Reported(m), "done");
  // DOS error 2, file not found, becomes message 200 + 2 = 202; the Enter closes its box.
  auto failed =
      m.Run("screenlib-message", {"checkio 2;say done"},
            "{WaitText Warnung Nr. # 202}{WaitText Datei nicht gefunden. (File not found)}{Enter}",
            Timeout());
  EXPECT_EQ(failed.exit_code, 0) << failed.errors;
  EXPECT_FALSE(failed.timed_out);
}

}  // namespace
}  // namespace screenlib::testing

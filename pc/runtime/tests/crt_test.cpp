/*
 * Runs the text channel on a scoped machine and checks the cells, the cursor and the lines
 * returned. The fixture reads the visible page directly, with positions counted from 1 like those
 * of the channel. Tests of line input queue their keys first, Enter included, because ReadLine
 * runs on the same thread and nothing else would supply them.
 */
#include "pc/runtime/crt.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pc/bios/keyboard.h"
#include "pc/bios/keys.h"
#include "pc/bios/screen_text.h"
#include "pc/bios/video.h"
#include "pc/machine/process.h"
#include "pc/testing/scoped_process.h"

namespace {

class Crt : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so process_ already provides the machine whose
  // attribute is set here.
  Crt() { pc::crt::SetTextAttr(0x07); }
  std::string Row(int y) {
    return pc::ScreenRows(pc::bios::VisiblePage(),
                          pc::bios::Rows())[static_cast<std::size_t>(y - 1)];
  }
  // The attribute is the second byte of a cell: Attr(80, 25) reads offset (24 * 80 + 79) * 2 + 1 =
  // 3999.
  uint8_t Attr(int x, int y) { return pc::bios::VisiblePage()[((y - 1) * 80 + x - 1) * 2 + 1]; }
  pc::testing::ScopedProcess process_;
};

TEST_F(Crt, ANewMachineIsBlankWithTheCursorHome) {
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(Attr(80, 25), 0x07);
  EXPECT_EQ(pc::crt::WhereX(), 1);
  EXPECT_EQ(pc::crt::WhereY(), 1);
}

TEST_F(Crt, WritesWrapAfterColumn80) {
  pc::crt::GotoXY(79, 3);
  // Columns 79 and 80 take "a" and "b"; "c" wraps to column 1 of row 4 and leaves the cursor in
  // column 2.
  pc::crt::Write("abc");
  EXPECT_EQ(Row(3).substr(78), "ab");
  EXPECT_EQ(Row(4).substr(0, 1), "c");
  EXPECT_EQ(pc::crt::WhereX(), 2);
  EXPECT_EQ(pc::crt::WhereY(), 4);
}

TEST_F(Crt, TheLastCellScrollsTheScreen) {
  pc::crt::GotoXY(1, 1);
  pc::crt::Write("top");
  pc::crt::GotoXY(1, 2);
  pc::crt::Write("second");
  pc::crt::SetTextAttr(0x1E);
  pc::crt::GotoXY(80, 25);
  // Filling the last cell scrolls at once, not at the next character, so "!" is found on row 24
  // and "top" is gone.
  pc::crt::Write("!");
  EXPECT_EQ(Row(1).substr(0, 6), "second");
  EXPECT_EQ(Row(24).substr(79), "!");
  EXPECT_EQ(Row(25), std::string(80, ' '));
  EXPECT_EQ(Attr(1, 25), 0x1E);  // the new line in the current attribute
  EXPECT_EQ(pc::crt::WhereY(), 25);
}

TEST_F(Crt, ControlCharactersMoveTheCursor) {
  pc::crt::GotoXY(10, 5);
  // Backspace steps back onto the "b", and X takes its place.
  pc::crt::Write("ab\bX\r\nY");
  EXPECT_EQ(Row(5).substr(9, 2), "aX");
  EXPECT_EQ(Row(6).substr(0, 1), "Y");
  pc::crt::Write(std::string("\x01\x1A", 2));  // other control codes are glyphs
  // Rows come back as UTF-8 and substr counts bytes: 1 for Y and 3 for each glyph make 7.
  EXPECT_EQ(Row(6).substr(0, 7), "Y☺→");
}

TEST_F(Crt, PositionsOutsideTheScreenAreIgnored) {
  pc::crt::GotoXY(20, 10);
  for (auto [x, y] : {std::pair{0, 5}, {81, 5}, {5, 0}, {5, 26}}) {
    pc::crt::GotoXY(x, y);
    EXPECT_EQ(pc::crt::WhereX(), 20);
    EXPECT_EQ(pc::crt::WhereY(), 10);
  }
}

TEST_F(Crt, ColourSettersFollowTheRunTimeRules) {
  // For example, colour 20 on 70h: 20 and 15 is 4, with 80h it is 84h, and the kept background
  // makes F4h. Background 9 on 8Eh is cut to 1, giving 9Eh.
  const struct {
    uint8_t before;
    bool foreground;
    uint8_t colour;
    uint8_t after;
  } cases[] = {
      {0x07, true, 15, 0x0F},   {0x9F, true, 4, 0x14},   // clears blink
      {0x07, true, 0x1E, 0x8E}, {0x70, true, 20, 0xF4},  // above 15: and 15, or 80h
      {0x07, false, 1, 0x17},   {0x8E, false, 9, 0x9E},  // backgrounds 0-7 only, bit 7 kept
      {0x4C, false, 0, 0x0C},
  };
  for (const auto& c : cases) {
    pc::crt::SetTextAttr(c.before);
    if (c.foreground)
      pc::crt::TextColor(c.colour);
    else
      pc::crt::TextBackground(c.colour);
    EXPECT_EQ(pc::crt::TextAttr(), c.after) << int(c.before) << " " << int(c.colour);
  }
}

TEST_F(Crt, ClrScrUsesTheCurrentAttribute) {
  pc::crt::SetTextAttr(0x1F);
  // Leaves something on row 1 for ClrScr to erase.
  pc::crt::Write("x");
  pc::crt::ClrScr();
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(Attr(40, 13), 0x1F);
  EXPECT_EQ(pc::crt::WhereX(), 1);
}

TEST_F(Crt, ReadLineEchoesAndEditsWithBackspace) {
  auto& s = pc::Process::Current().state();
  // Codes are scan code << 8 | character: d, x, Backspace, y, Enter. Backspace removes the x,
  // which leaves "dy".
  for (int k : {0x2064, 0x2D78, 0x0E08, 0x1579, 0x1C0D})
    pc::bios::PushKey(s, static_cast<uint16_t>(k));
  pc::crt::GotoXY(47, 19);
  EXPECT_EQ(pc::crt::ReadLine(), "dy");
  EXPECT_EQ(Row(19).substr(46, 3), "dy ");
  EXPECT_EQ(pc::crt::WhereY(), 20);
  pc::bios::PushKey(s, 0x1C0D);
  EXPECT_EQ(pc::crt::ReadChar(), '\r');  // an empty line gives the line end
}

TEST_F(Crt, EscTakesBackTheWholeLineWhereItStandsAndTheTemplateStays) {
  auto& s = pc::Process::Current().state();
  std::string error;
  // Esc drops "dir foo", then "e" is typed. F1 copies the template's second character for "ec",
  // Backspace leaves "e", and F3 copies "cho a" from there.
  auto steps = pc::keys::Parse("dir foo{Esc}e{F1}{Backspace}{F3}{Enter}", error);
  ASSERT_TRUE(steps) << error;
  for (const auto& step : *steps) pc::bios::PushKey(s, step.key.code);
  pc::crt::GotoXY(5, 10);
  // Stands just before the line, to show that Esc erases back to the line's start and no further.
  pc::crt::Write("x");
  EXPECT_EQ(pc::crt::ReadLine(127, "echo a"), "echo a");
  // Nothing is written outside the line (it may stand in a window).
  EXPECT_EQ(Row(10).substr(0, 13), "    xecho a  ");
  EXPECT_EQ(Row(9), std::string(80, ' '));
  EXPECT_EQ(pc::crt::WhereY(), 11);
}

TEST_F(Crt, ReadLineTakesFromTheTemplateWithF1RightAndF3AsDosDoes) {
  struct Case {
    const char* line_template;
    const char* keys;
    std::size_t max;
    const char* line;
  };
  // The template is read from the position the line has reached: after "ty", F3 copies "r /w" from
  // the third character on. Once the line is longer than the template, as with "echo ab" against
  // "echo a", F1 and F3 add nothing. With max 4, F3 stops at "abcd".
  const Case cases[] = {
      {"echo a", "{F3}", 127, "echo a"},
      {"echo a", "{F1}{F1}", 127, "ec"},
      {"echo a", "{Right}{Right}{Right}", 127, "ech"},
      // What is typed takes the place of the template's characters.
      {"dir /w", "ty{F3}", 127, "tyr /w"},
      {"echo abc", "{F3}{Backspace}{Backspace}{F1}", 127, "echo ab"},
      {"echo a", "echo ab{F1}{F3}", 127, "echo ab"},
      {"", "{F3}{F1}x", 127, "x"},
      {"abcdefg", "{F3}{F1}", 4, "abcd"},
      {"abc", "{F2}{F4}{Left}{Del}", 127, ""},  // DOS's other template keys: not here
  };
  auto& s = pc::Process::Current().state();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line_template) + " " + c.keys);
    std::string error;
    auto steps = pc::keys::Parse(std::string(c.keys) + "{Enter}", error);
    ASSERT_TRUE(steps) << error;
    // The keys of a case must fit the ring of kKeyRingSize entries together, since nothing reads
    // them until ReadLine runs. The longest case here has ten with Enter.
    for (const auto& step : *steps) pc::bios::PushKey(s, step.key.code);
    pc::crt::GotoXY(1, 10);
    // The cases share row 10, so the echo of the one before must go before the whole row is
    // compared.
    pc::crt::ClrEol();
    EXPECT_EQ(pc::crt::ReadLine(c.max, c.line_template), c.line);
    EXPECT_EQ(Row(10), c.line + std::string(80 - std::strlen(c.line), ' '));  // the echo
  }
}

}  // namespace

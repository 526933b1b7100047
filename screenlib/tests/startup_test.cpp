// The start-up object: adapter, processor question, mouse, start and end.
#include <gtest/gtest.h>

#include <string>

#include "screenlib/tests/probe_machine.h"

namespace screenlib::testing {
namespace {

using pc::testing::TestMachine;

// Gives a fast machine's options with the processor class set; in these tests 5 is below an 80286,
// 6 is an 80286, 7 an 80386 and 8 an i486.
pc::NewMachineOptions Cpu(uint8_t cpu_class) {
  pc::NewMachineOptions o;
  o.cpu_class = cpu_class;
  return Fast(o);
}

TEST(Init, DetectsTheAdapter) {
  // The report reads name, ColourDisplay and CpuClass. The class is the same in each row because
  // only the adapter changes.
  struct Case {
    uint8_t code;
    const char* report;
  } cases[] = {
      {0x08, "VGA|1|9"}, {0x02, "CGA|0|9"}, {0x05, "EGA|1|9"}, {0x0B, "MCGA Monochrom|0|9"}};
  for (const Case& c : cases) {
    pc::NewMachineOptions o;
    o.adapter = c.code;
    TestMachine m(Fast(o));
    auto r = m.Run("screenlib-startup", {"init 0 0 C:\\START;report"}, "", Timeout());
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_EQ(Reported(m), c.report);
  }
}

TEST(CheckCpu, OnAn80386AskingForAnI486AnsweredNEndsWith12) {
  TestMachine m(Cpu(7));
  // The goto fixes where the question starts, so the rows below can be checked by number. Class 7
  // is less than the 8 asked for, which brings up the question.
  auto r = m.Run("screenlib-startup", {"goto 1 1;checkcpu 8"}, "n{Enter}", Timeout());
  EXPECT_EQ(r.exit_code, 12);
  EXPECT_EQ(RowText(m, 1), "Dieses Programm benötigt mindestens einen i486");
  EXPECT_EQ(RowText(m, 2), "");
  EXPECT_EQ(RowText(m, 3), "Weiter fahren ? (J/N) n");
  EXPECT_EQ(RowText(m, 4), "");
  EXPECT_EQ(RowText(m, 5), "VPERROR 12  Inkompatibler Prozessor. Programm angehalten");
}

TEST(CheckCpu, AnyOtherAnswerGoesOnAndStoresTheClass) {
  for (const char* answer : {"x{Enter}", "J{Enter}", "{Enter}"}) {
    TestMachine m(Cpu(7));
    auto r = m.Run("screenlib-startup", {"goto 1 1;checkcpu 8;report"}, answer, Timeout());
    EXPECT_EQ(r.exit_code, 0) << answer;
    // The question takes rows 1 to 3, so the program's next line lands on row 4.
    EXPECT_EQ(RowText(m, 4), "weiter") << answer;
    // The name is empty and the colour 0 because neither init nor adapter ran. The class is the 7
    // that was found, not the 8 that was asked for.
    EXPECT_EQ(Reported(m), "|0|7") << answer;
  }
}

// A machine that meets the requirement is not asked, as with 7 on 7. A requirement of 5 is not
// asked about even on class 0, while 6 on class 5 is.
TEST(CheckCpu, WhichRequirementsAsk) {
  struct Case {
    int need;
    uint8_t cpu;
    const char* first_row;  // empty: no question
  } cases[] = {
      {0, 0, ""},
      {5, 0, ""},
      {7, 7, ""},
      {6, 5, "Dieses Programm benötigt mindestens einen 80286"},
      {7, 6, "Dieses Programm benötigt mindestens einen 80386"},
      {12, 8, "Dieses Programm benötigt mindestens einen PENTIUM PROCESSOR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.need);
    TestMachine m(Cpu(c.cpu));
    // The same keys are sent in each case; where no question appears they are simply left unread.
    auto r = m.Run("screenlib-startup", {"goto 1 1;checkcpu " + std::to_string(c.need)}, "x{Enter}",
                   Timeout());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(RowText(m, 1), *c.first_row ? c.first_row : "weiter");
  }
}

TEST(InitDone, GiveTheScreenCursorAndBlinkBack) {
  TestMachine m(Fast());
  // The order matters: the pattern and the cursor position must be set before init saves them, and
  // cls then spoils the screen so that done has something to put back.
  auto r = m.Run("screenlib-startup",
                 {"colour 1;pattern;colour 0;goto 12 7;init 0 1 C:\\TEMP\\START;"
                  "cls 1F;colors 15 9;done C:\\TEMP\\START"},
                 "", Timeout());
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  auto video = Segment(m, 0xB800);
  for (std::size_t i = 0; i < 4000; ++i) ASSERT_EQ(video[i], PatternByte(i)) << "byte " << i;
  EXPECT_FALSE(m.Exists("C:\\TEMP\\START.SCR"));
  const auto& bios = m.state().bios;
  // The goto of 12, 7 counts from 1 and the BIOS fields from 0, hence 11 and 6.
  EXPECT_EQ(bios.cursor_x, 11);
  EXPECT_EQ(bios.cursor_y, 6);
  // Init hides the cursor, so its start and end lines have to be given back as well as its
  // position.
  EXPECT_EQ(bios.cursor_start, 6);
  EXPECT_EQ(bios.cursor_end, 7);
  EXPECT_EQ(bios.blink, 1);
}

TEST(Init, HidesTheCursorAndShowsTheMousePointer) {
  TestMachine m(Fast());
  ASSERT_EQ(m.Run("screenlib-startup", {"init 0 1 C:\\START"}, "", Timeout()).exit_code, 0);
  // Bit 5 of the cursor's start line switches the cursor off.
  EXPECT_EQ(m.state().bios.cursor_start & 0x20, 0x20);
  // The mouse driver's counter starts at -1 and the pointer is visible at 0, so one call to show
  // it gives exactly this value.
  EXPECT_EQ(m.state().mouse.show_count, 0) << "pointer shown";
  EXPECT_TRUE(m.Exists("C:\\START.SCR")) << "kept until Done";
}

// The same missing mouse has three outcomes: mode 0 goes on silently, mode 2 warns and goes on,
// mode 1 reports an error and ends the program. Each mode gets a machine of its own.
TEST(InitMouse, MissingMouseByMode) {
  pc::NewMachineOptions o;
  o.mouse = false;
  {
    TestMachine m(Fast(o));
    auto r = m.Run("screenlib-startup", {"init 0 1 C:\\START;say weiter"}, "", Timeout());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(Reported(m), "weiter") << "mode 0 is silent";
  }
  {
    TestMachine m(Fast(o));
    // MouseMode has to be set before init, which is where the mouse is looked for.
    auto r = m.Run("screenlib-startup", {"mousemode 2;init 0 1 C:\\START;say weiter"},
                   "{WaitText Warnung Nr. # 101}{WaitText Kein Maustreiber installiert}{Enter}",
                   Timeout());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(Reported(m), "weiter");
  }
  {
    TestMachine m(Fast(o));
    // Message 6, then the restore of "dosscrn", which no program saves.
    auto r =
        m.Run("screenlib-startup", {"mousemode 1;init 0 1 C:\\START;say weiter"},
              "{WaitText Fehler Nr. #   6}{Enter}{WaitText Warnung Nr. # 202}{Enter}", Timeout());
    // Exit code 1 means that the program ended inside init, before the say action.
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(m.Row(12), std::string(80, ' ')) << "cleared";
    EXPECT_EQ(m.Attr(40, 12), 0x07);
  }
}

}  // namespace
}  // namespace screenlib::testing

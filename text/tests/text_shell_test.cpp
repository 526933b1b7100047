// TEXT's DOS shell in a machine: what the user sees around the child, and
// how TEXT ends when it cannot come back.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "pc/machine/cp437.h"
#include "pc/testing/live_run.h"
#include "pc/testing/test_machine.h"

namespace text::testing {
namespace {

using pc::testing::LiveRun;
using pc::testing::TestMachine;

constexpr const char* kPastAboutBox = "{WaitText Lese Version 1.0}{Esc}";
constexpr const char* kSwapFile = "C:\\TEMP\\MENUSWAP.$$$";

struct Cell {
  uint8_t ch, attr;
  bool operator==(const Cell&) const = default;
};

std::vector<Cell> Cells(TestMachine& m) {
  std::vector<Cell> cells;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) cells.push_back({m.Char(x, y), m.Attr(x, y)});
  return cells;
}

// "column X, row Y" of the first cell that differs (1-based), or empty.
std::string FirstDifference(const std::vector<Cell>& shown, const std::vector<Cell>& expected) {
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (!(shown[i] == expected[i]))
      return "column " + std::to_string(i % 80 + 1) + ", row " + std::to_string(i / 80 + 1);
  return "";
}

TEST(TextShell, WithoutSwapSpaceTheThreeLinesStandOverTheViewerAsItIsWithTheCursorShown) {
  // TEMP on a drive that does not exist.
  TestMachine m({.environment = {{"TEMP", "Q:"}}, .clock = "09:05:07"});
  LiveRun t(m, "text", {});
  ASSERT_TRUE(t.Type(kPastAboutBox));
  // The about box's rows are desktop again.
  std::string desktop;
  for (int i = 0; i < 80; ++i) desktop += "░";
  t.WaitUntil([&] { return m.Row(9) == desktop; });
  ASSERT_EQ(m.Row(9), desktop) << m.ScreenDump();
  const std::vector<Cell> viewer = Cells(m);
  // The menu is drawn and closed by its item, the about box closed at once
  // before it: neither may be left under the lines.
  ASSERT_TRUE(
      t.Type("{Alt-I}{WaitText Info über...}{Enter}{Esc}{Alt-D}{WaitText Datei Drucken}o"
             "{WaitText Bitte die HOTLINE verständigen.}"));
  std::vector<Cell> expected = viewer;
  const std::string lines[] = {
      "Unable to allocate swap space",
      pc::cp437::FromUtf8("Programm kann nicht mehr ausgeführt werden !"),
      pc::cp437::FromUtf8("Bitte die HOTLINE verständigen. ") + SUPPORT_PHONE};
  for (std::size_t y = 0; y < 3; ++y)
    for (std::size_t x = 0; x < lines[y].size(); ++x)
      expected[y * 80 + x] = {static_cast<uint8_t>(lines[y][x]), 0x07};
  EXPECT_EQ(FirstDifference(Cells(m), expected), "") << m.ScreenDump();
  // The line is read on the fourth row with the cursor shown.
  EXPECT_EQ(m.state().bios.cursor_y, 3);
  EXPECT_EQ(m.state().bios.cursor_x, 0);
  EXPECT_EQ(m.state().bios.cursor_start & 0x20, 0) << "the cursor is hidden";
  // Enter gives the viewer back whole.
  ASSERT_TRUE(t.Type("{Enter}{WaitText  Datei  Suchen}"));
  EXPECT_EQ(FirstDifference(Cells(m), viewer), "") << m.ScreenDump();
  auto r = t.End("{Alt-X}");
  EXPECT_FALSE(r.timed_out) << m.ScreenDump();
  EXPECT_EQ(r.exit_code, 0) << r.errors;
}

TEST(TextShell, AfterAChildThatLoadedThe33RowFontTextDrawsAll33Rows) {
  TestMachine m;
  m.InstallProgram("C:\\FONT33.EXE", "font33");
  m.WriteFile("C:\\A.TXT", "Erste Zeile\r\n");
  LiveRun t(m, "text", {"A.TXT"});
  ASSERT_TRUE(t.Type(std::string(kPastAboutBox) + "{WaitText Erste Zeile}{Alt-D}o{WaitText C:\\>}" +
                     "font33 " FONT33_LAUNCH_CODE "{Enter}exit{Enter}{WaitText Erste Zeile}"));
  ASSERT_EQ(m.state().bios.rows, 33);
  // The status line on the last row, the window down to the row above it,
  // the desktop between.
  EXPECT_EQ(m.Row(33).substr(0, 12), " Alt-X Exit ") << m.ScreenDump();
  EXPECT_EQ(m.Text(1, 32, 1), "╚") << m.ScreenDump();
  EXPECT_EQ(m.Text(1, 2, 1), "╔") << m.ScreenDump();
  for (int y = 26; y <= 31; ++y) EXPECT_EQ(m.Text(1, y, 1), "║") << y << "\n" << m.ScreenDump();
  auto r = t.End("{Alt-X}");
  EXPECT_FALSE(r.timed_out) << m.ScreenDump();
  EXPECT_EQ(r.exit_code, 0) << r.errors;
}

// The host process of program `name` (its comm) running in machine `m`.
pid_t ProgramPid(const TestMachine& m, const std::string& name) {
  const std::string machine = std::string("PC_MACHINE=") + m.dir().string();
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream comm(entry.path() / "comm");
    std::string line;
    if (!std::getline(comm, line) || line != name) continue;
    std::ifstream environ(entry.path() / "environ", std::ios::binary);
    for (std::string var; std::getline(environ, var, '\0');)
      if (var == machine) return static_cast<pid_t>(std::stoi(entry.path().filename().string()));
  }
  return 0;
}

TEST(TextShell, TerminatedDuringTheShellTextGivesTheScreenBackAndLeavesNoSwapFile) {
  TestMachine m;
  m.WriteFile("C:\\A.TXT", "Erste Zeile\r\n");
  LiveRun t(m, "text", {"A.TXT"});
  ASSERT_TRUE(
      t.Type(std::string(kPastAboutBox) + "{WaitText Erste Zeile}{Alt-D}o{WaitText C:\\>}"));
  ASSERT_TRUE(m.Exists(kSwapFile));
  // As a closed terminal or a kill reaches the machine's programs: TEXT and
  // the two command processors of "command /c command".
  pid_t text = ProgramPid(m, "text");
  ASSERT_GT(text, 0);
  ::kill(-::getpgid(text), SIGTERM);
  auto r = t.End("");
  EXPECT_FALSE(r.timed_out) << m.ScreenDump();
  EXPECT_EQ(r.exit_code, 128 + SIGTERM) << r.errors;
  EXPECT_FALSE(m.Exists(kSwapFile));
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(m.Row(y), std::string(80, ' ')) << m.ScreenDump();
  EXPECT_EQ(m.state().bios.blink, 1);
}

TEST(TextShell, AnImageLostDuringTheShellEndsTextWith254AndKeepsTheSwapFile) {
  TestMachine m;
  LiveRun t(m, "text", {});
  ASSERT_TRUE(t.Type(std::string(kPastAboutBox) + "{Alt-D}o{WaitText C:\\>}"));
  ASSERT_TRUE(m.Exists(kSwapFile));
  // Something in the shell empties the swap file.
  std::ofstream(m.HostPath(kSwapFile), std::ios::trunc).close();
  auto r = t.End("exit{Enter}");
  EXPECT_FALSE(r.timed_out) << m.ScreenDump();
  EXPECT_EQ(r.exit_code, 254) << r.errors;
  EXPECT_EQ(r.errors, "");
  EXPECT_TRUE(m.Exists(kSwapFile));
}

}  // namespace
}  // namespace text::testing

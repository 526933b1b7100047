// HELPVIEW in a machine: a help file written, the program started with its
// name, keys typed, the pages and the caller's screen read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/bios/screen_text.h"
#include "pc/machine/cp437.h"
#include "pc/testing/live_run.h"
#include "pc/testing/test_machine.h"

namespace {

using pc::testing::LiveRun;
using pc::testing::TestMachine;
using namespace pc::literals;

// 80 columns by 25 rows, two bytes a cell: the character, then its attribute.
constexpr int kScreenBytes = 4000;
constexpr uint8_t kBlackOnCyan = 0x30;
constexpr uint8_t kYellowOnCyan = 0x3E;
constexpr uint8_t kLightCyanOnCyan = 0x3B;
// Black on light cyan, with blinking off for the bright background.
constexpr uint8_t kStatusAttr = 0xB0;

std::string HelpFile(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// The end line follows as entry count + 1, so Numbered(30) has its end mark at entry 31; the key
// tests below count from there.
std::vector<std::string> Numbered(int count, bool end_line = true) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back("Zeile " + std::to_string(i));
  if (end_line) out.push_back("ENDOFHLF");
  return out;
}

std::string Padded(std::string text, std::size_t width = 55) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

uint8_t* VisibleMemory(TestMachine& m) {
  // Segments are 16 bytes apart and the video buffer starts at B000: colour text at B800 gives an
  // offset of 800h * 16 = 32768, monochrome text at B000 gives 0.
  return m.state().video + (pc::VisibleSegmentOf(m.state()) - 0xB000) * 16;
}

// What the caller had on the screen: every cell different.
std::string PaintCallerScreen(TestMachine& m) {
  std::string cells(kScreenBytes, '\0');
  for (int i = 0; i < kScreenBytes; i += 2) {
    // The letters repeat every 26 cells and the attributes every 127, so a pair comes back only
    // after 26 * 127 = 3302 cells, more than the 2000 on the screen. A restore that is off by a
    // row or a column therefore fails the comparison.
    cells[static_cast<std::size_t>(i)] = static_cast<char>('A' + (i / 2) % 26);
    cells[static_cast<std::size_t>(i + 1)] = static_cast<char>(1 + (i / 2) % 127);
  }
  std::memcpy(VisibleMemory(m), cells.data(), cells.size());
  return cells;
}

std::string ScreenBytes(TestMachine& m) {
  return std::string(reinterpret_cast<const char*>(VisibleMemory(m)), kScreenBytes);
}

std::string Indicator(int top) { return "▄ " + std::to_string(top) + ":1 ▄▄▄▄"; }

// The line indicator as shown from column 15, as long as Indicator(top).
std::string ShownIndicator(TestMachine& m, int top) {
  // Nine columns besides the digits: an edge character, a space, ":1 " and four more edge
  // characters. The size of the expected string would not do, as ▄ takes several bytes in UTF-8.
  return m.Text(15, 20, 9 + static_cast<int>(std::to_string(top).size()));
}

// Delays (the message box's button press) at a hundredth of real time.
const pc::NewMachineOptions kFastMachine{.time_scale = 0.01};

// A machine with C:\HILFE.HLF and the caller's screen painted.
struct HelpMachine {
  explicit HelpMachine(const std::string& file) {
    m.WriteFile("C:\\HILFE.HLF", file);
    // Painted before the program starts, so this is the screen its snapshot saves and must bring
    // back.
    caller_screen = PaintCallerScreen(m);
  }
  TestMachine m{kFastMachine};
  std::string caller_screen;
};

TEST(HelpViewE2E, FirstPageWithIndicatorAndStatusText) {
  HelpMachine h(HelpFile(Numbered(5)));
  LiveRun s(h.m, "helpview", {"C:\\HILFE"});
  ASSERT_TRUE(s.WaitIdle()) << h.m.ScreenDump();
  TestMachine& m = h.m;
  // The first page row is screen row 7, so row - 6 is the entry shown; the end line in entry 6 is
  // drawn like text.
  for (int row = 7; row <= 11; ++row)
    EXPECT_EQ(m.Text(15, row, 55), Padded("Zeile " + std::to_string(row - 6))) << row;
  EXPECT_EQ(m.Text(15, 12, 55), Padded("ENDOFHLF"));
  for (int row = 13; row <= 18; ++row) EXPECT_EQ(m.Text(15, row, 55), Padded("")) << row;
  EXPECT_EQ(m.Attr(15, 7), kBlackOnCyan) << "before any marker, black on cyan";
  EXPECT_EQ(m.Attr(15, 12), kBlackOnCyan);

  // One digit makes the indicator ten columns wide, 15 to 24, and the 36 characters of the status
  // text follow from 25 on: 46 in all.
  EXPECT_EQ(m.Text(15, 20, 46), Indicator(1) + "  ESC = Exit  ↑↓  Page Up/Page Down ");
  EXPECT_EQ(m.Attr(15, 20), kLightCyanOnCyan);
  for (int x = 16; x <= 20; ++x) EXPECT_EQ(m.Attr(x, 20), kBlackOnCyan) << x;
  for (int x = 21; x <= 24; ++x) EXPECT_EQ(m.Attr(x, 20), kLightCyanOnCyan) << x;
  for (int x = 25; x <= 60; ++x) EXPECT_EQ(m.Attr(x, 20), kStatusAttr) << x;
  EXPECT_NE(m.Row(5).find(" Hilfe "), std::string::npos) << m.ScreenDump();
  // Saved as "Hilfe"; the restore as "hilfe" finds it all the same.
  EXPECT_TRUE(std::filesystem::exists(m.dir() / "c" / "Hilfe.scr"));

  auto r = s.End("{Esc}");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(ScreenBytes(m) == h.caller_screen) << m.ScreenDump();
  EXPECT_FALSE(m.Exists("C:\\HILFE.SCR"));
}

TEST(HelpViewE2E, MonochromeAdapter) {
  TestMachine m({.adapter = 0x01, .time_scale = 0.01});
  m.WriteFile("C:\\HILFE.HLF", HelpFile(Numbered(30)));
  const std::string caller = PaintCallerScreen(m);
  LiveRun s(m, "helpview", {"C:\\HILFE"});
  ASSERT_TRUE(s.Type("{PgDn}"));
  EXPECT_EQ(m.Text(15, 7, 8), "Zeile 12") << m.ScreenDump();
  EXPECT_EQ(ShownIndicator(m, 12), Indicator(12));
  EXPECT_EQ(s.End("{Esc}").exit_code, 0);
  EXPECT_TRUE(ScreenBytes(m) == caller) << m.ScreenDump();
}

// With 30 text lines the end line is entry 31. Down from 19 tries 20, finds entry 31 in the last
// row and goes back; PgDn from 12 meets it on the page from 23 and returns 31 - 12 = 19. With five
// lines LineCount is 6 + 10 + 1 = 17, so Down, which counts from at most 17, ends at 18.
TEST(HelpViewE2E, StopsOfTheKeys) {
  const struct {
    const char* what;
    int text_lines;
    const char* keys;
    int top;
  } cases[] = {
      {"Up on page 1 redraws page 1", 30, "{Up}", 1},
      {"Down stops above the end line", 30,
       "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
       "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
       "{Down}{Down}{Down}{Down}{Down}{Down}",
       19},
      {"PgDn once", 30, "{PgDn}", 12},
      {"PgDn twice stops above the end line", 30, "{PgDn}{PgDn}{PgDn}", 19},
      {"end line at 12: PgDn keeps page 1", 11, "{PgDn}", 1},
      {"end line on page 1: Down to LineCount + 1", 5,
       "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
       "{Down}{Down}{Down}{Down}{Down}",
       18},
      {"keypad 2 with Num Lock moves down", 30, "{Key 5032}{Key 5032}", 3},
      {"keypad 3 with Num Lock pages down", 30, "{Key 5133}", 12},
      {"keypad 8 and 9 with Num Lock move up", 30, "{PgDn}{PgDn}{Key 4838}{Key 4939}", 7},
      {"Enter, Space, letters and F10 do nothing", 30, "{Down}{Enter}{Space}ab{F10}", 2},
  };
  for (const auto& c : cases) {
    HelpMachine h(HelpFile(Numbered(c.text_lines)));
    LiveRun s(h.m, "helpview", {"C:\\HILFE"});
    ASSERT_TRUE(s.Type(c.keys)) << c.what;
    EXPECT_EQ(ShownIndicator(h.m, c.top), Indicator(c.top)) << c.what;
    // Beyond the text lines the top entry is a blank one, as in the case that ends at 18. The
    // whole width can be compared because the first page row is blanked before each drawing.
    std::string first = c.top <= c.text_lines ? "Zeile " + std::to_string(c.top) : "";
    EXPECT_EQ(h.m.Text(15, 7, 55), Padded(first)) << c.what << "\n" << h.m.ScreenDump();
  }
}

TEST(HelpViewE2E, MouseClicksDoNothing) {
  HelpMachine h(HelpFile(Numbered(30)));
  LiveRun s(h.m, "helpview", {"C:\\HILFE"});
  // Leaves page 1 first, so that a click taken for Up would change the indicator too.
  ASSERT_TRUE(s.Type("{Down}"));
  s.Mouse(41, 20, 1);  // on the bottom edge
  ASSERT_TRUE(s.WaitIdle()) << h.m.ScreenDump();
  s.Mouse(41, 20, 0);
  ASSERT_TRUE(s.WaitIdle()) << h.m.ScreenDump();
  EXPECT_EQ(ShownIndicator(h.m, 2), Indicator(2));
  EXPECT_EQ(h.m.Text(15, 7, 7), "Zeile 2");
}

TEST(HelpViewE2E, MarkersColourTheLinesAndAreUsedUp) {
  std::vector<std::string> lines = Numbered(20);
  // The vector counts from 0: these are entries 3 and 13. Entry 13 lies just below the first page,
  // so its marker is not applied until the page moves down.
  lines[2] = "ª Gelb"_cp437.str();
  lines[12] = "123456789■abcdefghijXYZ"_cp437.str();
  HelpMachine h(HelpFile(lines));
  TestMachine& m = h.m;
  LiveRun s(m, "helpview", {"C:\\HILFE"});
  ASSERT_TRUE(s.WaitIdle()) << m.ScreenDump();
  EXPECT_EQ(m.Attr(15, 7), kBlackOnCyan);
  EXPECT_EQ(m.Attr(15, 8), kBlackOnCyan);
  EXPECT_EQ(m.Text(15, 9, 55), Padded("Gelb")) << "marker and the space after it taken out";
  for (int row = 9; row <= 18; ++row) EXPECT_EQ(m.Attr(15, row), kYellowOnCyan) << row;

  // Page 2..13: the marker is gone, so the colour stays yellow from the
  // page before, until the marker in column 10 of entry 13 takes eleven
  // characters and sets black.
  ASSERT_TRUE(s.Type("{Down}"));
  EXPECT_EQ(m.Text(15, 7, 7), "Zeile 2");
  for (int row = 7; row <= 17; ++row) EXPECT_EQ(m.Attr(15, row), kYellowOnCyan) << row;
  EXPECT_EQ(m.Text(15, 18, 55), Padded("123456789XYZ"));
  EXPECT_EQ(m.Attr(15, 18), kBlackOnCyan);

  // Black carries over to the next page.
  ASSERT_TRUE(s.Type("{Down}"));
  EXPECT_EQ(m.Text(15, 7, 55), Padded("Gelb"));
  for (int row = 7; row <= 18; ++row) EXPECT_EQ(m.Attr(15, row), kBlackOnCyan) << row;
}

// Kept on purpose: only the first page row is blanked, so a shorter line
// leaves the tail of the one shown there before.
TEST(HelpViewE2E, ShorterLinesOverwriteOnlyTheirOwnLength) {
  HelpMachine h(HelpFile({"Eine lange Zeile mit viel Text", "kurz", "", "x", "ENDOFHLF"}));
  LiveRun s(h.m, "helpview", {"C:\\HILFE"});
  ASSERT_TRUE(s.Type("{Down}"));
  // Each row is the new line laid over the old one: the empty entry 3 leaves "kurz" in row 8, "x"
  // lands on an empty row 9, and the empty entry 6 leaves "ENDOFHLF" in row 11. Row 7, blanked
  // first, shows nothing of the long line.
  const char* rows[] = {"kurz", "kurz", "x", "ENDOFHLF", "ENDOFHLF", ""};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(h.m.Text(15, 7 + i, 55), Padded(rows[i])) << 7 + i;
  EXPECT_EQ(h.m.Attr(40, 8), kLightCyanOnCyan);
}

TEST(HelpViewE2E, IndicatorLeavesNoStaleDigit) {
  HelpMachine h(HelpFile(Numbered(150)));
  LiveRun s(h.m, "helpview", {"C:\\HILFE"});
  // Nine pages of eleven lines lead from 1 to 100; Up then makes the number one digit shorter, and
  // its trailing edge characters must cover the column where the longer one ended.
  ASSERT_TRUE(s.Type("{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}"));
  EXPECT_EQ(ShownIndicator(h.m, 100), Indicator(100));
  ASSERT_TRUE(s.Type("{Up}"));
  EXPECT_EQ(ShownIndicator(h.m, 99), Indicator(99));
  EXPECT_EQ(h.m.Text(15, 7, 8), "Zeile 99");
}

// The message number is 200 plus the DOS error: 2 for a missing file, 3 for a missing path.
TEST(HelpViewE2E, UnopenableFileShowsTheMessageAndGivesTheScreenBack) {
  const struct {
    const char* name;
    const char* number;
    const char* text;
  } cases[] = {
      {"C:\\NICHTDA", "202", "Datei nicht gefunden. (File not found)"},
      {"C:\\KEINDIR\\HILFE", "203", "Pfad nicht gefunden. (Path not found)"},
  };
  for (const auto& c : cases) {
    HelpMachine h(HelpFile(Numbered(5)));
    LiveRun s(h.m, "helpview", {c.name});
    ASSERT_TRUE(s.WaitForText(c.text)) << c.name << "\n" << h.m.ScreenDump();
    ASSERT_TRUE(s.WaitForText(std::string("Warnung Nr. # ") + c.number)) << h.m.ScreenDump();
    ASSERT_TRUE(s.Type("{F1}"));  // the box ignores other keys
    // Both windows are drawn after the file is opened, so neither may appear behind the box.
    for (const auto& row : h.m.Screen()) {
      EXPECT_EQ(row.find("Lese"), std::string::npos) << row;
      EXPECT_EQ(row.find("ESC = Exit"), std::string::npos) << row;
    }
    // Enter closes the box. No Esc is needed, since Run returns at once when Failed is set, and
    // Done still restores the screen saved before the open.
    auto r = s.End("{Enter}");
    EXPECT_EQ(r.exit_code, 0) << c.name;
    EXPECT_TRUE(ScreenBytes(h.m) == h.caller_screen) << c.name << "\n" << h.m.ScreenDump();
    EXPECT_FALSE(h.m.Exists("C:\\HILFE.SCR"));
  }
}

TEST(HelpViewE2E, ReadingMessageNamesTheFileAsGiven) {
  // The help window covers the "Lese" window; of a long name the end of the
  // message reaches past it (and wraps at column 80).
  const std::string name = "C:\\VERZEICHNIS\\UNTERVERZEICHNIS\\Hilfe";
  TestMachine m(kFastMachine);
  m.WriteFile("C:\\VERZEICHNIS\\UNTERVERZEICHNIS\\HILFE.HLF", HelpFile(Numbered(3)));
  LiveRun s(m, "helpview", {name});
  ASSERT_TRUE(s.WaitIdle()) << m.ScreenDump();
  const std::string message = "Lese Datei <" + name + ".hlf> ein.";
  // The message starts in column 25, so its character 46 (from 0) stands in column 71, the first
  // one right of the help window, and character 55 in column 80; the last three, from 56 on, wrap
  // to row 13.
  EXPECT_EQ(m.Text(71, 12, 10), message.substr(46, 10)) << m.ScreenDump();
  EXPECT_EQ(m.Text(1, 13, 3), message.substr(56)) << m.ScreenDump();
}

// Pseudo-random bytes of every value, line ends and Ctrl-Z included.
std::string Garbage(std::size_t size) {
  std::string out(size, '\0');
  uint32_t x = 12345;
  for (auto& c : out) {
    x = x * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so the byte comes from bits 16
    // to 23.
    c = static_cast<char>((x >> 16) & 0xFF);
  }
  return out;
}

TEST(HelpViewE2E, BadInputEndsCleanly) {
  std::string ten_thousand;
  for (int i = 1; i <= 10000; ++i) ten_thousand += "Zeile " + std::to_string(i) + "\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"binary garbage", Garbage(20000)},
      {"one line of 100 KB", std::string(100 * 1024, 'x')},
      {"line feeds only", std::string(3000, '\n')},
      {"10 000 lines", ten_thousand},
      {"an empty file", ""},
  };
  for (const auto& c : cases) {
    HelpMachine h(c.bytes);
    pc::testing::RunOptions options;
    options.timeout_seconds = 20;
    // The keys move in both directions before Esc: with the 10 000 lines the page tops are 12, 13,
    // 2, 13, 24 and 23.
    auto r = h.m.Run("helpview", {"C:\\HILFE"}, "{PgDn}{Down}{PgUp}{PgDn}{PgDn}{Up}{Esc}", options);
    EXPECT_FALSE(r.timed_out) << c.what;
    EXPECT_EQ(r.exit_code, 0) << c.what << r.errors;
    EXPECT_TRUE(ScreenBytes(h.m) == h.caller_screen) << c.what << "\n" << h.m.ScreenDump();
    EXPECT_FALSE(h.m.Exists("C:\\HILFE.SCR")) << c.what;
  }
}

TEST(HelpViewE2E, LinesAreCutAndLineFeedsStayInTheLine) {
  {
    HelpMachine h(std::string(70, 'x') + "\r\nnext\r\nENDOFHLF\r\n");
    LiveRun s(h.m, "helpview", {"C:\\HILFE"});
    ASSERT_TRUE(s.WaitIdle()) << h.m.ScreenDump();
    // 58 characters from column 15 on end in column 72, so 73 is the first column that may not
    // hold an x.
    EXPECT_EQ(h.m.Text(15, 7, 58), std::string(58, 'x'));
    EXPECT_NE(h.m.Char(73, 7), 'x') << "58 kept";
    EXPECT_EQ(h.m.Text(15, 8, 4), "next");
  }
  {
    // No carriage return: one line, its line feeds written as such.
    HelpMachine h("ab\ncd\nef\n");
    LiveRun s(h.m, "helpview", {"C:\\HILFE"});
    ASSERT_TRUE(s.WaitIdle()) << h.m.ScreenDump();
    EXPECT_EQ(h.m.Text(15, 7, 2), "ab");
    // A line feed moves one row down and keeps the column, so "cd" starts at 17, right after "ab",
    // and "ef" at 19.
    EXPECT_EQ(h.m.Text(17, 8, 2), "cd");
    EXPECT_EQ(h.m.Text(19, 9, 2), "ef");
  }
}

TEST(HelpViewE2E, WithoutAnEndLinePgDnStaysWithinTheTable) {
  std::string ten_thousand;
  for (int i = 1; i <= 10000; ++i) ten_thousand += "Zeile " + std::to_string(i) + "\r\n";
  HelpMachine h(ten_thousand);
  LiveRun s(h.m, "helpview", {"C:\\HILFE"});
  std::string keys;
  for (int i = 0; i < 40; ++i) keys += "{PgDn}";
  ASSERT_TRUE(s.Type(keys));
  // Eleven at a time the top reaches 397; the next page, 408, is past the last whole one, so PgDn
  // stops at 411 - 12 + 1 = 400 and the remaining keys leave it there.
  EXPECT_EQ(ShownIndicator(h.m, 400), Indicator(400));
  EXPECT_EQ(h.m.Text(15, 7, 55), Padded("Zeile 400"));
  // Entries 401 to 411 are blank and draw nothing over the page before.
}

TEST(HelpViewE2E, NamesWithPathsCaseAndNoName) {
  const struct {
    const char* what;
    const char* file;
    std::vector<std::string> args;
    const char* cwd;
    const char* snapshot;
  } cases[] = {
      {"a drive and a path, another current directory",
       "C:\\MENU\\hilfe.hlf",
       {"C:\\MENU\\HILFE"},
       "C:\\TEMP",
       "C:\\TEMP\\HILFE.SCR"},
      {"a relative name in other case",
       "C:\\TEMP\\Menue.HLF",
       {"menue"},
       "C:\\TEMP",
       "C:\\TEMP\\HILFE.SCR"},
      {"an empty name opens .hlf", "C:\\.hlf", {}, "C:\\", "C:\\HILFE.SCR"},
  };
  for (const auto& c : cases) {
    TestMachine m;
    m.WriteFile(c.file, HelpFile({"Gefunden", "ENDOFHLF"}));
    std::string caller = PaintCallerScreen(m);
    pc::testing::RunOptions options;
    // The snapshot's name has no path, so it lands in the current directory, not beside the help
    // file.
    options.cwd = c.cwd;
    LiveRun s(m, "helpview", c.args, options);
    ASSERT_TRUE(s.Type("{Down}")) << c.what;
    EXPECT_EQ(m.Text(15, 7, 55), Padded("ENDOFHLF")) << c.what << "\n" << m.ScreenDump();
    EXPECT_EQ(ShownIndicator(m, 2), Indicator(2)) << c.what;
    EXPECT_TRUE(m.Exists(c.snapshot)) << c.what;
    ASSERT_TRUE(s.Type("{Up}")) << c.what;
    EXPECT_EQ(m.Text(15, 7, 8), "Gefunden") << c.what;
    auto r = s.End("{Esc}");
    EXPECT_EQ(r.exit_code, 0) << c.what << r.errors;
    EXPECT_TRUE(ScreenBytes(m) == caller) << c.what << "\n" << m.ScreenDump();
    EXPECT_FALSE(m.Exists(c.snapshot)) << c.what;
  }
}

}  // namespace

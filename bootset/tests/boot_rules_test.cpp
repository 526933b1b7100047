/*
 * Checks the boot-file rules on tables held in memory, with no DOS file involved. The editing
 * tests compare the whole table afterwards, so a line changed by mistake fails just as a missed
 * one does. Loops over cases print the case's input, because the cases share one expectation line.
 */
#include "bootset/boot_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/machine/cp437.h"

namespace {

using bootset::BootTable;
using namespace pc::literals;

// The cases sit on both sides of the limit: with six lines the check starts at index 1 and leaves
// the first win alone, with five it starts at 0 and changes it.
TEST(CommentOutShells, ChecksOnlyTheLastFiveLines) {
  const std::string long_win = "win " + std::string(126, 'a');  // 130 characters
  const struct {
    BootTable before, after;
  } cases[] = {
      {{"@echo off", "win"}, {"@echo off", "REM WIN"}},
      {{"c:\\windows\\win.com", "NCD C:\\", "dosshell", "DosShell /t", "nc"},
       {"c:\\windows\\win.com", "REM NCD C:\\", "REM DOSSHELL", "REM DOSSHELL /T", "REM NC"}},
      {{"win", "a", "b", "c", "d", "e"}, {"win", "a", "b", "c", "d", "e"}},  // sixth from the end
      {{"win", "a", "b", "c", "d"}, {"REM WIN", "a", "b", "c", "d"}},
      {{"nc", "Win", "DOSSHELL"}, {"REM NC", "REM WIN", "REM DOSSHELL"}},  // three lines: all
      {{" win", "rem win", "n c", "wi", "dosshel"}, {" win", "rem win", "n c", "wi", "dosshel"}},
      {{"winä"_cp437.str()}, {"REM WINä"_cp437.str()}},    // only a-z change case
      {{long_win}, {"REM WIN " + std::string(126, 'A')}},  // nothing of the line is lost
      {{}, {}},
  };
  for (const auto& c : cases) {
    // The cases are const and the rule edits in place, so it gets a copy.
    BootTable lines = c.before;
    bootset::CommentOutShells(lines);
    // One case is an empty table, which has no first line to print.
    EXPECT_EQ(lines, c.after) << "first line '" << (c.before.empty() ? "" : c.before[0]) << "'";
  }
}

TEST(ExtendSearchPath, PutsTheRootOfCInFrontOfEveryPathLine) {
  // 135 characters that grow to 139: the five of PATH= give way to the nine of the new beginning.
  const std::string long_path = "PATH=" + std::string(130, 'x');
  const struct {
    std::string before, after;
  } cases[] = {
      {"PATH=C:\\DOS", "PATH C:\\;C:\\DOS"},
      {"PATH C:\\;C:\\DOS", "PATH C:\\;C:\\;C:\\DOS"},  // a second run without a reboot
      {"PATH", "PATH C:\\;"},
      {"PATH;", "PATH C:\\;"},
      {"path=C:\\DOS", "path=C:\\DOS"},
      {"Path=C:\\DOS", "Path=C:\\DOS"},
      {"SET PATH=C:\\DOS", "SET PATH=C:\\DOS"},
      {" PATH=C:\\DOS", " PATH=C:\\DOS"},
      {long_path, "PATH C:\\;" + std::string(130, 'x')},
  };
  for (const auto& c : cases) {
    BootTable lines = {"@ECHO OFF", c.before, "menu"};
    // The result must be true exactly when the case's line changes; no PATH line in the table maps
    // to itself.
    EXPECT_EQ(bootset::ExtendSearchPath(lines), c.before != c.after) << c.before;
    EXPECT_EQ(lines, (BootTable{"@ECHO OFF", c.after, "menu"})) << c.before;
  }
}

// In the last case the entry takes characters 125 to 128, so the cut drops its semicolon and the
// search fails.
TEST(SearchPathHasRoot, LooksForTheExactEntryInTheFirst127Characters) {
  const struct {
    std::string path;
    bool found;
  } cases[] = {
      {"C:\\;C:\\DOS", true},
      {"D:\\X;C:\\;", true},
      {"C:\\DOS;C:\\", false},  // no semicolon after the last entry
      {"c:\\;c:\\dos", false},
      {"C:\\DOS", false},
      {"", false},
      {std::string(123, 'x') + "C:\\;", true},   // ends at character 127
      {std::string(124, 'x') + "C:\\;", false},  // reaches character 128
  };
  for (const auto& c : cases) EXPECT_EQ(bootset::SearchPathHasRoot(c.path), c.found) << c.path;
}

// Comparing the full table also fixes the order of the commands.
TEST(MenuBatLines, StartTheMenuOnTheGivenDrive) {
  EXPECT_EQ(bootset::MenuBatLines('D'),
            (BootTable{"@ECHO OFF", "D:", "cd\\", "cd menu", "menu.exe"}));
}

}  // namespace

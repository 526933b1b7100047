/*
 * Checks the installer's text and number rules against literal values, without a machine, a disk
 * or a screen. Most cases use made-up arguments, but some read the tables and names of the
 * configuration, so a change there can fail a test here although no rule has changed. The cases
 * lean towards the edges: empty input, a bare drive, a table without an end mark and a figure too
 * large for a byte.
 */
#include "install/rules.h"

#include <gtest/gtest.h>

#include "install/config.h"

namespace install {
namespace {

TEST(TempDirectory, FallsBackToDriveCAndKeepsItsCut) {
  EXPECT_EQ(TempOr("", 100), "C:");
  EXPECT_EQ(TempOr("D:\\TMP", 100), "D:\\TMP");
  EXPECT_EQ(TempOr(std::string(120, 'x'), 80), std::string(80, 'x'));
}

TEST(TempDirectory, CommandsThatMakeItCurrent) {
  struct Case {
    std::string_view temp, drive, cd;
  };
  for (const Case& c : {Case{"C:\\TEMP", "C:", "cd \\TEMP"}, Case{"D:\\TMP", "D:", "cd \\TMP"},
                        Case{"", "C:", "cd C:\\"}, Case{"E:", "E:", "cd C:\\"}}) {
    EXPECT_EQ(TempDriveCommand(c.temp), c.drive) << c.temp;
    EXPECT_EQ(TempCdCommand(c.temp), c.cd) << c.temp;
  }
}

TEST(StartDirectory, AlwaysEndsInBackslash) {
  EXPECT_EQ(StartDirOf("A:\\"), "A:\\");
  EXPECT_EQ(StartDirOf("B:\\DISK1"), "B:\\DISK1\\");
}

TEST(UnpackCommands, FourLinesInOrder) {
  auto lines = UnpackCommands("C:\\TEMP", "D:\\MENU\\MENU.ZIP");
  EXPECT_EQ(lines[0], "C:\\TEMP\\unzip.exe -@install.lst D:\\MENU\\MENU.ZIP >nul");
  EXPECT_EQ(lines[1], "C:\\TEMP\\unzip.exe -e -o D:\\MENU\\MENU.ZIP >nul");
  EXPECT_EQ(lines[2], "del D:\\MENU\\MENU.ZIP");
  EXPECT_EQ(lines[3], "cd..");
  EXPECT_EQ(UnpackCommands("C:", "C:\\MENU\\MENU.ZIP")[0],
            "C:\\unzip.exe -@install.lst C:\\MENU\\MENU.ZIP >nul");
}

// Either separator is accepted in a stored name. Only a closing one marks a directory, and it is
// stripped.
TEST(ListedEntry, StoredNamesAsDosPathsBelowTheTarget) {
  const struct {
    std::string_view stored;
    std::string dos_path;
    bool directory;
  } cases[] = {{"MENU.EXE", "MENU.EXE", false},
               {"HILFE/", "HILFE", true},
               {"HILFE/MENU.HLF", "HILFE\\MENU.HLF", false},
               {"A\\B\\", "A\\B", true}};
  for (const auto& c : cases) {
    ListedEntry e = ListedEntryOf(c.stored);
    EXPECT_EQ(e.dos_path, c.dos_path) << c.stored;
    EXPECT_EQ(e.directory, c.directory) << c.stored;
  }
}

TEST(SubDirectories, EntriesBeforeTheFirstEmptyOne) {
  // The configured table begins with an empty entry, so no subdirectory is made, whatever stands
  // further down.
  EXPECT_TRUE(SubDirNames(SubDirs).empty());
  std::array<std::string_view, 3> two = {"\\A\\", "\\B\\", ""};
  EXPECT_EQ(SubDirNames(two), (std::vector<std::string>{"A", "B"}));
  // Without an empty entry the loop ends with the table itself, and all twelve names count.
  std::array<std::string_view, 12> full;
  full.fill("\\X\\");
  EXPECT_EQ(SubDirNames(full).size(), 12u);
}

TEST(DriveLetter, OnlyTheFirstCharacterCountsUpperCased) {
  struct Case {
    std::string_view line;
    char letter;
    bool offered;  // with C and D listed
  };
  for (const Case& c : {Case{"d", 'D', true}, Case{"dx", 'D', true}, Case{"C", 'C', true},
                        Case{"", '\r', false}, Case{"a", 'A', false}, Case{"B", 'B', false},
                        Case{"f", 'F', false}, Case{"e", 'E', false}, Case{"1", '1', false}}) {
    EXPECT_EQ(DriveLetterOf(c.line), c.letter) << c.line;
    // The limit 4 stands for D: "e" gives 5 and lies beyond it, "B" gives 2 and lies before C.
    EXPECT_EQ(DriveOffered(DriveLetterOf(c.line), 4), c.offered) << c.line;
  }
}

TEST(Progress, BarAndPercentage) {
  EXPECT_EQ(ProgressCells(0), 0);
  EXPECT_EQ(ProgressCells(1), 50);
  EXPECT_EQ(ProgressCells(6), 44);  // 300 kept to a byte is 44: below 48
  EXPECT_EQ(ProgressText(1), "100.00 % fertig");
  // ResetProgress writes this same text as a literal of its own, so the two must be changed
  // together.
  EXPECT_EQ(ProgressText(0), "0.00 % fertig");
}

TEST(Configuration, LabelsAreThirtyTwoCharacters) {
  for (std::string_view label : ItemLabels) EXPECT_EQ(label.size(), 32u);
  EXPECT_EQ(ItemLabels[2], " VELK-Menu Version 2.00 SWR     ");
  // This entry stands behind the empty first one, so SubDirNames does not reach it.
  EXPECT_EQ(SubDirs[2], "\\MENU\\");
}

}  // namespace
}  // namespace install

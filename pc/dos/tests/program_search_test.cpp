/*
 * Checks the list of file names to try for a typed command, and their order. CandidatePaths is
 * given the search path as text, so no environment has to be set up.
 */
#include "pc/dos/program_search.h"

#include <gtest/gtest.h>

namespace pc::dos {
namespace {

using Paths = std::vector<std::string>;

TEST(ProgramSearch, TriesTheCurrentDirectoryThenThePathInDosOrder) {
  EXPECT_EQ(CandidatePaths("menu", "C:\\;C:\\DOS"),
            (Paths{"menu.COM", "menu.EXE", "menu.BAT", "C:\\menu.COM", "C:\\menu.EXE",
                   "C:\\menu.BAT", "C:\\DOS\\menu.COM", "C:\\DOS\\menu.EXE", "C:\\DOS\\menu.BAT"}));
  // Blanks and empty entries are dropped. "D:" gets no backslash, so it means that drive's current
  // directory, and a name with an extension is tried only as typed.
  EXPECT_EQ(CandidatePaths("unzip.exe", " D: ;;C:\\DOS\\"),
            (Paths{"unzip.exe", "D:unzip.exe", "C:\\DOS\\unzip.exe"}));
}

TEST(ProgramSearch, LooksOnlyWhereAPathSays) {
  EXPECT_EQ(CandidatePaths("C:\\TEMP\\unzip.exe", "C:\\"), (Paths{"C:\\TEMP\\unzip.exe"}));
  // A drive letter alone already counts as a path and turns the search path off.
  EXPECT_EQ(CandidatePaths("D:SETUP", "C:\\"),
            (Paths{"D:SETUP.COM", "D:SETUP.EXE", "D:SETUP.BAT"}));
}

TEST(ProgramSearch, RunsOnlyComExeAndBat) {
  EXPECT_TRUE(CandidatePaths("readme.txt", "C:\\").empty());
  EXPECT_TRUE(CandidatePaths("sw-cfg.vex", "C:\\").empty());
  EXPECT_TRUE(IsBatchFile("C:\\MENU.BAT"));
  // The extension decides, not a directory called BAT.
  EXPECT_FALSE(IsBatchFile("C:\\BAT\\MENU.EXE"));
}

}  // namespace
}  // namespace pc::dos

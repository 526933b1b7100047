/*
 * Checks how DOS path text becomes a full DOS path, a host path or a wildcard match. The fixture
 * gives each test a process whose drive C: holds Menu\Sub and Menu\Menu.ini. Qualify is checked on
 * text and the current directory, Locate on the host files behind it. The wildcard table needs no
 * drive and so stands outside the fixture.
 */
#include "pc/dos/path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pc/dos/dir.h"
#include "pc/testing/scoped_process.h"

namespace {
namespace fs = std::filesystem;
using pc::dos::Error;

class DosPath : public ::testing::Test {
 protected:
  DosPath()
      : process_({.drives = {"D=" + (fs::temp_directory_path() / "velk-d-unused").string()}}) {
    // The directories must come first: opening the stream does not create them, and a failed open
    // would pass unnoticed here.
    fs::create_directories(process_.c() / "Menu" / "Sub");
    std::ofstream(process_.c() / "Menu" / "Menu.ini") << "x";
  }
  pc::testing::ScopedProcess process_;
};

TEST_F(DosPath, QualifiesAgainstTheCurrentDriveAndDirectory) {
  ASSERT_EQ(pc::dos::ChangeDirectory("C:\\MENU"), Error::kNone);
  // With C:\Menu current, a ".." too many stops at the root, so ..\..\..\a gives C:\a. A bare "C:"
  // means that drive's current directory, and a trailing dot is dropped.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"x.txt", "C:\\Menu\\x.txt"}, {"..\\a", "C:\\a"},
      {"..\\..\\..\\a", "C:\\a"},   {"\\", "C:\\"},
      {"C:", "C:\\Menu"},           {"c:sub\\.\\f", "C:\\Menu\\sub\\f"},
      {"D:\\x\\..\\y", "D:\\y"},    {"C:/a/b", "C:\\a\\b"},
      {"name.", "C:\\Menu\\name"},
  };
  for (const auto& c : cases) {
    auto q = pc::dos::Qualify(c.in);
    ASSERT_TRUE(q) << c.in;
    EXPECT_EQ(q->str(), c.out) << c.in;
  }
}

TEST_F(DosPath, RefusesBadDrivesAndNames) {
  EXPECT_EQ(pc::dos::Qualify("Q:\\x").error(), Error::kInvalidDrive);
  EXPECT_EQ(pc::dos::Qualify("a|b").error(), Error::kPathNotFound);
  EXPECT_EQ(pc::dos::Qualify("a*").error(), Error::kPathNotFound);
  EXPECT_TRUE(pc::dos::Qualify("*.*", /*allow_wildcards=*/true));
  // Even with wildcards allowed, one in a directory component is refused.
  EXPECT_EQ(pc::dos::Qualify("x*\\y", true).error(), Error::kPathNotFound);
}

TEST_F(DosPath, FindsHostNamesWithoutRegardToCase) {
  auto loc = pc::dos::Locate("c:\\MENU\\menu.INI");
  ASSERT_TRUE(loc);
  EXPECT_TRUE(loc->exists);
  EXPECT_EQ(loc->host, process_.c() / "Menu" / "Menu.ini");
  // A new name keeps the case it was given.
  auto fresh = pc::dos::Locate("C:\\menu\\NeuDatei.Txt");
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->exists);
  EXPECT_EQ(fresh->host, process_.c() / "Menu" / "NeuDatei.Txt");
  // A missing last name is no error, as above, but a missing directory before it is.
  EXPECT_EQ(pc::dos::Locate("C:\\nowhere\\x").error(), Error::kPathNotFound);
}

TEST_F(DosPath, DotDotNeverLeavesTheDrive) {
  auto loc = pc::dos::Locate("C:\\..\\..\\TEMP\\..\\..\\passwd");
  ASSERT_TRUE(loc);
  EXPECT_EQ(loc->host, process_.c() / "passwd");
  // The two ".." are dropped at the root, which leaves C:\etc\passwd, and this drive has no
  // directory etc.
  EXPECT_EQ(pc::dos::Locate("C:\\..\\..\\etc\\passwd").error(), Error::kPathNotFound);
}

TEST(DosWildcard, MatchesNameAndExtensionApart) {
  const struct {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "MENU.ZIP", true},
      {"*.*", "README", true},
      {"*", "a.b", true},
      {"*.ZIP", "menu.zip", true},
      {"*.ZIP", "menu.zap", false},
      {"M?NU.*", "MENU.BAT", true},
      {"MENU?.BAT", "MENU.BAT", true},
      {"MENU?.BAT", "MENU12.BAT", false},
      {"A.*", "A", true},
      {"TEXT", "TEXT", true},
      {"TEXT", "TEXT.EXE", false},
      {"*.", "NOEXT", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pc::dos::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace

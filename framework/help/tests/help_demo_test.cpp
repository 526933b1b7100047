// framework-help-demo in a machine: F1 opens the help file the program
// opened itself, Tab and Enter follow a keyword, Esc closes; a missing file
// gives the error box and the program goes on.
#include <gtest/gtest.h>

#include "framework/help/tests/help_test_files.h"
#include "pc/testing/test_machine.h"

namespace fw::testing {
namespace {

pc::testing::RunOptions Options() {
  pc::testing::RunOptions options;
  options.timeout_seconds = 20;
  return options;
}

TEST(HelpDemo, HelpOnTheContextFollowsAKeywordAndCloses) {
  pc::testing::TestMachine m;
  m.WriteFile("C:\\DEMO.HLF", SampleFile());
  auto r = m.Run("framework-help-demo", {"C:\\DEMO.HLF", "1"},
                 "{WaitText Alt-X}{F1}{WaitText Willkommen}{Tab}{Enter}{WaitText lassen sich}"
                 "{Esc}{Alt-X}",
                 Options());
  EXPECT_FALSE(r.timed_out) << m.ScreenDump();
  EXPECT_EQ(r.exit_code, 0) << r.errors;
}

TEST(HelpDemo, MissingFileGivesTheErrorBoxOnEveryPress) {
  pc::testing::TestMachine m;
  auto r = m.Run("framework-help-demo", {"C:\\FEHLT.HLF", "13"},
                 "{WaitText Alt-X}{F1}{WaitText Hilfedatei}{Enter}{F1}{WaitText Hilfedatei}"
                 "{Enter}{Alt-X}",
                 Options());
  EXPECT_FALSE(r.timed_out) << m.ScreenDump();
  EXPECT_EQ(r.exit_code, 0) << r.errors;
}

}  // namespace
}  // namespace fw::testing

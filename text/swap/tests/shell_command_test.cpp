#include <gtest/gtest.h>

#include "pc/testing/test_machine.h"

namespace {

using pc::testing::TestMachine;

TEST(ShellCommand, ShowsTheSwapLineAndComesBack) {
  TestMachine m;
  auto r = m.Run("swap-shell-demo", {"command"}, "{F2}{WaitText C:\\>}exit{Enter}{Alt-X}");
  EXPECT_EQ(r.exit_code, 0) << r.errors << m.ScreenDump();
}

}  // namespace

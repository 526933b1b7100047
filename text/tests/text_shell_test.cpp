// TEXT's DOS shell in a machine: what the user sees around the child, and
// how TEXT ends when it cannot come back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pc/testing/test_machine.h"
#include "text/tests/live_text.h"

namespace text::testing {
namespace {

using pc::testing::TestMachine;

constexpr const char* kPastAboutBox = "{WaitText Lese Version 1.0}{Esc}";
constexpr const char* kSwapFile = "C:\\TEMP\\MENUSWAP.$$$";

TEST(TextShell, AnImageLostDuringTheShellEndsTextWith254AndKeepsTheSwapFile) {
  TestMachine m;
  LiveText t(m, {});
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

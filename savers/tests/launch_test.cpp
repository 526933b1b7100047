// The launch check of both savers, end to end: what starts a saver, what
// ends it at once, and what a saver leaves behind when a key ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "pc/testing/test_machine.h"
#include "savers/tests/saver_machine.h"

namespace savers::testing {
namespace {

struct LaunchCase {
  const char* name;
  std::vector<std::string> args;
  int rows_restored;  // 0: the saver must not start
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

const std::string kCode(kLaunchCode);

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const LaunchCase kCases[] = {
    {"WrongCode", {"ABC1234DE56789", "25"}, 0},
    {"CodeInSmallLetters", {Lower(kCode), "25"}, 0},
    {"CodeWithAnExtraCharacter", {kCode + "1", "25"}, 0},
    {"CodeCutShort", {kCode.substr(0, 13), "25"}, 0},
    {"NoParameters", {}, 0},
    {"NoRowCount", {kCode}, 0},
    {"RowCountWithALetterAfter", {kCode, "25x"}, 0},
    {"RowCountNoNumber", {kCode, "x"}, 0},
    {"Rows25", {kCode, "25"}, 25},
    {"RowsInHex", {kCode, "$19"}, 25},
    {"Rows281IsTheLowByte25", {kCode, "281"}, 25},
    {"Rows266IsTheLowByte10", {kCode, "266"}, 10},
    {"NegativeRows", {kCode, "-246"}, 10},
    // Blanks separate the parameters as the run-time splits the command
    // line, so a blank in front of either parameter never reaches the
    // check: these start the saver.
    {"BlankBeforeTheRowCount", {kCode, " 25"}, 25},
    {"BlankBeforeTheCode", {" " + kCode, "25"}, 25},
};

class LaunchTest : public ::testing::TestWithParam<std::tuple<std::string, LaunchCase>> {};

TEST_P(LaunchTest, StartsOnlyWithTheCodeAndARowCount) {
  const auto& [program, c] = GetParam();
  pc::NewMachineOptions options;
  options.time_scale = 0.01;
  options.clock = "offset 0";
  pc::testing::TestMachine m(options);
  FillScreen(m);
  const std::vector<uint8_t> before = Cells(m);
  const std::vector<std::string> files = RootFiles(m);

  // The saver's clear screen shows in the bottom right corner, which no
  // drawing reaches: blank in light grey on black.
  auto cleared = [&] { return m.Char(80, 25) == ' ' && m.Attr(80, 25) == 0x07; };
  const LiveResult r = RunUntil(m, program, c.args, cleared);

  EXPECT_EQ(r.run.exit_code, 0) << r.run.errors;
  EXPECT_FALSE(r.run.timed_out);
  EXPECT_EQ(RootFiles(m), files) << "scrnsave.scr left behind or made";
  const std::vector<uint8_t> after = Cells(m);
  if (c.rows_restored == 0) {
    EXPECT_FALSE(r.key_typed) << "the saver started";
    EXPECT_EQ(after, before) << m.ScreenDump();
    EXPECT_EQ(KeysWaiting(m), "");
    return;
  }
  ASSERT_TRUE(r.key_typed) << "the saver did not start";
  EXPECT_EQ(KeysWaiting(m), "x") << "the key that ended the saver was taken";
  for (int row = 0; row < 25; ++row) {
    const auto from = static_cast<std::ptrdiff_t>(row * 160);
    const bool same =
        std::equal(before.begin() + from, before.begin() + from + 160, after.begin() + from);
    EXPECT_EQ(same, row < c.rows_restored) << "row " << row + 1 << "\n" << m.ScreenDump();
  }
}

std::string CaseName(const ::testing::TestParamInfo<LaunchTest::ParamType>& info) {
  return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Savers, LaunchTest,
                         ::testing::Combine(::testing::Values("saysaver", "clocksaver"),
                                            ::testing::ValuesIn(kCases)),
                         CaseName);

TEST(SaverEnd, MonochromeScreenComesBack) {
  // On MDA the adapter check makes the snapshot use segment B000h, where
  // that display's text lies.
  for (const char* program : {"saysaver", "clocksaver"}) {
    pc::NewMachineOptions options;
    options.adapter = 0x01;
    options.time_scale = 0.01;
    pc::testing::TestMachine m(options);
    FillScreen(m, pc::bios::kMonoSegment);
    const std::vector<uint8_t> before = Cells(m, 25, pc::bios::kMonoSegment);
    const LiveResult r = RunUntil(m, program, {kCode, "25"}, [&] {
      return Cells(m, 25, pc::bios::kMonoSegment)[2 * (25 * 80 - 1)] == ' ';
    });
    ASSERT_TRUE(r.key_typed) << program;
    EXPECT_EQ(Cells(m, 25, pc::bios::kMonoSegment), before) << program << "\n" << m.ScreenDump();
    EXPECT_FALSE(m.Exists("C:\\SCRNSAVE.SCR"));
  }
}

TEST(SaverEnd, PcStateShowsTheKeyStillWaiting) {
  pc::NewMachineOptions options;
  options.time_scale = 0.01;
  pc::testing::TestMachine m(options);
  const LiveResult r = RunUntil(m, "saysaver", {kCode, "25"}, [&] {
    return m.Attr(80, 25) == 0x07 && m.Exists("C:\\SCRNSAVE.SCR");
  });
  ASSERT_TRUE(r.key_typed);
  EXPECT_EQ(r.run.exit_code, 0);
  std::string state;
  m.Pc({"state", m.dir().string()}, &state);
  EXPECT_NE(state.find("keys: x\n"), std::string::npos) << state;
  EXPECT_FALSE(m.Exists("C:\\SCRNSAVE.SCR"));
}

}  // namespace
}  // namespace savers::testing

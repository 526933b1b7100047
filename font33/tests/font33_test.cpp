// FONT33 end to end: the mode the machine is in after it, read from the
// machine state and from `pc state`.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "font33/font8x12.h"
#include "pc/testing/test_machine.h"

namespace font33 {
namespace {

const std::string kCode = FONT33_LAUNCH_CODE;

std::string PcState(pc::testing::TestMachine& m) {
  std::string out;
  m.Pc({"state", m.dir().string()}, &out);
  return out;
}

bool Has(const std::string& state, const std::string& line) {
  return state.find(line + "\n") != std::string::npos;
}

TEST(Font33, LoadsTheCutRomFontFor33Rows) {
  pc::testing::TestMachine m;
  const auto r = m.Run("font33", {kCode}, "", {.timeout_seconds = 20});
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  const std::string state = PcState(m);
  EXPECT_TRUE(Has(state, "rows: 33")) << state;
  EXPECT_TRUE(Has(state, "font: user 12")) << state;

  // All 256 characters, each the ROM's 8 x 14 one without its top and
  // bottom row (the BIOS keeps a user character in 32 bytes).
  const pc::BiosState& bios = m.state().bios;
  const Font8x12 expected = BuildFont8x12(bios.rom_font14);
  for (int k = 0; k < kCharacters; ++k) {
    ASSERT_EQ(std::memcmp(bios.user_font + k * 32, expected.data() + k * kHeight, kHeight), 0)
        << "character " << k;
  }
}

// Width and height from a PNG's header chunk.
std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
  auto be32 = [&](std::size_t at) {
    uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(png.at(at + i));
    return v;
  };
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  return {be32(16), be32(20)};
}

TEST(Font33, ShotOfThe33RowScreenIsTwelvePixelsARow) {
  pc::testing::TestMachine m;
  auto shot = [&] {
    const std::string file = (m.HostPath("C:\\") / "shot.png").string();
    EXPECT_EQ(m.Pc({"shot", m.dir().string(), file}).exit_code, 0);
    return PngSize(m.ReadFile("C:\\SHOT.PNG"));
  };
  EXPECT_EQ(shot(), std::make_pair(640u, 25u * 16u));
  ASSERT_EQ(m.Run("font33", {kCode}, "", {.timeout_seconds = 20}).exit_code, 0);
  EXPECT_EQ(shot(), std::make_pair(640u, 33u * 12u));
}

TEST(Font33, FurtherParametersAreIgnored) {
  pc::testing::TestMachine m;
  EXPECT_EQ(m.Run("font33", {kCode, "25", "x"}, "", {.timeout_seconds = 20}).exit_code, 0);
  EXPECT_TRUE(Has(PcState(m), "rows: 33"));
}

TEST(Font33, WrongCodeLeavesTheModeAsItWas) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"0000"}, {kCode + "0"}, {kCode.substr(0, 3)}, {"x" + kCode}};
  for (const auto& args : cases) {
    pc::testing::TestMachine m;
    const std::string before = PcState(m);
    const auto r = m.Run("font33", args, "", {.timeout_seconds = 20});
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    const std::string after = PcState(m);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(Has(after, "rows: 25")) << after;
    EXPECT_TRUE(Has(after, "font: rom 16")) << after;
  }
}

TEST(Font33, AdapterWithoutFontServicesIsLeftAlone) {
  // MDA, CGA and an unknown adapter have no BIOS font services.
  for (int adapter : {0x00, 0x01, 0x02}) {
    pc::NewMachineOptions options;
    options.adapter = static_cast<uint8_t>(adapter);
    pc::testing::TestMachine m(options);
    const std::string before = PcState(m);
    const auto r = m.Run("font33", {kCode}, "", {.timeout_seconds = 20});
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_EQ(PcState(m), before) << "adapter " << adapter;
  }
}

TEST(Font33, EgaShows29Rows) {
  // 350 scan lines of 12: the rows follow the display's lines.
  pc::NewMachineOptions options;
  options.adapter = 0x04;
  pc::testing::TestMachine m(options);
  EXPECT_EQ(m.Run("font33", {kCode}, "", {.timeout_seconds = 20}).exit_code, 0);
  const std::string state = PcState(m);
  EXPECT_TRUE(Has(state, "rows: 29")) << state;
  EXPECT_TRUE(Has(state, "font: user 12")) << state;
}

}  // namespace
}  // namespace font33

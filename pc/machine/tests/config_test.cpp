/*
 * Checks how the machine's configuration text is parsed into settings, written out again and
 * refused when damaged. Each test gives Parse a text and the machine's directory, against which
 * relative paths are resolved. A refused text gives an empty result and a message in the caller's
 * error string.
 */
#include "pc/machine/config.h"

#include <gtest/gtest.h>

namespace {

TEST(MachineConfig, ReadsDrivesAdapterClockAndEnvironment) {
  std::string error;
  auto cfg = pc::MachineConfig::Parse(
      "[machine]\nadapter = 07\nmouse = no\ncpu = 6 ; a 286\nclock = frozen 09:05:07\n"
      "timescale = 0.01\ncolours = 256\n[drives]\nC = c\nA = /srv/disk, readonly\n"
      "D = d, total=1048576, free=716800\nE = e, notready\n"
      "[environment]\nPATH = C:\\;C:\\DOS\n",
      "/m", error);
  ASSERT_TRUE(cfg) << error;
  EXPECT_EQ(cfg->adapter, 0x07);
  EXPECT_FALSE(cfg->mouse);
  EXPECT_EQ(cfg->cpu_class, 6);
  EXPECT_EQ(cfg->clock.mode, pc::ClockMode::kFrozen);
  EXPECT_EQ(cfg->clock.minute, 5);
  EXPECT_DOUBLE_EQ(cfg->time_scale, 0.01);
  EXPECT_EQ(cfg->colours, pc::TerminalColours::k256);
  // Drives are indexed by letter from A = 0, so C is 2. The relative "c" is joined to the
  // machine's directory "/m", giving "/m/c".
  EXPECT_EQ(cfg->drives[2]->host_dir, "/m/c");
  EXPECT_TRUE(cfg->drives[0]->read_only);
  EXPECT_EQ(*cfg->drives[3]->free_bytes, 716800);
  EXPECT_TRUE(cfg->drives[4]->not_ready);
  EXPECT_FALSE(cfg->drives[1]);
  ASSERT_EQ(cfg->environment.size(), 1u);
  EXPECT_EQ(cfg->environment[0].second, "C:\\;C:\\DOS");  // ';' is no comment there
  // The text names no printer, so this is the default inside the machine's directory.
  EXPECT_EQ(cfg->printer, "/m/printer.prn");
}

TEST(MachineConfig, SerializedFormReadsBackTheSame) {
  std::string error;
  auto cfg = pc::MachineConfig::Parse(
      "[drives]\nC = /x/c\nD = /x/d, free=5\n[machine]\nclock = offset -30\n", "/x", error);
  ASSERT_TRUE(cfg);
  auto again = pc::MachineConfig::Parse(cfg->Serialize(), "/x", error);
  ASSERT_TRUE(again) << error;
  // Comparing the two texts covers what Serialize writes; a setting it left out would go unnoticed
  // here.
  EXPECT_EQ(again->Serialize(), cfg->Serialize());
}

TEST(MachineConfig, DamageIsReportedWithItsLine) {
  // Each `says` is a fragment the message must contain, so the rest of the wording may change.
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"[machine]\nadapter = zz\n", "line 2"},
      {"[drives]\nCC = c\n", "one letter"},
      {"[drives]\nD = d, fast\n", "unknown drive option"},
      {"[nonsense]\n", "unknown section"},
      {"adapter = 08\n", "outside a section"},
      {"[machine]\nclock = sometimes\n", "clock"},
      {"[machine\n", "unterminated"},
      {"[machine]\ntimescale = 0\n", "timescale"},
      {"[machine]\ncolours = many\n", "colours is auto, ansi, 256 or truecolor"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(pc::MachineConfig::Parse(c.text, "/m", error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " gave: " << error;
  }
}

}  // namespace

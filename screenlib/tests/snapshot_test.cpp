// Screen snapshots: every byte round trips, and the failure paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "screenlib/tests/probe_machine.h"

namespace screenlib::testing {
namespace {

using pc::testing::TestMachine;

// ASSERT_EQ leaves only this helper, not the test that called it; the test is still marked as
// failed, with the first wrong byte named.
void ExpectPattern(std::span<const uint8_t> video, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) ASSERT_EQ(video[i], PatternByte(i)) << "byte " << i;
}

// The script goes in as one argument, so its spaces and semicolons reach the probe as a single
// tail.
pc::testing::RunResult Probe(TestMachine& m, const std::string& script,
                             const std::string& keys = "") {
  return m.Run("screenlib-snapshot", {script}, keys, Timeout());
}

// Saving and restoring are separate program runs on one machine, so the screen can come back only
// through the file.
TEST(ScreenSnapshot, SaveThenRestoreGivesBackEveryByteAndRemovesTheFile) {
  TestMachine m(Fast());
  ASSERT_EQ(Probe(m, "colour 1;pattern;save C:\\TEMP\\SNAP").exit_code, 0);
  const std::string file = m.ReadFile("C:\\TEMP\\SNAP.SCR");
  // 25 rows of 80 cells, two bytes a cell: a character and its attribute.
  ASSERT_EQ(file.size(), 4000u);
  for (std::size_t i = 0; i < file.size(); ++i)
    ASSERT_EQ(static_cast<uint8_t>(file[i]), PatternByte(i)) << i;

  // Clearing to 1Fh first wipes the pattern, so an unwritten screen cannot pass for a restored
  // one.
  ASSERT_EQ(Probe(m, "colour 1;cls 1F;restore C:\\TEMP\\SNAP").exit_code, 0);
  ExpectPattern(Segment(m, 0xB800), 4000);
  EXPECT_FALSE(m.Exists("C:\\TEMP\\SNAP.SCR"));
}

TEST(ScreenSnapshot, NameIsFoundWithoutRegardToCase) {
  TestMachine m(Fast());
  // The cls between the two spellings makes sure that the pattern came from the file and was not
  // simply left standing.
  ASSERT_EQ(Probe(m, "colour 1;pattern;save Hilfe;cls 1F;restore hilfe").exit_code, 0);
  ExpectPattern(Segment(m, 0xB800), 4000);
  EXPECT_FALSE(std::filesystem::exists(m.dir() / "c" / "Hilfe.scr"));
}

TEST(ScreenSnapshot, RestoreOfANeverSavedNameShows202AndClearsTheScreen) {
  TestMachine m(Fast());
  // Enter is sent only after both texts have appeared; if one never does, the run ends in the
  // timeout checked below.
  auto r = Probe(m, "colour 1;pattern;restore NIE",
                 "{WaitText Warnung Nr. # 202}{WaitText Datei nicht gefunden.}{Enter}");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_FALSE(r.timed_out);
  // The pattern covered the whole screen before, so blanks in 07h everywhere show that both it and
  // the message box are gone.
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      ASSERT_EQ(m.Char(x, y), ' ') << x << "," << y;
      ASSERT_EQ(m.Attr(x, y), 0x07) << x << "," << y;
    }
}

// The snapshot is of the page the display shows, also without ColourDisplay
// (a CGA, BOOTSET): the other page is never touched.
TEST(ScreenSnapshot, SavesAndRestoresTheVisiblePageWhateverColourDisplaySays) {
  // The adapter codes are CGA, VGA and MDA, and of these only the MDA shows the page at B000h.
  // ColourDisplay is off in each case, so it cannot be what picks the page.
  const struct {
    uint8_t adapter;
    const char* colour;
    uint16_t visible, other;
  } cases[] = {{0x02, "colour 0", 0xB800, 0xB000},
               {0x08, "colour 0", 0xB800, 0xB000},
               {0x01, "colour 0", 0xB000, 0xB800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.adapter));
    pc::NewMachineOptions o;
    o.adapter = c.adapter;
    TestMachine m(Fast(o));
    auto other = Segment(m, c.other);
    // The span is only a view of the segment, so the bytes are copied now to have the old state to
    // compare with after both runs.
    const std::vector<uint8_t> other_before(other.begin(), other.begin() + 4000);
    ASSERT_EQ(Probe(m, std::string(c.colour) + ";pattern;save C:\\SNAP").exit_code, 0);
    const std::string file = m.ReadFile("C:\\SNAP.SCR");
    ASSERT_EQ(file.size(), 4000u);
    for (std::size_t i = 0; i < file.size(); ++i)
      ASSERT_EQ(static_cast<uint8_t>(file[i]), PatternByte(i)) << i;
    ASSERT_EQ(Probe(m, std::string(c.colour) + ";cls 1F;restore C:\\SNAP").exit_code, 0);
    ExpectPattern(Segment(m, c.visible), 4000);
    EXPECT_TRUE(std::equal(other_before.begin(), other_before.end(), other.begin()));
  }
}

TEST(ScreenSnapshotRows, WritesRowsTimes160Bytes) {
  for (int rows : {25, 28, 33}) {
    TestMachine m(Fast());
    const std::string script = "colour 1;pattern;saverows " + std::to_string(rows) + " scrnsave";
    ASSERT_EQ(Probe(m, script).exit_code, 0);
    // For 28 rows that is 4480 bytes, whatever number of rows the screen shows.
    EXPECT_EQ(m.ReadFile("C:\\SCRNSAVE.SCR").size(), static_cast<std::size_t>(rows) * 160);
    ASSERT_EQ(
        Probe(m, "colour 1;cls 1F;restorerows " + std::to_string(rows) + " scrnsave").exit_code, 0);
    // Only 25 rows are compared, because the pattern action fills no more than the rows the BIOS
    // reports; what the file holds beyond them is not the pattern.
    ExpectPattern(Segment(m, 0xB800), 4000);
  }
}

TEST(ScreenSnapshot, FileThatCannotBeCreatedShowsTheErrorAndGoesOn) {
  TestMachine m(Fast());
  auto r = Probe(m, "colour 1;save C:\\FEHLT\\X;say weiter",
                 "{WaitText Warnung Nr. # 203}{WaitText Pfad nicht gefunden.}{Enter}");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(r.timed_out);
  // The say action comes after the failed save, so its text on the last row proves that the
  // program went on.
  EXPECT_EQ(Reported(m), "weiter");
}

TEST(ScreenSnapshot, FullDiskEndsWithTheWriteErrorAndLeavesNoFile) {
  // A snapshot needs 4000 bytes: the first drive has no room at all, the second has room for only
  // a part of it. The part must not stay behind either.
  for (const char* free : {"free=0", "free=1000"}) {
    SCOPED_TRACE(free);
    MachineWithD w(free);
    // 101 is the Pascal run-time error for a failed disk write, handed on as the exit code.
    EXPECT_EQ(Probe(w.m, "colour 1;pattern;save D:\\SNAP").exit_code, 101);
    EXPECT_FALSE(w.m.Exists("D:\\SNAP.SCR"));
  }
}

TEST(ScreenSnapshot, ShortFileEndsWithTheReadErrorAfterItsBytes) {
  TestMachine m(Fast());
  // 1000 bytes are six full rows (960) and 20 cells of row 7, so the file ends in the middle of a
  // row.
  std::string bytes(1000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(PatternByte(i));
  m.WriteFile("C:\\KURZ.SCR", bytes);
  auto r = Probe(m, "colour 1;cls 07;restore C:\\KURZ");
  // 100 is the run-time error for reading past the end of the data.
  EXPECT_EQ(r.exit_code, 100);
  auto video = Segment(m, 0xB800);
  // Row 1 carries the run-time's message; the rest of the file came in.
  for (std::size_t i = 160; i < bytes.size(); ++i) ASSERT_EQ(video[i], PatternByte(i)) << i;
  // Byte 1000 is the character of row 7, column 21, the first cell the file does not reach; it
  // still holds the blank from cls.
  EXPECT_EQ(video[1000], ' ');
}

}  // namespace
}  // namespace screenlib::testing

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "helpview/colour_markers.h"
#include "helpview/help_loader.h"
#include "helpview/pager_moves.h"
#include "helpview/text_file_lines.h"
#include "helpview/tools/hlf_source.h"
#include "pc/runtime/text_file.h"
#include "pc/testing/scoped_process.h"

namespace helpview {
namespace {

const std::filesystem::path kSamples = HELPVIEW_SAMPLES;

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SampleHelpFile, IsTheCp437FormOfItsSource) {
  std::string error;
  auto hlf = HlfFromUtf8(Slurp(kSamples / "hilfe.txt"), error);
  ASSERT_TRUE(hlf) << error;
  EXPECT_EQ(*hlf, Slurp(kSamples / "HILFE.HLF"))
      << "regenerate: hlf-convert helpview/samples/hilfe.txt helpview/samples/HILFE.HLF";
}

TEST(HlfSource, PadsOnlyTheLinesThatAreShown) {
  // Comment lines, the end line and a line of 02h alone (dropped like a
  // comment) keep their bytes; padding would make the last one text.
  std::string error;
  auto hlf = HlfFromUtf8("{ Kommentar\n☻\nText\nENDOFHLF", error);
  ASSERT_TRUE(hlf) << error;
  EXPECT_EQ(*hlf,
            "{ Kommentar\r\n\x02\r\nText" + std::string(kShownWidth - 4, ' ') + "\r\nENDOFHLF");
}

TEST(SampleHelpFile, PagesWithMarkersInsideTheWindow) {
  pc::testing::ScopedProcess process;
  std::filesystem::copy_file(kSamples / "HILFE.HLF", process.c() / "HILFE.HLF");
  pc::dos::TextReader reader;
  ASSERT_EQ(reader.Open("C:\\HILFE.HLF"), pc::dos::Error::kNone);
  TextFileLines lines(reader);
  HelpText text;
  ASSERT_EQ(LoadHelpText(lines, text), pc::dos::Error::kNone);

  int end_line = 0, markers = 0;
  uint16_t colour = 0;
  for (int i = 1; i < text.LineCount; ++i) {
    if (IsEndLine(text.lines[i])) end_line = i;
    HelpEntry entry = text.lines[i];
    ApplyColourMarkers(entry, colour);
    if (entry.size() != text.lines[i].size()) ++markers;
    // Rows are written from column 15; the window's inside ends at column 69,
    // and each line covers it all, so no page leaves the end of another.
    if (!end_line) {
      EXPECT_EQ(entry.size(), kShownWidth) << i << ": " << entry.str();
    }
  }
  EXPECT_GT(end_line, 3 * kPageStep) << "more than three pages";
  EXPECT_GE(markers, 5);
}

TEST(SampleHelpFile, DescribesTheKeysOfTheShippedMenu) {
  // The menu on the disk starts an item by its digit and has no idle saver.
  const std::string help = Slurp(kSamples / "hilfe.txt");
  EXPECT_NE(help.find("die Ziffer vor dem Punkt"), std::string::npos);
  EXPECT_EQ(help.find("ihn mit den Pfeiltasten"), std::string::npos);
  EXPECT_EQ(help.find("eine Weile unberührt"), std::string::npos);
}

}  // namespace
}  // namespace helpview

/*
 * Runs lists of strings through LoadHelpText and compares the resulting entries, LineCount and
 * number of reads. Load wraps the call for tests that need just the table; tests that count reads
 * or provoke an error keep the source themselves. Because the end line stays in the table as an
 * entry, the expected tables contain it, followed by the blank fill.
 */
#include "helpview/help_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpview/tests/memory_lines.h"

namespace helpview {
namespace {

using Lines = std::vector<std::string>;

HelpText Load(const Lines& file) {
  testing::MemoryLines source(file);
  HelpText text;
  EXPECT_EQ(LoadHelpText(source, text), pc::dos::Error::kNone);
  return text;
}

// Entries 1 to `count` as strings.
Lines Entries(const HelpText& text, int count) {
  Lines out;
  for (int i = 1; i <= count; ++i) out.emplace_back(text.lines[i].view());
  return out;
}

// Each line carries its own number, so an entry's text tells which file line ended up there.
Lines Numbered(int count, const std::string& prefix = "Zeile ") {
  Lines out;
  for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

Lines Concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// LineCount is the lines read plus ten, less the dropped ones, plus one: three comments, two text
// lines and the end line give 6 + 10 - 3 + 1 = 14. The empty file gives 411, since the source goes
// on supplying empty lines until 400 are read.
TEST(HelpLoader, KeepsTextDropsCommentsAndFillsBlanks) {
  const Lines five = Numbered(5);
  // Six lines read plus ten blanks make 16 kept entries; the eleventh blank is the one at
  // LineCount, 17.
  const Lines table = Concat(Concat(five, {"ENDOFHLF"}), Lines(11, ""));
  const struct {
    const char* what;
    Lines file;
    Lines entries;  // from entry 1
    int line_count;
  } cases[] = {
      {"five lines and the end line", Concat(five, {"ENDOFHLF"}), table, 17},
      {"two comments among them",
       {"Zeile 1", "{ Kommentar", "Zeile 2", "Zeile 3", "{", "Zeile 4", "Zeile 5", "ENDOFHLF"},
       table,
       17},
      {"three comments move the rest up",
       {"{a", "{b", "{c", "eins", "zwei", "ENDOFHLF"},
       {"eins", "zwei", "ENDOFHLF", "", "", "", "", "", "", "", "", "", "", ""},
       14},
      {"a brace after spaces is text",
       {"  {kein Kommentar", "ENDOFHLF"},
       {"  {kein Kommentar", "ENDOFHLF", ""},
       13},
      {"a line of 02h alone is dropped",
       {"\x02", "eins", "\x02x", "ENDOFHLF"},
       {"eins", "\x02x", "ENDOFHLF", ""},
       14},
      {"the end line may go on",
       {"eins", "ENDOFHLF und mehr", "zwei"},
       {"eins", "ENDOFHLF und mehr", "", ""},
       13},
      {"the end line as the first line", {"ENDOFHLF", "eins"}, {"ENDOFHLF", ""}, 12},
      {"a commented end line is a comment and no end",
       {"{ENDOFHLF", "eins", "ENDOFHLF"},
       {"eins", "ENDOFHLF", ""},
       13},
      {"an empty file", {}, {"", ""}, 411},
      {"long lines are cut to 58",
       {std::string(70, 'x'), "next", "ENDOFHLF"},
       {std::string(58, 'x'), "next", "ENDOFHLF"},
       14},
  };
  for (const auto& c : cases) {
    HelpText text = Load(c.file);
    EXPECT_EQ(Entries(text, static_cast<int>(c.entries.size())), c.entries) << c.what;
    EXPECT_EQ(text.LineCount, c.line_count) << c.what;
  }
}

TEST(HelpLoader, EndLineTestIsExactAndCaseSensitive) {
  for (const char* almost : {"ENDOFHL", "endofhlf", " ENDOFHLF", "ENDOFHLf"}) {
    HelpText text = Load({"eins", almost, "zwei"});
    // Not an end: 400 lines read, all kept.
    EXPECT_EQ(text.LineCount, 411) << almost;
    // Entry 3 would be blank if the line before it had ended the load.
    EXPECT_EQ(text.lines[3], "zwei") << almost;
  }
}

TEST(HelpLoader, ReadsAtMost400LinesAndStopsAfterTheEndLine) {
  const struct {
    const char* what;
    Lines file;
    int reads;
    int line_count;
    int last_text;  // entry holding the last file line kept
  } cases[] = {
      {"300 lines without an end line", Numbered(300), 400, 411, 300},
      {"450 lines: the rest ignored", Numbered(450), 400, 411, 400},
      {"end line at 400", Concat(Numbered(399), {"ENDOFHLF"}), 400, 411, 399},
      {"end line at 401 is never read", Concat(Numbered(400), {"ENDOFHLF"}), 400, 411, 400},
      {"end line at 12", Concat(Concat(Numbered(11), {"ENDOFHLF"}), Numbered(5)), 12, 23, 11},
  };
  for (const auto& c : cases) {
    testing::MemoryLines source(c.file);
    HelpText text;
    ASSERT_EQ(LoadHelpText(source, text), pc::dos::Error::kNone) << c.what;
    EXPECT_EQ(source.reads(), c.reads) << c.what;
    EXPECT_EQ(text.LineCount, c.line_count) << c.what;
    EXPECT_EQ(text.lines[c.last_text], "Zeile " + std::to_string(c.last_text)) << c.what;
    for (int i = c.last_text + 1; i <= kTableSize; ++i) {
      // The end line is kept right after the last text line, so it is the one entry here that may
      // hold text.
      if (IsEndLine(text.lines[i])) continue;
      EXPECT_TRUE(text.lines[i].empty()) << c.what << " " << i;
    }
  }
}

TEST(HelpLoader, CommentsInAFullFileLeaveRoomAtTheEnd) {
  // 400 lines read, 100 of them comments: 300 + 10 kept, the rest blank.
  Lines file;
  for (int i = 1; i <= 400; ++i) file.push_back(i % 4 == 0 ? "{ Kommentar" : "t");
  HelpText text = Load(file);
  EXPECT_EQ(text.LineCount, 311);
  EXPECT_EQ(text.lines[300], "t");
  // Entries 301 to 310 are the blank fill moved up by 100; those after it were cleared by the
  // loader.
  EXPECT_TRUE(text.lines[301].empty());
}

TEST(HelpLoader, EntriesOutsideTheTableReadBlank) {
  HelpText text = Load(Numbered(450));
  // kTableSize + 12 is 423, the last row of a page at 412, the furthest top the Down key reaches.
  for (int i : {-5, 0, kTableSize + 1, kTableSize + 12, 32767})
    EXPECT_TRUE(text.lines[i].empty()) << i;
}

TEST(HelpLoader, AReadErrorStopsTheLoadAndIsReported) {
  testing::MemoryLines source(Numbered(20), 7);
  HelpText text;
  EXPECT_EQ(LoadHelpText(source, text), pc::dos::Error::kDiskReadError);
  // The eighth read is the failing one, so no line is asked for after the error.
  EXPECT_EQ(source.reads(), 8);
}

}  // namespace
}  // namespace helpview

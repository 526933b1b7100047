/*
 * Checks the lookup and rewriting of settings on lines held in memory, with no machine or files
 * involved. A table is built from a list of lines; Read searches it for a key, and Write replaces
 * the key's line or inserts a new one, after which lines() shows the result. Both start at the
 * line equal to the section name, or at the top if there is none, and run on to the end across
 * later sections. Keys must match literally and have 3, 4 or 9 characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bootset/ini_file.h"

namespace {

using Lines = std::vector<std::string>;

// Read gives an empty string for a missing key as well as for an empty value, so the cases
// expecting "" do not tell the two apart.
TEST(IniTable, ReadsAKeyByTheLiteralRules) {
  // Together with "pfad=" this makes a line of 60 characters, whose value must come back uncut.
  const std::string long_value(55, 'x');
  const struct {
    Lines lines;
    std::string section, key, value;
  } cases[] = {
      {{"[MENU]", "pfad=D:\\MENU\\"}, "[MENU]", "pfad", "D:\\MENU\\"},
      {{"[MENU]", "pfad = D:\\MENU\\"}, "[MENU]", "pfad", ""},  // no blanks before "="
      {{"[MENU]", "PFAD=D:\\MENU\\"}, "[MENU]", "pfad", ""},    // case counts
      {{"[MENU]", " pfad=D:\\"}, "[MENU]", "pfad", ""},
      {{"[MENU]", "pfadx=D:\\"}, "[MENU]", "pfad", ""},
      {{"[MENU]", "pfad="}, "[MENU]", "pfad", ""},
      {{"[MENU]", "[ANDERE]", "pfad=E:\\"}, "[MENU]", "pfad", "E:\\"},  // runs past sections
      {{"[ANDERE]", "pfad=E:\\", "[MENU]"}, "[MENU]", "pfad", ""},      // starts at [MENU]
      {{"[ANDERE]", "pfad=E:\\"}, "[MENU]", "pfad", "E:\\"},            // no [MENU]: all
      {{"pfad=A", "[menu]", "pfad=B"}, "[MENU]", "pfad", "A"},          // section case counts
      {{"pfad=A", "[MENU] ", "pfad=B"}, "[MENU]", "pfad", "A"},         // section line whole
      {{"[MENU]", "pfad=B"}, "[MENU]", "pfad", "B"},
      {{"pfad=Z", "x"}, "pfad=Z", "pfad", "Z"},  // the section line itself is searched
      {{"abc=3"}, "", "abc", "3"},
      {{"abc=1", "", "abc=2"}, "", "abc", "1"},  // "" is the start position, not a blank line
      {{"abcdefghi=9"}, "", "abcdefghi", "9"},
      {{"ab=2"}, "", "ab", ""},  // key lengths 3, 4 and 9 only
      {{"abcde=5"}, "", "abcde", ""},
      {{"abcdefghij=10"}, "", "abcdefghij", ""},
      {{"[MENU]", "pfad=" + long_value}, "[MENU]", "pfad", long_value},
      {{"[MENU]" + std::string(50, ' '), "[MENU]" + std::string(50, ' ') + "x", "pfad=Q"},
       "[MENU]" + std::string(50, ' ') + "x",
       "pfad",
       "Q"},  // 51 characters never match
      {{}, "[MENU]", "pfad", ""},
  };
  for (const auto& c : cases) {
    bootset::IniTable table(c.lines);
    EXPECT_EQ(table.Read(c.section, c.key), c.value)
        << "section '" << c.section << "' key '" << c.key << "' first line '"
        << (c.lines.empty() ? "" : c.lines.front()) << "'";
  }
}

// The third argument of Write is the complete new line, not just the value. It replaces the first
// matching line from the section on; otherwise it goes directly below the section line, or to the
// top without one. A pfad line above [MENU] is therefore left as it is.
TEST(IniTable, WritesByReplacingOrInsertingTheWholeLine) {
  const std::string comment = "; " + std::string(58, '-');  // 60 characters, kept whole
  const struct {
    Lines before;
    std::string key;
    Lines after;
  } cases[] = {
      {{"[MENU]", "pfad=C:\\MENU\\"}, "pfad", {"[MENU]", "pfad=D:\\MENU\\"}},
      {{"x", "[MENU]", "pfad = C:\\", "PFAD=C:\\"},
       "pfad",
       {"x", "[MENU]", "pfad=D:\\MENU\\", "pfad = C:\\", "PFAD=C:\\"}},
      {{"[ANDERE]", "pfad=C:\\", "[MENU]", "farbe=1"},
       "pfad",
       {"[ANDERE]", "pfad=C:\\", "[MENU]", "pfad=D:\\MENU\\", "farbe=1"}},
      {{"[MENU]", "[ANDERE]", "pfad=C:\\"}, "pfad", {"[MENU]", "[ANDERE]", "pfad=D:\\MENU\\"}},
      {{"farbe=1", "rest"}, "pfad", {"pfad=D:\\MENU\\", "farbe=1", "rest"}},
      {{}, "pfad", {"pfad=D:\\MENU\\"}},
      {{comment, "[MENU]", comment + comment},
       "pfad",
       {comment, "[MENU]", "pfad=D:\\MENU\\", comment + comment}},
  };
  for (const auto& c : cases) {
    bootset::IniTable table(c.before);
    // True is expected for a replacement and for an insertion alike.
    EXPECT_TRUE(table.Write("[MENU]", c.key, "pfad=D:\\MENU\\"));
    EXPECT_EQ(table.lines(), c.after)
        << "first line '" << (c.before.empty() ? "" : c.before[0]) << "'";
  }
}

// The lengths tried are 0, 2, 5, 8 and 10. Write must refuse even though a line with exactly that
// key is present, and report it by returning false.
TEST(IniTable, AKeyOfAnotherLengthChangesNothing) {
  for (const std::string key : {"", "ab", "abcde", "abcdefgh", "abcdefghij"}) {
    bootset::IniTable table({"[MENU]", key + "=1"});
    EXPECT_FALSE(table.Write("[MENU]", key, key + "=2")) << key;
    EXPECT_EQ(table.lines(), (Lines{"[MENU]", key + "=1"})) << key;
  }
}

TEST(IniTable, HoldsFilesOfMoreThan199Lines) {
  Lines lines;
  for (int i = 1; i <= 250; ++i) lines.push_back("zeile" + std::to_string(i) + "=x");
  // Takes the place of "zeile240=x", so the count stays at 250 and the section line has index 239.
  lines[239] = "[MENU]";
  bootset::IniTable table(lines);
  ASSERT_TRUE(table.Write("[MENU]", "pfad", "pfad=D:\\MENU\\"));
  // Stops the test here if the insertion failed, since the checks below index up to 250. The new
  // line lands at index 240 and pushes "zeile250=x" from index 249 to 250.
  ASSERT_EQ(table.lines().size(), 251u);
  EXPECT_EQ(table.lines()[240], "pfad=D:\\MENU\\");
  EXPECT_EQ(table.lines()[250], "zeile250=x");
  EXPECT_EQ(table.Read("[MENU]", "pfad"), "D:\\MENU\\");
}

}  // namespace

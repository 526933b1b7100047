/*
 * Checks which line is at the top of the page after a run of keys, on help texts built in memory.
 * The texts pass through LoadHelpText, so LineCount and the end line are as the loader sets them.
 * Each key is then given to TopLineAfter together with the top line that the key before it
 * produced. One table covers the stops at both ends of a text, and two smaller tests cover a start
 * beyond LineCount and keys that move nothing.
 */
#include "helpview/pager_moves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpview/help_loader.h"
#include "helpview/tests/memory_lines.h"

namespace helpview {
namespace {

// A help text of `text_lines` lines, with the end line after them if asked.
HelpText Text(int text_lines, bool end_line = true) {
  std::vector<std::string> file;
  for (int i = 1; i <= text_lines; ++i) file.push_back("Zeile " + std::to_string(i));
  if (end_line) file.push_back("ENDOFHLF");
  testing::MemoryLines source(file);
  HelpText text;
  EXPECT_EQ(LoadHelpText(source, text), pc::dos::Error::kNone);
  return text;
}

// TopLine after the keys, from 1; each key must move (or redraw) the page.
int After(const HelpText& text, const std::vector<uint16_t>& keys) {
  int16_t top = 1;
  for (uint16_t key : keys) {
    // A key without a result fails the test but leaves the top line as it was, so the remaining
    // keys still run.
    auto next = TopLineAfter(key, top, text);
    EXPECT_TRUE(next.has_value()) << key;
    if (next) top = *next;
  }
  return top;
}

std::vector<uint16_t> Repeat(uint16_t key, int times) { return std::vector<uint16_t>(times, key); }

TEST(PagerMoves, StopsOfTheKeys) {
  // Lines count from 1, so the end line is number 31 in thirty, 12 in eleven, 6 in five and 151 in
  // twelve_pages. The expected stop is 12 lines above it: 31 - 12 = 19 and 151 - 12 = 139.
  const HelpText thirty = Text(30), eleven = Text(11), five = Text(5), endless = Text(450, false);
  const HelpText twelve_pages = Text(150);
  const struct {
    const char* what;
    const HelpText& text;
    std::vector<uint16_t> keys;
    int top;
  } cases[] = {
      {"Up on page 1 stays", thirty, {scan::kUp}, 1},
      {"PgUp on page 1 stays", thirty, {scan::kPgUp}, 1},
      {"Down stops above the end line", thirty, Repeat(scan::kDown, 40), 19},
      {"PgDn once", thirty, {scan::kPgDn}, 12},
      {"PgDn twice stops above the end line", thirty, {scan::kPgDn, scan::kPgDn}, 19},
      {"PgDn three times stays", thirty, Repeat(scan::kPgDn, 3), 19},
      {"PgUp from the end", thirty, {scan::kPgDn, scan::kPgDn, scan::kPgUp}, 8},
      {"Up from the end", thirty, {scan::kPgDn, scan::kPgDn, scan::kUp}, 18},
      {"end line at 12: PgDn keeps page 1", eleven, {scan::kPgDn}, 1},
      {"end line at 12 is in view: Down moves on", eleven, {scan::kDown, scan::kDown}, 3},
      {"end line on page 1: Down runs to LineCount + 1", five, Repeat(scan::kDown, 30), 18},
      {"without an end line Down runs to LineCount + 1", endless, Repeat(scan::kDown, 500), 412},
      {"without an end line PgDn stays within the table", endless, Repeat(scan::kPgDn, 50),
       kLastPageTop},
      {"PgDn never pages back from past the table", endless,
       [] {
         auto k = Repeat(scan::kDown, 500);
         k.push_back(scan::kPgDn);
         return k;
       }(),
       412},
      {"long file: PgDn pages to the end mark", twelve_pages, Repeat(scan::kPgDn, 20), 139},
      {"PgDn past the end line on page 1 stays in the table", five, Repeat(scan::kPgDn, 50),
       kLastPageTop},
  };
  for (const auto& c : cases) EXPECT_EQ(After(c.text, c.keys), c.top) << c.what;
}

TEST(PagerMoves, DownFromBeyondLineCountStartsAtLineCount) {
  const HelpText five = Text(5);  // LineCount 17
  // A top line of 300 is first brought down to 17 and then moved on by one.
  EXPECT_EQ(TopLineAfter(scan::kDown, 300, five), 18);
}

TEST(PagerMoves, OtherKeysDoNotMove) {
  const HelpText thirty = Text(30);
  // No value is not the same as no movement: Up on page 1 returns 1, which redraws the page.
  for (uint16_t key : {scan::kEsc, uint16_t{0x1C}, uint16_t{0x39}, uint16_t{0x1E}, uint16_t{0}})
    EXPECT_FALSE(TopLineAfter(key, 5, thirty).has_value()) << key;
}

}  // namespace
}  // namespace helpview

// Names as the file dialogs take them: expansion against the listed
// directory, and the information pane's line.
#include "framework/dialogs/file_names.h"

#include <gtest/gtest.h>

#include "framework/dialogs/tests/dialog_fixture.h"
#include "pc/dos/file.h"

namespace fw::testing {
namespace {

using FileNames = DialogTest;

TEST_F(FileNames, TypedNamesExpandAgainstTheListedDirectory) {
  struct Case {
    const char* text;
    const char* expanded;  // empty: refused
  };
  // A bare name goes below the listed directory, ".." climbs out of it, and a leading backslash
  // keeps only its drive. The result is in capitals and has no closing backslash, which is why the
  // empty text gives C:\DOCS\SUB.
  const Case cases[] = {
      {"brief.txt", "C:\\DOCS\\SUB\\BRIEF.TXT"},
      {"..\\*.TXT", "C:\\DOCS\\*.TXT"},
      {"\\DOS", "C:\\DOS"},
      {"D:\\DATEN\\", "D:\\DATEN"},
      {"D:x", "D:\\X"},  // a drive of its own, with its current directory
      {"", "C:\\DOCS\\SUB"},
      {"A<B", ""},
      {"S*\\X", ""},  // wildcards only in the last component
  };
  for (const Case& c : cases) {
    auto q = ExpandName("C:\\DOCS\\SUB\\", c.text);
    // A refused name has no value and is compared as an empty string.
    EXPECT_EQ(q ? PathText(*q) : "", c.expanded) << c.text;
  }
  EXPECT_EQ(ExpandName("C:\\", "Q:\\X").error(), pc::dos::Error::kInvalidDrive);
}

TEST(FileInfo, LineShowsNameSizeOrDirectoryAndTwelveHourTime) {
  auto stamp = [](int y, int mo, int d, int h, int mi) {
    pc::dos::FoundFile f;
    // DOS packs the date as years since 1980 from bit 9, the month from bit 5 and the day below:
    // 1994-03-05 is 14, 3 and 5, together 0x1C65.
    f.date = static_cast<uint16_t>((y - 1980) << 9 | mo << 5 | d);
    // Hours start at bit 11 and minutes at bit 5, so 14:07 is 0x70E0; the seconds stay 0.
    f.time = static_cast<uint16_t>(h << 11 | mi << 5);
    return f;
  };
  struct Case {
    pc::dos::FoundFile file;
    const char* line;
  };
  auto file = [&](const char* name, uint32_t size, uint8_t a, pc::dos::FoundFile f) {
    f.name = name, f.size = size, f.attributes = a;
    return f;
  };
  // The times cover the turns of the twelve-hour clock: 0:30 is 12:30am and 12:00 is 12:00pm. The
  // nine digits of the last size fill their column, as "Directory" does.
  const Case cases[] = {
      {file("BRIEF.TXT", 120, 0, stamp(1994, 3, 5, 14, 7)),
       " BRIEF.TXT    120       Mar  5, 1994   2:07pm"},
      {file("LIESMICH.TXT", 2048, 0, stamp(1993, 12, 24, 0, 30)),
       " LIESMICH.TXT 2048      Dec 24, 1993  12:30am"},
      {file("SUB", 0, pc::dos::attr::kDirectory, stamp(2001, 1, 31, 12, 0)),
       " SUB          Directory Jan 31, 2001  12:00pm"},
      {file("X", 123456789, 0, stamp(1980, 10, 1, 23, 59)),
       " X            123456789 Oct  1, 1980  11:59pm"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileInfoText(c.file), c.line);
}

}  // namespace
}  // namespace fw::testing

/*
 * Prepares two drives with a known file tree for each test and turns the screen into text a test
 * can compare. The constructor makes a host directory for D:, starts the process on it and creates
 * directories and stamped files through the DOS calls; the destructor removes that host directory.
 * Rows and Attrs read the screen as it stands at the call, so a test calls them while its dialog
 * is still up.
 */
#include "framework/dialogs/tests/dialog_fixture.h"

#include <utime.h>

#include <cstdio>
#include <ctime>

#include "pc/dos/dir.h"
#include "pc/dos/file.h"
#include "pc/dos/path.h"

namespace fw::testing {

namespace {
std::filesystem::path NewHostDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dialogs-d-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a writable
  // string.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  return pattern;
}

void MakeFile(std::string_view dos_path, std::size_t size, int year, int month, int day, int hour,
              int minute) {
  auto h = pc::dos::Create(dos_path);
  ASSERT_TRUE(h.ok()) << dos_path;
  std::string bytes(size, 'x');
  EXPECT_TRUE(pc::dos::Write(*h, bytes.data(), static_cast<uint32_t>(bytes.size())));
  // Closed before the stamp is set, so that no later write moves the host's time again.
  EXPECT_EQ(pc::dos::Close(*h), pc::dos::Error::kNone);
  // The stamp is set on the host: the platform has no call for it.
  auto loc = pc::dos::Locate(dos_path);
  std::tm tm{};
  // tm counts years from 1900 and months from 0: March 1994 becomes 94 and 2. With tm_isdst at -1
  // mktime works out summer time itself.
  tm.tm_year = year - 1900, tm.tm_mon = month - 1, tm.tm_mday = day;
  tm.tm_hour = hour, tm.tm_min = minute, tm.tm_isdst = -1;
  utimbuf times{std::mktime(&tm), std::mktime(&tm)};
  ::utime(loc->host.c_str(), &times);
}
}  // namespace

DialogTest::DialogTest()
    : drive_d_(NewHostDirectory()), process_({.drives = {"D=" + drive_d_.string()}}) {
  EXPECT_EQ(pc::dos::MakeDirectory("C:\\DOCS"), pc::dos::Error::kNone);
  EXPECT_EQ(pc::dos::MakeDirectory("C:\\DOCS\\ALT"), pc::dos::Error::kNone);
  EXPECT_EQ(pc::dos::MakeDirectory("C:\\DOCS\\SUB"), pc::dos::Error::kNone);
  EXPECT_EQ(pc::dos::MakeDirectory("D:\\DATEN"), pc::dos::Error::kNone);
  MakeFile("C:\\DOCS\\BRIEF.TXT", 120, 1994, 3, 5, 14, 7);
  MakeFile("C:\\DOCS\\LIESMICH.TXT", 2048, 1993, 12, 24, 0, 30);
  MakeFile("C:\\DOCS\\NOTIZ.DOC", 7, 1995, 7, 1, 12, 0);
  MakeFile("C:\\DOCS\\GEHEIM.TXT", 1, 1995, 7, 1, 12, 0);
  EXPECT_EQ(pc::dos::SetAttributes("C:\\DOCS\\GEHEIM.TXT", pc::dos::attr::kHidden),
            pc::dos::Error::kNone);
  MakeFile("C:\\DOCS\\SUB\\A.TXT", 3, 1995, 7, 1, 12, 0);
}

DialogTest::~DialogTest() { std::filesystem::remove_all(drive_d_); }

namespace {
// The glyphs of a UTF-8 row.
std::vector<std::string> Glyphs(const std::string& row) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < row.size();) {
    auto c = static_cast<unsigned char>(row[i]);
    // The lead byte tells the length: 0xC3, which starts "ö", gives 2, and 0xE2, which starts the
    // box characters, gives 3.
    std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    out.push_back(row.substr(i, len));
    i += len;
  }
  return out;
}
}  // namespace

std::string DialogTest::Rows(int from, int to, int x, int width) {
  std::string s;
  for (int y = from; y <= to; ++y) {
    auto glyphs = Glyphs(ScreenRow(y));
    // x and width count glyphs, not bytes; a row with fewer glyphs is cut short.
    for (int i = x; i < x + width && i < static_cast<int>(glyphs.size()); ++i)
      s += glyphs[static_cast<std::size_t>(i)];
    s += "\n";
  }
  return s;
}

std::string DialogTest::Trimmed(std::string rows) {
  // Each pass takes one blank before a line end and searches again, so "a  \n" needs two passes.
  for (std::size_t p = rows.find(" \n"); p != std::string::npos; p = rows.find(" \n"))
    rows.erase(p, 1);
  return rows;
}

std::string DialogTest::Attrs(int from, int to, int x, int width) {
  std::string s;
  char hex[4];
  for (int y = from; y <= to; ++y) {
    for (int i = x; i < x + width; ++i) {
      std::snprintf(hex, sizeof hex, "%02X", ScreenAttr(i, y));
      s += hex;
    }
    s += "\n";
  }
  return s;
}

}  // namespace fw::testing

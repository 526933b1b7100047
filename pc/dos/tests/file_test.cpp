/*
 * Exercises the DOS file and directory calls against real host directories. Each test builds a
 * ScopedProcess, which supplies the machine and its drive C:, calls the DOS functions, and often
 * looks at the host side as well, through Slurp or by preparing files with ofstream. Tests that
 * need further drives map them to directories under the host's temporary path and remove those at
 * the end. The ScopedProcess must exist before any DOS call, as the calls take no machine
 * argument.
 */
#include "pc/dos/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "pc/bios/keyboard.h"
#include "pc/dos/dir.h"
#include "pc/machine/process.h"
#include "pc/testing/scoped_process.h"

namespace {
namespace fs = std::filesystem;
using pc::dos::Access;
using pc::dos::Error;
namespace attr = pc::dos::attr;

// Reads the host file directly, so a fault in the DOS read path cannot hide one in the write path.
// A file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DosFile, CreateWriteSeekReadRoundTrip) {
  pc::testing::ScopedProcess p;
  auto h = pc::dos::Create("C:\\TEMP\\Data.Bin");
  ASSERT_TRUE(h);
  auto w = pc::dos::Write(*h, "hello world", 11);
  ASSERT_TRUE(w);
  EXPECT_EQ(*w, 11u);
  // From offset 6 of the 11 bytes, 5 remain, so the next read is short although the buffer holds
  // 16.
  EXPECT_EQ(*pc::dos::Seek(*h, 6, pc::dos::Origin::kStart), 6u);
  char buf[16] = {};
  EXPECT_EQ(*pc::dos::Read(*h, buf, sizeof buf), 5u);
  EXPECT_STREQ(buf, "world");
  // The end of the file is a successful read of 0 bytes, not an error.
  EXPECT_EQ(*pc::dos::Read(*h, buf, sizeof buf), 0u);
  EXPECT_EQ(pc::dos::Close(*h), Error::kNone);
  EXPECT_EQ(pc::dos::Close(*h), Error::kInvalidHandle);
  // The host file keeps the case given to Create.
  EXPECT_EQ(Slurp(p.c() / "TEMP" / "Data.Bin"), "hello world");
}

TEST(DosFile, ErrorsAreDosCodes) {
  pc::testing::ScopedProcess p;
  EXPECT_EQ(pc::dos::Open("C:\\NONE.TXT", Access::kRead).error(), Error::kFileNotFound);
  EXPECT_EQ(pc::dos::Open("C:\\NODIR\\X.TXT", Access::kRead).error(), Error::kPathNotFound);
  // An unmapped drive in a path is reported as a missing path; only SetCurrentDrive below answers
  // with kInvalidDrive.
  EXPECT_EQ(pc::dos::Open("Q:\\X.TXT", Access::kRead).error(), Error::kPathNotFound);
  EXPECT_EQ(pc::dos::Open("C:\\TEMP", Access::kRead).error(), Error::kAccessDenied);
  EXPECT_EQ(pc::dos::Delete("C:\\NONE.TXT"), Error::kFileNotFound);
  EXPECT_EQ(pc::dos::ChangeDirectory("C:\\NODIR"), Error::kPathNotFound);
  EXPECT_EQ(pc::dos::SetCurrentDrive(16), Error::kInvalidDrive);
  EXPECT_EQ(pc::dos::RemoveDirectory("C:\\DOS\\NOPE"), Error::kPathNotFound);
  EXPECT_EQ(pc::dos::Read(17, nullptr, 1).error(), Error::kInvalidHandle);
}

TEST(DosFile, TooManyOpenFiles) {
  pc::testing::ScopedProcess p;
  std::ofstream(p.c() / "X.TXT") << "x";
  std::vector<pc::dos::Handle> open;
  // Ends only when Open fails, so the limit is found by the layer and not assumed by the loop.
  for (;;) {
    auto h = pc::dos::Open("C:\\X.TXT", Access::kRead);
    if (!h) {
      EXPECT_EQ(h.error(), Error::kTooManyOpenFiles);
      break;
    }
    open.push_back(*h);
  }
  EXPECT_EQ(open.size(), 15u);  // 20 handles, 5 taken by the standard devices
  // Without a free handle, creating over an existing file leaves it whole.
  EXPECT_EQ(pc::dos::Create("C:\\X.TXT").error(), Error::kTooManyOpenFiles);
  EXPECT_EQ(Slurp(p.c() / "X.TXT"), "x");
}

// The layer enforces read-only itself: these tests run as root in CI.
TEST(DosFile, ReadOnlyIsEnforcedEvenForRoot) {
  pc::testing::ScopedProcess p;
  std::ofstream(p.c() / "RO.TXT") << "keep";
  ASSERT_EQ(pc::dos::SetAttributes("C:\\RO.TXT", attr::kReadOnly), Error::kNone);
  // The lower-case name must reach the same file as the upper-case one.
  EXPECT_EQ(*pc::dos::GetAttributes("C:\\ro.txt") & attr::kReadOnly, attr::kReadOnly);
  EXPECT_EQ(pc::dos::Open("C:\\RO.TXT", Access::kReadWrite).error(), Error::kAccessDenied);
  EXPECT_EQ(pc::dos::Open("C:\\RO.TXT", Access::kWrite).error(), Error::kAccessDenied);
  EXPECT_EQ(pc::dos::Create("C:\\RO.TXT").error(), Error::kAccessDenied);
  EXPECT_EQ(pc::dos::Delete("C:\\RO.TXT"), Error::kAccessDenied);
  EXPECT_TRUE(pc::dos::Open("C:\\RO.TXT", Access::kRead));
  EXPECT_EQ(Slurp(p.c() / "RO.TXT"), "keep");
  // Clearing the bit makes the same Delete succeed, which shows that the attribute alone had stood
  // in its way.
  ASSERT_EQ(pc::dos::SetAttributes("C:\\RO.TXT", 0), Error::kNone);
  EXPECT_EQ(pc::dos::Delete("C:\\RO.TXT"), Error::kNone);
}

TEST(DosFile, HiddenAndSystemFilesAreKeptAndSkippedBySearch) {
  pc::testing::ScopedProcess p;
  auto h = pc::dos::Create("C:\\SWAP.$$$", attr::kHidden | attr::kSystem);
  ASSERT_TRUE(h);
  EXPECT_EQ(pc::dos::Close(*h), pc::dos::Error::kNone);
  std::ofstream(p.c() / "plain.txt") << "x";
  // The archive bit was not asked for: creating the file adds it.
  EXPECT_EQ(*pc::dos::GetAttributes("C:\\SWAP.$$$"),
            attr::kHidden | attr::kSystem | attr::kArchive);

  // First already holds the first match, so the name is taken before Next is called. A failed
  // First gives an empty list.
  auto names = [](uint8_t attributes) {
    std::vector<std::string> out;
    auto s = pc::dos::FileSearch::First("C:\\*.*", attributes);
    if (!s) return out;
    do out.push_back(s->current().name);
    while (s->Next() == Error::kNone);
    return out;
  };
  // COMMAND.COM, DOS and TEMP come with the ScopedProcess. The lists are compared in order, and
  // "plain.txt" stands last because lower-case letters sort after capitals.
  EXPECT_EQ(names(0), (std::vector<std::string>{"COMMAND.COM", "plain.txt"}));
  EXPECT_EQ(names(attr::kHidden | attr::kSystem),
            (std::vector<std::string>{"COMMAND.COM", "SWAP.$$$", "plain.txt"}));
  // Asking for directories adds them to the ordinary files; it does not narrow the search to them,
  // and SWAP.$$$ stays out.
  EXPECT_EQ(names(attr::kDirectory),
            (std::vector<std::string>{"COMMAND.COM", "DOS", "TEMP", "plain.txt"}));
  // A first search without a match reports kNoMoreFiles, not kFileNotFound.
  EXPECT_EQ(pc::dos::FileSearch::First("C:\\*.XYZ", 0).error(), Error::kNoMoreFiles);
}

TEST(DosFile, DirectoriesListDotEntries) {
  pc::testing::ScopedProcess p;
  auto s = pc::dos::FileSearch::First("C:\\TEMP\\*.*", attr::kDirectory);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->current().name, ".");
  ASSERT_EQ(s->Next(), Error::kNone);
  EXPECT_EQ(s->current().name, "..");
}

// The list for many entries names what the search finds (but "."), with
// the directory bit, in one read; Describe gives the rest of one entry.
TEST(DosFile, DirectoryListsMatchTheSearch) {
  pc::testing::ScopedProcess p;
  auto h = pc::dos::Create("C:\\TEMP\\SWAP.$$$", attr::kHidden);
  ASSERT_TRUE(h);
  EXPECT_EQ(pc::dos::Close(*h), Error::kNone);
  fs::create_directories(p.c() / "TEMP" / "SUB");
  std::ofstream(p.c() / "TEMP" / "brief.txt") << "Hallo";
  std::ofstream(p.c() / "TEMP" / "NOTIZ.DOC") << "x";
  // The link and the pipe below are entries that are not regular files. No fixed outcome is
  // expected for them, only that the list and the search treat them alike.
  fs::create_symlink(p.c() / "TEMP" / "brief.txt", p.c() / "TEMP" / "LINK.TXT");
  ::mkfifo((p.c() / "TEMP" / "PIPE.TXT").c_str(), 0644);
  using Names = std::vector<std::pair<std::string, bool>>;
  auto sorted = [](Names n) {
    std::sort(n.begin(), n.end());
    return n;
  };
  const struct {
    const char* pattern;
    uint8_t attributes;
  } cases[] = {
      {"C:\\TEMP\\*.*", 0},
      {"C:\\TEMP\\*.TXT", attr::kDirectory},
      {"C:\\TEMP\\*.*", attr::kDirectory | attr::kHidden | attr::kSystem},
      {"C:\\*.*", attr::kDirectory},
  };
  // What two searches give: the files of the pattern, the directories of *.*.
  auto search = [](const std::string& pattern, uint8_t attributes, bool directories) {
    Names out;
    if (auto s = pc::dos::FileSearch::First(pattern, attributes)) {
      do {
        const auto& f = s->current();
        bool dir = (f.attributes & attr::kDirectory) != 0;
        // Each call collects one kind, files or directories, so that the two can be searched with
        // different patterns.
        if (dir == directories && f.name != ".") out.emplace_back(f.name, dir);
      } while (s->Next() == Error::kNone);
    }
    return out;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    std::string pattern = c.pattern;
    // Without the directory bit this search gives files alone, filtered by the case's own pattern.
    Names searched = search(pattern, c.attributes & ~attr::kDirectory, false);
    if (c.attributes & attr::kDirectory) {
      // Directories are listed whatever the file pattern says: for "C:\TEMP\*.TXT" the second
      // search uses "C:\TEMP\*.*", so SUB is expected although it does not match.
      Names dirs = search(pattern.substr(0, pattern.rfind('\\') + 1) + "*.*", c.attributes, true);
      searched.insert(searched.end(), dirs.begin(), dirs.end());
    }
    Names listed;
    auto list = pc::dos::ListDirectory(pattern, c.attributes);
    ASSERT_TRUE(list);
    for (const auto& f : *list) listed.emplace_back(f.name, (f.attributes & attr::kDirectory) != 0);
    // Both sides are sorted because only the contents have to agree, not the order.
    EXPECT_EQ(sorted(listed), sorted(searched));
  }
  auto d = pc::dos::Describe("C:\\TEMP\\BRIEF.TXT");
  ASSERT_TRUE(d);
  // Asked for in capitals, the entry comes back with its host spelling; its size is the 5 bytes of
  // "Hallo".
  EXPECT_EQ(d->name, "brief.txt");
  EXPECT_EQ(d->size, 5u);
  EXPECT_EQ(d->attributes, attr::kArchive);
  EXPECT_NE(d->date, 0);
}

TEST(DosFile, FixedFreeSpaceCutsWritesShort) {
  // The process id keeps test runs going on at the same time out of each other's directories.
  fs::path d = fs::temp_directory_path() / ("velk-free-" + std::to_string(::getpid()));
  pc::testing::ScopedProcess p({.drives = {"D=" + d.string() + ",total=100000,free=1000"}});
  // Drive numbers count from 1 here, so 4 is D:, unlike CurrentDirectory, where D: is 3.
  EXPECT_EQ(pc::dos::DiskFree(4), 1000);
  EXPECT_EQ(pc::dos::DiskSize(4), 100000);
  auto h = pc::dos::Create("D:\\BIG.DAT");
  ASSERT_TRUE(h);
  std::string block(600, 'x');
  // Of the 1000 free bytes this takes 600, the next write gets the remaining 400, and the third
  // gets none. A full disk shows as a short count, not as an error.
  EXPECT_EQ(*pc::dos::Write(*h, block.data(), 600), 600u);
  EXPECT_EQ(*pc::dos::Write(*h, block.data(), 600), 400u);  // the disk is full
  EXPECT_EQ(*pc::dos::Write(*h, block.data(), 600), 0u);
  EXPECT_EQ(pc::dos::DiskFree(4), 0);
  EXPECT_EQ(pc::dos::Close(*h), pc::dos::Error::kNone);
  EXPECT_EQ(pc::dos::Delete("D:\\BIG.DAT"), Error::kNone);
  // Deleting the file gives its 1000 bytes back to the fixed count.
  EXPECT_EQ(pc::dos::DiskFree(4), 1000);
  EXPECT_EQ(pc::dos::DiskSize(7), -1);
  fs::remove_all(d);
}

TEST(DosFile, DrivesNotReadyOrReadOnlyRaiseTheCriticalError) {
  fs::path base = fs::temp_directory_path() / ("velk-crit-" + std::to_string(::getpid()));
  pc::testing::ScopedProcess p({.drives = {"A=" + (base / "a").string() + ",readonly",
                                           "E=" + (base / "e").string() + ",notready"}});
  std::vector<std::pair<int, int>> asked;
  // Records each question and fails the call at once, so the original error comes through and
  // nothing is retried.
  pc::Process::Current().critical_handler() = [&](int code, int drive) {
    asked.emplace_back(code, drive);
    return pc::CriticalAction::kFail;
  };
  EXPECT_EQ(pc::dos::Open("E:\\X", Access::kRead).error(), Error::kDriveNotReady);
  EXPECT_EQ(pc::dos::Create("A:\\X").error(), Error::kWriteProtected);
  EXPECT_EQ(pc::dos::DiskSize(5), -1);
  // One question for each of the three calls, in order: code 2 is a drive not ready, code 0 a
  // write-protected one. The handler counts drives from 0, so E: is 4 here although DiskSize was
  // asked for 5.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 4}, {0, 0}, {2, 4}}));
  fs::remove_all(base);
}

TEST(DosFile, DevicesNulAndPrn) {
  pc::testing::ScopedProcess p;
  // The device is found by the last component, even behind a directory.
  auto nul = pc::dos::Open("C:\\TEMP\\NUL", Access::kWrite);
  ASSERT_TRUE(nul);
  EXPECT_EQ(*pc::dos::Write(*nul, "gone", 4), 4u);
  auto prn = pc::dos::Open("prn", Access::kWrite);
  ASSERT_TRUE(prn);
  EXPECT_TRUE(pc::dos::Write(*prn, "\x84\r\n\x0C", 4));
  EXPECT_EQ(pc::dos::Close(*prn), pc::dos::Error::kNone);
  // The spool file holds the raw bytes: 0x84 is still code page 437, and the form feed is kept.
  EXPECT_EQ(Slurp(p.dir() / "printer.prn"), "\x84\r\n\x0C");
}

// Reads of CON as a program sees them, each read asking for up to 64 bytes.
TEST(DosFile, ConsoleInputEndsAtCtrlZOrF6) {
  // Each word has the scan code in its high byte and the character in its low byte: 0x1E61 is scan
  // code 1E with "a". F6 has no character, so its low byte is 0.
  constexpr uint16_t kA = 0x1E61, kB = 0x3062, kC = 0x2E63, kCtrlZ = 0x2C1A, kBackspace = 0x0E08,
                     kF6 = 0x4000, kEnter = 0x1C0D;
  struct Case {
    std::vector<uint16_t> keys;
    std::vector<std::string> reads;  // "" is the end of the input
  } cases[] = {
      {{kA, kB, kEnter, kC, kEnter}, {"ab\r\n", "c\r\n"}},
      {{kA, kCtrlZ, kBackspace, kB, kEnter}, {"ab\r\n"}},
      {{kA, kF6, kEnter}, {"a", ""}},
      {{kCtrlZ, kEnter, kB, kEnter}, {"", "b\r\n"}},
      {{kA, kCtrlZ, kB, kEnter}, {"a", ""}},
  };
  for (const Case& c : cases) {
    // A fresh process for each case, so that keys left over from one cannot reach the next.
    pc::testing::ScopedProcess p;
    for (uint16_t key : c.keys) ASSERT_TRUE(pc::bios::PushKey(pc::State(), key));
    for (const std::string& expected : c.reads) {
      char buf[64];
      auto n = pc::dos::Read(pc::dos::kStdin, buf, sizeof buf);
      ASSERT_TRUE(n);
      EXPECT_EQ(std::string(buf, *n), expected);
    }
  }
}

TEST(DosFile, ZeroLengthWriteCutsTheFile) {
  pc::testing::ScopedProcess p;
  std::ofstream(p.c() / "CUT.TXT") << "0123456789";
  auto h = pc::dos::Open("C:\\CUT.TXT", Access::kReadWrite);
  ASSERT_TRUE(h);
  EXPECT_TRUE(pc::dos::Seek(*h, 4, pc::dos::Origin::kStart));
  // A write of no bytes sets the file's length to the current position, here 4, leaving "0123" of
  // the ten digits.
  EXPECT_EQ(*pc::dos::Write(*h, "", 0), 0u);
  EXPECT_EQ(pc::dos::Close(*h), pc::dos::Error::kNone);
  EXPECT_EQ(Slurp(p.c() / "CUT.TXT"), "0123");
}

TEST(DosDir, MakeChangeRemoveAndPerDriveDirectories) {
  fs::path d = fs::temp_directory_path() / ("velk-dir-" + std::to_string(::getpid()));
  pc::testing::ScopedProcess p({.drives = {"D=" + d.string()}});
  ASSERT_EQ(pc::dos::MakeDirectory("D:\\MENU"), Error::kNone);
  // A directory whose name differs only in case already exists, and that is reported as access
  // denied.
  EXPECT_EQ(pc::dos::MakeDirectory("D:\\menu"), Error::kAccessDenied);
  ASSERT_EQ(pc::dos::ChangeDirectory("d:\\menu"), Error::kNone);
  // The drive's directory changed; the current drive did not.
  EXPECT_EQ(pc::dos::CurrentDrive(), 2);
  // Drive 3 is D:, counted from 0. The path shows the name as it was created, not as
  // ChangeDirectory was given it.
  EXPECT_EQ(*pc::dos::CurrentDirectory(3), "D:\\MENU");
  // D:\MENU is protected as its drive's current directory, although the current drive is C:.
  EXPECT_EQ(pc::dos::RemoveDirectory("D:\\MENU"), Error::kRemoveCurrentDirectory);
  ASSERT_EQ(pc::dos::SetCurrentDrive(3), Error::kNone);
  // From here paths without a drive refer to D:, so ".." leaves MENU for the root, and MENU can
  // then be removed by its bare name.
  ASSERT_EQ(pc::dos::ChangeDirectory(".."), Error::kNone);
  EXPECT_EQ(*pc::dos::CurrentDirectory(), "D:\\");
  EXPECT_EQ(pc::dos::RemoveDirectory("MENU"), Error::kNone);
  fs::remove_all(d);
}

}  // namespace

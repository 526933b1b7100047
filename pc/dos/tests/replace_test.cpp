// Replacing a file as a whole or not at all, on a drive of fixed free space.
#include "pc/dos/replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "pc/dos/dir.h"
#include "pc/runtime/runtime.h"
#include "pc/testing/scoped_process.h"

namespace {

namespace fs = std::filesystem;
using pc::dos::Error;
using pc::dos::ReadOnlyFile;
namespace attr = pc::dos::attr;

constexpr int kDriveD = 4;  // as DiskFree counts: 1 = A:

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Drive D: with 1000 bytes free, holding OLD.TXT of 400 bytes.
class Replace : public ::testing::Test {
 protected:
  Replace()
      : d_(fs::temp_directory_path() / ("velk-replace-" + std::to_string(::getpid()))),
        p_({.drives = {"D=" + d_.string() + ",total=100000,free=1000"}}) {
    EXPECT_EQ(pc::dos::ReplaceFile("D:\\OLD.TXT", std::string(400, 'o')), Error::kNone);
  }
  ~Replace() override { fs::remove_all(d_); }
  fs::path d_;
  pc::testing::ScopedProcess p_;
};

TEST_F(Replace, ACompleteNewVersionTakesThePlaceOfTheOldFile) {
  const struct {
    const char* what;
    std::string path, content;
    Error error;
    std::vector<std::string> names;
    int64_t free;
  } cases[] = {
      {"shorter", "D:\\old.txt", "new", Error::kNone, {"OLD.TXT"}, 997},
      {"as large as the free space allows beside the old one",
       "D:\\OLD.TXT",
       std::string(600, 'n'),
       Error::kNone,
       {"OLD.TXT"},
       400},
      {"a new file", "D:\\NEU.TXT", "neu", Error::kNone, {"NEU.TXT", "OLD.TXT"}, 597},
      {"one byte too many: the old file stays",
       "D:\\OLD.TXT",
       std::string(601, 'n'),
       Error::kDiskWriteError,
       {"OLD.TXT"},
       600},
      {"a new file that does not fit is not there",
       "D:\\NEU.TXT",
       std::string(700, 'n'),
       Error::kDiskWriteError,
       {"OLD.TXT"},
       600},
      {"a missing directory", "D:\\NODIR\\OLD.TXT", "x", Error::kPathNotFound, {"OLD.TXT"}, 600},
      {"a device", "D:\\PRN", "x", Error::kAccessDenied, {"OLD.TXT"}, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(pc::dos::ReplaceFile("D:\\OLD.TXT", std::string(400, 'o')), Error::kNone);
    // Through DOS, so that its space comes back; not every case left one.
    pc::dos::IgnoreError(pc::dos::Delete("D:\\NEU.TXT"));
    ASSERT_EQ(pc::dos::DiskFree(kDriveD), 600);
    EXPECT_EQ(pc::dos::ReplaceFile(c.path, c.content), c.error);
    EXPECT_EQ(Names(d_), c.names);
    EXPECT_EQ(pc::dos::DiskFree(kDriveD), c.free);
    const bool replaced_old = c.error == Error::kNone && c.names.size() == 1;
    EXPECT_EQ(Slurp(d_ / "OLD.TXT"), replaced_old ? c.content : std::string(400, 'o'));
  }
}

TEST_F(Replace, KeepsAttributesAndPermissionsAndRefusesReadOnlyFilesUnlessAsked) {
  ASSERT_EQ(pc::dos::SetAttributes("D:\\OLD.TXT", attr::kHidden), Error::kNone);
  ::chmod((d_ / "OLD.TXT").c_str(), 06740);  // a host program of the owner's
  ASSERT_EQ(pc::dos::ReplaceFile("D:\\OLD.TXT", "neu"), Error::kNone);
  EXPECT_EQ(*pc::dos::GetAttributes("D:\\OLD.TXT"), attr::kHidden | attr::kArchive);
  struct stat st {};
  ASSERT_EQ(::stat((d_ / "OLD.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);  // private still, but no program any more

  ASSERT_EQ(pc::dos::SetAttributes("D:\\OLD.TXT", attr::kReadOnly), Error::kNone);
  EXPECT_EQ(pc::dos::ReplaceFile("D:\\OLD.TXT", "nicht"), Error::kAccessDenied);
  EXPECT_EQ(Slurp(d_ / "OLD.TXT"), "neu");
  EXPECT_EQ(pc::dos::ReplaceFile("D:\\OLD.TXT", "doch", ReadOnlyFile::kReplace), Error::kNone);
  EXPECT_EQ(Slurp(d_ / "OLD.TXT"), "doch");
  EXPECT_EQ(*pc::dos::GetAttributes("D:\\OLD.TXT") & attr::kReadOnly, 0);
  EXPECT_EQ(Names(d_), std::vector<std::string>{"OLD.TXT"});
}

TEST_F(Replace, NothingChangesBeforeTheCommitAndAnAbandonedVersionLeavesNoTrace) {
  {
    pc::dos::FileReplacement r;
    ASSERT_EQ(r.Begin("D:\\OLD.TXT"), Error::kNone);
    ASSERT_EQ(r.Write("halb"), Error::kNone);
    EXPECT_EQ(Slurp(d_ / "OLD.TXT"), std::string(400, 'o'));
    EXPECT_EQ(Names(d_).size(), 2u);  // the new version beside the old file
  }
  EXPECT_EQ(Names(d_), std::vector<std::string>{"OLD.TXT"});
  EXPECT_EQ(Slurp(d_ / "OLD.TXT"), std::string(400, 'o'));
  EXPECT_EQ(pc::dos::DiskFree(kDriveD), 600);

  // A name taken by a file of the user's is passed over.
  std::ofstream(d_ / "~NEW0000.TMP") << "des Benutzers";
  EXPECT_EQ(pc::dos::ReplaceFile("D:\\OLD.TXT", "neu"), Error::kNone);
  EXPECT_EQ(Slurp(d_ / "~NEW0000.TMP"), "des Benutzers");
  EXPECT_EQ(Slurp(d_ / "OLD.TXT"), "neu");
}

// A host link keeps being one: the file it names gets the new version,
// written beside that file, inside the drive or outside it.
TEST_F(Replace, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
  const fs::path outside = d_.string() + "-outside";
  fs::create_directories(outside);
  fs::create_directories(d_ / "SUB");
  std::ofstream(outside / "REAL.TXT") << "draussen";
  std::ofstream(d_ / "SUB" / "REAL.TXT") << "drinnen";
  fs::create_symlink(outside / "REAL.TXT", d_ / "OUT.TXT");
  fs::create_symlink("SUB/REAL.TXT", d_ / "IN.TXT");
  fs::create_symlink(outside / "NONE.TXT", d_ / "NONE.TXT");
  const struct {
    const char* link;
    fs::path target;
    Error error;
  } cases[] = {
      {"OUT.TXT", outside / "REAL.TXT", Error::kNone},
      {"IN.TXT", d_ / "SUB" / "REAL.TXT", Error::kNone},
      {"NONE.TXT", outside / "NONE.TXT", Error::kAccessDenied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(pc::dos::ReplaceFile(std::string("D:\\") + c.link, "neu"), c.error);
    EXPECT_TRUE(fs::is_symlink(d_ / c.link));
    EXPECT_EQ(fs::exists(c.target), c.error == Error::kNone);
    if (c.error == Error::kNone) {
      EXPECT_EQ(Slurp(d_ / c.link), "neu");
    }
  }
  EXPECT_EQ(Names(outside), std::vector<std::string>{"REAL.TXT"});
  EXPECT_EQ(Names(d_ / "SUB"), std::vector<std::string>{"REAL.TXT"});
  fs::remove_all(outside);
}

// A program's end destroys no objects: the run-time removes what was left
// half written, and the old file stays.
TEST_F(Replace, AProgramThatEndsMidwayLeavesNoNewVersion) {
  EXPECT_EXIT(
      {
        pc::dos::FileReplacement r;
        if (r.Begin("D:\\OLD.TXT") == Error::kNone && r.Write("halb") == Error::kNone)
          pc::rt::Halt(3);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(Names(d_), std::vector<std::string>{"OLD.TXT"});
  EXPECT_EQ(Slurp(d_ / "OLD.TXT"), std::string(400, 'o'));
}

// A program killed outright leaves its new version; the next replacement in
// that directory removes it, but only a file marked as one whose writer is
// gone, never a user's file of such a name.
TEST_F(Replace, ANewVersionLeftByAKilledProgramGoesAtTheNextReplacement) {
  auto leave = [&](const char* name, bool mark) {
    std::ofstream(d_ / name) << "halb";
    if (mark && ::setxattr((d_ / name).c_str(), "user.velk.new-version", "", 0, 0) != 0)
      return false;
    return true;
  };
  if (!leave("~NEW0000.TMP", true)) GTEST_SKIP() << "no extended attributes here";
  leave("~NEW0001.TMP", true);
  leave("~NEW0002.TMP", false);
  leave("~new0003.tmp", true);
  const int writer = ::open((d_ / "~NEW0001.TMP").c_str(), O_RDONLY);  // still running
  ASSERT_EQ(flock(writer, LOCK_SH), 0);
  ASSERT_EQ(pc::dos::ReplaceFile("D:\\OLD.TXT", "neu"), Error::kNone);
  EXPECT_EQ(Names(d_),
            (std::vector<std::string>{"OLD.TXT", "~NEW0001.TMP", "~NEW0002.TMP", "~new0003.tmp"}));
  ::close(writer);
  // What the replacements themselves leave carries no mark.
  EXPECT_LT(::getxattr((d_ / "OLD.TXT").c_str(), "user.velk.new-version", nullptr, 0), 0);
}

}  // namespace

// The swap module in a machine of its own: what PrepareSwap accepts, the
// file it makes, what RunSwapped writes and returns, and ReleaseSwap.
#include "text/swap/swap_exec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "pc/dos/dir.h"
#include "pc/dos/file.h"
#include "pc/testing/scoped_process.h"
#include "text/swap/swap_image.h"

namespace {

namespace dos = pc::dos;
namespace swap = text::swap;

constexpr char kSwapFile[] = "C:\\TEMP\\MENUSWAP.$$$";

// Drives D:, E: and F: with 999, 1000 and 1001 bytes free.
class FreeSpaceDrives {
 public:
  // Makes the host directories first, one for each drive that Options names.
  FreeSpaceDrives()
      : dir_(std::filesystem::temp_directory_path() /
             ("swap-drives-" + std::to_string(std::random_device()()))) {
    for (const char* d : {"d", "e", "f"}) std::filesystem::create_directories(dir_ / d);
  }
  ~FreeSpaceDrives() { std::filesystem::remove_all(dir_); }
  // The three sizes lie around an image of 1000 bytes: one too small, one equal, one just large
  // enough.
  pc::NewMachineOptions Options() const {
    return {.drives = {Drive("D", 999), Drive("E", 1000), Drive("F", 1001)}};
  }

 private:
  // Gives a drive option such as "D=<directory>/d,free=999"; the letter is lowered to match the
  // directory made by the constructor.
  std::string Drive(const char* letter, int free) const {
    std::string lower(1, static_cast<char>(letter[0] - 'A' + 'a'));
    return std::string(letter) + "=" + (dir_ / lower).string() + ",free=" + std::to_string(free);
  }
  std::filesystem::path dir_;
};

// Each test gets a new fixture and machine, but the swap module's state is global and lives on
// from test to test. The release at the end lets the next PrepareSwap start with no swap open.
class SwapExec : public ::testing::Test {
 protected:
  // Whatever a failed test left prepared goes before its machine does.
  void TearDown() override { swap::ReleaseSwap(); }
  // Must stand before process_, whose initializer calls Options(); it is also destroyed after it,
  // so the directories outlast the process that uses them.
  FreeSpaceDrives drives_;
  pc::testing::ScopedProcess process_{drives_.Options()};
};

// A path of exactly `length` characters below C:\TEMP, its directories made.
std::string PathOfLength(std::size_t length) {
  // Each pass adds 9 characters until at most 13 are left, enough for a backslash and an 8.3 name.
  // For 79, seven directories bring the 7 characters of C:\TEMP to 70; a backslash and eight F
  // make 79. For 80 the name has 9 characters, "FFFFFFFF.". The subtraction is unsigned, so
  // `length` must be at least 9.
  std::string path = "C:\\TEMP";
  while (length - path.size() > 13) {
    path += "\\DIRECTRY";
    const dos::Error made = dos::MakeDirectory(path);  // or made for an earlier path
    EXPECT_TRUE(made == dos::Error::kNone || made == dos::Error::kAccessDenied);
  }
  const std::size_t name = length - path.size() - 1;
  return path + "\\" +
         (name <= 8 ? std::string(name, 'F') : "FFFFFFFF." + std::string(name - 9, 'X'));
}

TEST_F(SwapExec, PrepareSwapTakesOnlyAPathAndImageItCanUse) {
  struct Case {
    const char* what;
    std::size_t image;
    std::string path;
    bool prepared;
  };
  // 79 characters and the zero byte just fill the name field of 80. "1:" has its colon in the
  // place of a drive's, but DriveOf gives -1 for it and FreeSpace then reports less than the
  // image.
  const std::vector<Case> cases = {
      {"no image", 0, kSwapFile, false},
      {"empty path", 616, "", false},
      {"drive not there", 616, "Q:\\MENUSWAP.$$$", false},
      {"no drive letter", 616, "1:\\MENUSWAP.$$$", false},
      {"directory not there", 616, "C:\\NOWHERE\\MENUSWAP.$$$", false},
      {"79 characters", 616, PathOfLength(79), true},
      {"80 characters", 616, PathOfLength(80), false},
      {"drive in lower case", 616, "c:\\TEMP\\MENUSWAP.$$$", true},
      {"current drive", 616, "\\TEMP\\MENUSWAP.$$$", true},
      {"two backslashes", 616, "C:\\TEMP\\\\MENUSWAP.$$$", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(swap::PrepareSwap(c.image, c.path), c.prepared) << c.what;
    EXPECT_EQ(swap::SwapFileOpen, c.prepared) << c.what;
    if (c.prepared) {
      EXPECT_TRUE(dos::GetAttributes(c.path)) << c.what;
    }
    swap::ReleaseSwap();
    // Holds for refused paths too: PrepareSwap must not have created a file before it said no.
    EXPECT_FALSE(dos::GetAttributes(c.path)) << c.what << ": swap file left behind";
  }
}

TEST_F(SwapExec, FreeSpaceMustExceedTheImage) {
  for (const char* path : {"D:\\MENUSWAP.$$$", "E:\\MENUSWAP.$$$", "F:\\MENUSWAP.$$$"}) {
    // Only F:, with 1001 bytes free, has more room than the image; E: with exactly 1000 is
    // refused.
    EXPECT_EQ(swap::PrepareSwap(1000, path), path[0] == 'F') << path;
    swap::ReleaseSwap();
  }
}

TEST_F(SwapExec, SwapFileIsHiddenAndSystemAndReplacesAnOldOne) {
  // An older file with content, so that the size of 0 further down shows it was emptied and not
  // taken over.
  auto old = dos::Create(kSwapFile);
  ASSERT_TRUE(old);
  EXPECT_TRUE(dos::Write(*old, std::string(5000, 'x').data(), 5000));
  EXPECT_EQ(dos::Close(*old), dos::Error::kNone);
  ASSERT_TRUE(swap::PrepareSwap(616, kSwapFile));
  EXPECT_EQ(swap::SwapByteCount, 616);
  const uint8_t hidden_system = dos::attr::kHidden | dos::attr::kSystem;
  EXPECT_EQ(*dos::GetAttributes(kSwapFile) & hidden_system, hidden_system);
  // A search with attribute 0 passes over hidden and system files.
  EXPECT_FALSE(dos::FileSearch::First("C:\\TEMP\\*.*", 0)) << "a normal search finds it";
  EXPECT_FALSE(swap::PrepareSwap(616, kSwapFile)) << "a second swap while one is prepared";
  auto h = dos::Open(kSwapFile, dos::Access::kRead);
  ASSERT_TRUE(h);
  // PrepareSwap only creates the file; the image is written in RunSwapped.
  EXPECT_EQ(dos::FileSize(*h), 0u);
  EXPECT_EQ(dos::Close(*h), dos::Error::kNone);
}

TEST_F(SwapExec, RunSwappedWithoutSwapFileRunsNothing) {
  // The child would make C:\RAN, so the missing directory at the end shows that nothing was
  // started.
  EXPECT_EQ(swap::RunSwapped("C:\\COMMAND.COM", "/c md C:\\RAN"), 1);
  // This refusal comes after SwapByteCount is set to 616, so RunSwapped has to go by SwapFileOpen
  // and not by the size.
  EXPECT_FALSE(swap::PrepareSwap(616, ""));
  EXPECT_EQ(swap::RunSwapped("C:\\COMMAND.COM", "/c md C:\\RAN"), 1);
  EXPECT_FALSE(dos::GetAttributes("C:\\RAN"));
}

// Image sizes around the piece size: the file holds the image whole.
TEST_F(SwapExec, RunSwappedWritesTheImageInPiecesAndGivesTheStartError) {
  // With pieces of 32768 bytes these sizes give a single byte, a piece one short, an exact piece,
  // a piece and one byte, and three pieces with 1696 bytes over.
  for (std::size_t size : {1u, 32767u, 32768u, 32769u, 100000u}) {
    ASSERT_TRUE(swap::PrepareSwap(size, kSwapFile));
    // A failed start comes after the image is written, and the image is still read back and
    // compared before the error is returned. The file stays open and whole until ReleaseSwap.
    EXPECT_EQ(swap::RunSwapped("C:\\NOTHERE.EXE", "/c command"),
              dos::Code(dos::Error::kFileNotFound));
    // Room for one byte more than the image, so that a file that is too long shows in the count
    // read.
    std::string bytes(size + 1, '\0');
    auto h = dos::Open(kSwapFile, dos::Access::kRead);
    ASSERT_TRUE(h);
    EXPECT_EQ(*dos::Read(*h, bytes.data(), static_cast<uint32_t>(bytes.size())), size);
    EXPECT_EQ(dos::Close(*h), dos::Error::kNone);
    std::vector<uint8_t> expected(size);
    // One Fill over the whole size equals the module's Fill piece by piece, since the stream goes
    // on from its state.
    swap::ImageStream(static_cast<uint32_t>(size)).Fill(expected);
    EXPECT_EQ(bytes.substr(0, size), std::string(expected.begin(), expected.end())) << size;
    swap::ReleaseSwap();
    EXPECT_FALSE(dos::GetAttributes(kSwapFile));
  }
}

}  // namespace

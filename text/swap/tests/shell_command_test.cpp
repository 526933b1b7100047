// ShellCommand end to end: swap-shell-demo runs its command tail through
// ShellCommand on F2, with the real command processor or the probe that
// looks at the swap file as COMSPEC.
#include "text/swap/shell_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pc/testing/test_machine.h"
#include "text/swap/swap_image.h"

namespace {

using pc::testing::RunOptions;
using pc::testing::RunResult;
using pc::testing::TestMachine;

// Where the swap file lies while TEMP is C:\TEMP. A test that finds nothing here after the run
// knows that ReleaseSwap has deleted it.
constexpr char kSwapFile[] = "C:\\TEMP\\MENUSWAP.$$$";
// Opens each key script: keys wait until the demo has drawn its status line.
constexpr char kReady[] = "{WaitText F2 Shell}";
const std::string kProbe = "C:\\PROBE.EXE";

// What the probe saw of the swap file while the demo was swapped out.
struct Probe {
  std::string top_row;
  int attributes = -1;
  std::size_t size = 0;
  std::string bytes;
};

// Takes apart the three lines of PROBE.TXT (screen row, attributes, size) and the raw bytes of
// PROBE.BIN. When the probe did not run, the size stays 0, which the callers' size checks tell
// from a real image.
Probe ReadProbe(const TestMachine& m) {
  Probe p;
  if (!m.Exists("C:\\PROBE.TXT")) return p;
  std::istringstream lines(m.ReadFile("C:\\PROBE.TXT"));
  std::getline(lines, p.top_row);
  // Drops the \r that getline leaves and the blanks before it. For a blank row find_last_not_of
  // gives npos, npos + 1 wraps to 0 and the whole string goes.
  p.top_row.erase(p.top_row.find_last_not_of(" \r") + 1);
  lines >> p.attributes >> p.size;
  p.bytes = m.ReadFile("C:\\PROBE.BIN");
  return p;
}

// The image stream depends on its size alone, so the test can generate here the same bytes that
// the demo wrote in its own process.
std::string ImageBytes(std::size_t size) {
  std::vector<uint8_t> bytes(size);
  text::swap::ImageStream(static_cast<uint32_t>(size)).Fill(bytes);
  return {bytes.begin(), bytes.end()};
}

// Makes the probe the command processor of the run; `env` adds further variables, such as another
// TEMP.
RunOptions WithProbe(std::vector<std::string> env = {}) {
  RunOptions options;
  options.timeout_seconds = 20;
  options.env = std::move(env);
  options.env.push_back("COMSPEC=" + kProbe);
  return options;
}

// The image size of the demo, as the probe finds it on the disk.
std::size_t DemoImageSize() {
  // The image is as large as the demo's heap in use, so its size is measured in a run of its own
  // instead of being written down here. The tests count on later runs of the demo giving the same
  // size.
  TestMachine m;
  m.InstallProgram(kProbe, "swap-file-probe");
  m.Run("swap-shell-demo", {"command"}, std::string(kReady) + "{F2}{WaitText F2 Shell}{Alt-X}",
        WithProbe());
  return ReadProbe(m).size;
}

TEST(ShellCommand, DosShellSwapsOutRunsTheCommandProcessorAndBringsTheViewerBack) {
  const std::size_t size = DemoImageSize();
  ASSERT_GT(size, 0u);
  TestMachine m;
  m.InstallProgram(kProbe, "swap-file-probe");
  RunOptions options;
  options.timeout_seconds = 20;
  const std::string swap_line = "Ausgelagerte Bytes : " + std::to_string(size) + " on disk";
  // COMSPEC is left alone here, so F2 opens a real prompt. The probe and dir are typed at it while
  // the demo is still swapped out, and exit brings the demo back. Alt-X waits for the status line,
  // or it could be typed before the viewer is there again.
  auto r = m.Run("swap-shell-demo", {"command"},
                 std::string(kReady) + "{F2}{WaitText " + swap_line + "}{WaitText C:\\>}" +
                     "probe{Enter}dir C:\\TEMP >C:\\DIR.TXT{Enter}exit{Enter}"
                     "{WaitText Viewer}{WaitText Alt-X Exit}{Alt-X}",
                 options);
  ASSERT_FALSE(r.timed_out) << m.ScreenDump();
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  const Probe p = ReadProbe(m);
  EXPECT_EQ(p.top_row, swap_line);
  EXPECT_EQ(p.attributes & 0x06, 0x06) << "hidden and system";
  EXPECT_EQ(p.size, size);
  EXPECT_EQ(p.bytes, ImageBytes(size));
  const std::string listing = m.ReadFile("C:\\DIR.TXT");
  // Shows that dir really ran: an empty listing would pass the next check for the wrong reason.
  EXPECT_NE(listing.find("Directory of"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("MENUSWAP"), std::string::npos) << listing;
  EXPECT_FALSE(m.Exists(kSwapFile));
}

TEST(ShellCommand, PrintingTypesTheFileToThePrinter) {
  TestMachine m;
  // The line ends and the two bytes above 0x7F must reach the printer unchanged.
  const std::string text = "Lese Version 1.0\r\nZweite Zeile \x81\x84\r\n";
  m.WriteFile("C:\\HANDBUCH.TXT", text);
  RunOptions options;
  options.timeout_seconds = 20;
  // The demo gets its arguments back as one command tail, so the redirection to prn is left to the
  // command processor.
  auto r = m.Run("swap-shell-demo", {"type", "C:\\HANDBUCH.TXT", ">prn"},
                 std::string(kReady) + "{F2}{Alt-X}", options);
  ASSERT_FALSE(r.timed_out) << m.ScreenDump();
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  // What the machine prints collects in this host file; binary mode keeps the \r\n as it was sent.
  std::ifstream printer(m.dir() / "printer.prn", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(printer), {}), text);
  EXPECT_FALSE(m.Exists(kSwapFile));
}

// A host directory for drive D:, whose free space the machine counts.
class DriveD {
 public:
  // The random number keeps test processes that run at the same time out of each other's
  // directory.
  DriveD()
      : dir_(std::filesystem::temp_directory_path() /
             ("swap-e2e-d-" + std::to_string(std::random_device()()))) {
    std::filesystem::create_directories(dir_);
  }
  ~DriveD() { std::filesystem::remove_all(dir_); }
  std::string Option(std::size_t free) const {
    return "D=" + dir_.string() + ",free=" + std::to_string(free);
  }

 private:
  std::filesystem::path dir_;
};

TEST(ShellCommand, FreeSpaceOfJustTheImageIsRefusedWithTheThreeLines) {
  const std::size_t size = DemoImageSize();
  ASSERT_GT(size, 0u);
  // Declared before the machine and so destroyed after it: the directory outlives the machine that
  // uses it as a drive.
  DriveD d;
  // PrepareSwap refuses free space that is less than or equal to the image, so exactly `size`
  // bytes are the largest amount that still fails.
  TestMachine m({.drives = {d.Option(size)}});
  m.InstallProgram(kProbe, "swap-file-probe");
  // The three lines take the top three rows and the window begins on the fourth, so its title can
  // be read beneath them. Enter then ends the wait for the user, and Alt-X the demo.
  auto r = m.Run("swap-shell-demo", {"command"},
                 std::string(kReady) +
                     "{F2}{WaitText Unable to allocate swap space}"
                     "{WaitText Programm kann nicht mehr ausgeführt werden !}"
                     "{WaitText Bitte die HOTLINE verständigen. " SUPPORT_PHONE
                     "}{WaitText Viewer}{Enter}{Alt-X}",
                 WithProbe({"TEMP=D:"}));
  ASSERT_FALSE(r.timed_out) << m.ScreenDump();
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_FALSE(m.Exists("C:\\PROBE.TXT")) << "the command ran";
  EXPECT_FALSE(m.Exists("D:\\MENUSWAP.$$$"));
}

TEST(ShellCommand, OneByteMoreThanTheImageIsEnough) {
  const std::size_t size = DemoImageSize();
  DriveD d;
  // The other side of the limit: with one byte more than the image the swap is prepared and the
  // child runs.
  TestMachine m({.drives = {d.Option(size + 1)}});
  m.InstallProgram(kProbe, "swap-file-probe");
  auto r = m.Run("swap-shell-demo", {"command"},
                 std::string(kReady) + "{F2}{WaitText F2 Shell}{Alt-X}", WithProbe({"TEMP=D:"}));
  ASSERT_FALSE(r.timed_out) << m.ScreenDump();
  // The probe can report this size only if it was started and found the file on D:.
  EXPECT_EQ(ReadProbe(m).size, size);
  EXPECT_FALSE(m.Exists("D:\\MENUSWAP.$$$"));
}

TEST(ShellCommand, TempEndingInABackslashGivesTwoInTheSwapPath) {
  TestMachine m;
  m.InstallProgram(kProbe, "swap-file-probe");
  auto r =
      m.Run("swap-shell-demo", {"command"}, std::string(kReady) + "{F2}{WaitText F2 Shell}{Alt-X}",
            WithProbe({"TEMP=C:\\TEMP\\"}));
  ASSERT_FALSE(r.timed_out) << m.ScreenDump();
  EXPECT_EQ(ReadProbe(m).attributes & 0x06, 0x06)
      << "the probe opened TEMP + \\MENUSWAP.$$$ as it is";
  // C:\TEMP\\MENUSWAP.$$$ and kSwapFile name the same file, so this looks for what the doubled
  // path would have left behind.
  EXPECT_FALSE(m.Exists(kSwapFile));
}

TEST(ShellCommand, UnsetComspecIsIgnoredAndTheViewerComesBack) {
  TestMachine m;
  RunOptions options;
  options.timeout_seconds = 20;
  options.unset = {"COMSPEC"};
  auto r =
      // The swap line shows only for as long as the failed start takes:
      // Alt-X waits behind F2 instead.
      m.Run("swap-shell-demo", {"command"}, std::string(kReady) + "{F2}{Alt-X}", options);
  ASSERT_FALSE(r.timed_out) << m.ScreenDump();
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_FALSE(m.Exists(kSwapFile));
}

TEST(ShellCommand, ImageThatDoesNotComeBackEndsTheProgramWith254AndKeepsTheFile) {
  TestMachine m;
  m.InstallProgram(kProbe, "swap-file-probe");
  // With "spoil" the probe cuts the swap file to nothing. ReadImageBack then gets fewer bytes than
  // it asks for and ImageLost ends the program, so the script needs no Alt-X.
  auto r = m.Run("swap-shell-demo", {"spoil"}, std::string(kReady) + "{F2}", WithProbe());
  ASSERT_FALSE(r.timed_out) << m.ScreenDump();
  EXPECT_EQ(r.exit_code, 254) << r.errors;
  // ImageLost closes the file and clears SwapFileOpen, so the exit hook's ReleaseSwap returns
  // without deleting it.
  EXPECT_TRUE(m.Exists(kSwapFile));
}

TEST(ShellCommand, TailIsSlashCAndTheCommandCutTo255) {
  // The limit counts the whole tail: "/c " takes 3 characters, which leaves 252 of the 300.
  // RunSwapped cuts the tail it is given shorter still, to 126.
  EXPECT_EQ(text::ShellTail("command"), "/c command");
  EXPECT_EQ(text::ShellTail(std::string(300, 'x')).size(), 255u);
}

}  // namespace

// The road of one installation, end to end: INSTALL started from a copy of
// the distribution disk on A:, keys typed as its screens come, and the
// screens, the command lines and the files afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pc/testing/live_run.h"
#include "pc/testing/test_machine.h"

namespace {

namespace fs = std::filesystem;
using pc::testing::RunResult;
using pc::testing::TestMachine;

constexpr std::string_view kDrivePrompt = "Bitte wählen Sie das Laufwerk : ";
constexpr std::string_view kStartLine = " Start der Installation (F9) ";
constexpr std::string_view kSuccessEnd = "Viel Vergnügen mit dem Programm. ENTER";
constexpr std::string_view kFailureText = "Das Programm wurde nich erfolgreich installiert.";
constexpr int kFreeKB700 = 716800;

// Host directories for the drives besides C:, and the disk copied onto A:.
class HostDrives {
 public:
  explicit HostDrives(bool with_archive = true) {
    char name[] = "/tmp/velk-install-XXXXXX";
    root_ = ::mkdtemp(name);
    fs::copy(pc::testing::BinDir().parent_path() / "disk", root_ / "a",
             fs::copy_options::recursive);
    if (!with_archive) fs::remove(root_ / "a" / "MENU.ZIP");
  }
  ~HostDrives() { fs::remove_all(root_); }
  std::string Disk() const { return "A=" + (root_ / "a").string() + ",readonly"; }
  fs::path Host(char letter) const { return root_ / std::string(1, letter); }
  std::string Hard(char letter, int free_bytes) const {
    return std::string(1, letter) + "=" + (root_ / std::string(1, letter)).string() +
           ",free=" + std::to_string(free_bytes);
  }

 private:
  fs::path root_;
};

pc::NewMachineOptions Options(const HostDrives& host, std::vector<std::string> hard_drives) {
  pc::NewMachineOptions o;
  o.drives = {host.Disk()};
  for (auto& d : hard_drives) o.drives.push_back(d);
  o.environment = {{"COMSPEC", "C:\\CMDLOG.COM"}};
  o.time_scale = 0.02;
  return o;
}

// The machine ready for INSTALL from A:\, the cursor on row `start_row`;
// the options of its run.
pc::testing::RunOptions ReadyToInstall(TestMachine& m, int start_row = 1,
                                       std::vector<std::string> unset = {}) {
  m.InstallProgram("C:\\CMDLOG.COM", "cmdlog");
  m.WriteFile("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS\r\n");
  m.state().bios.cursor_x = 0;
  m.state().bios.cursor_y = static_cast<uint8_t>(start_row - 1);
  pc::testing::RunOptions o;
  o.cwd = "A:\\";
  o.unset = std::move(unset);
  o.timeout_seconds = 60;
  return o;
}

// INSTALL running; the test types and looks at the screen meanwhile.
class Session : public pc::testing::LiveRun {
 public:
  explicit Session(TestMachine& m, int start_row = 1, std::vector<std::string> unset = {})
      : LiveRun(m, "A:\\INSTALL.EXE", {}, ReadyToInstall(m, start_row, std::move(unset))) {}
};

// What the command processor was given, with the screen at that moment.
struct Command {
  std::string tail;
  std::vector<std::string> screen;  // rows 1-25 at index 0-24
};

std::vector<Command> CommandLog(TestMachine& m) {
  std::vector<Command> log;
  if (!m.Exists("C:\\CMDLOG.TXT")) return log;
  std::istringstream in(m.ReadFile("C:\\CMDLOG.TXT"));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("> ", 0) == 0)
      log.push_back({line.substr(2), {}});
    else if (line.rfind("| ", 0) == 0 && !log.empty())
      log.back().screen.push_back(line.substr(2));
  }
  return log;
}

std::vector<std::string> Tails(const std::vector<Command>& log) {
  std::vector<std::string> tails;
  for (const Command& c : log) tails.push_back(c.tail);
  return tails;
}

std::string Cells(const std::vector<std::string>& screen, int x, int y, int length) {
  // Rows are UTF-8; count characters, not bytes.
  const std::string& row = screen[static_cast<std::size_t>(y - 1)];
  std::size_t pos = 0;
  auto skip = [&](int n) {
    std::size_t start = pos;
    for (int i = 0; i < n && pos < row.size(); ++i) {
      ++pos;
      while (pos < row.size() && (static_cast<unsigned char>(row[pos]) & 0xC0) == 0x80) ++pos;
    }
    return row.substr(start, pos - start);
  };
  skip(x - 1);
  return skip(length);
}

// The start-up log with its box over the second to fourth of the five
// empty lines below " Install V1.5 " (in row `row`).
void ExpectStartupLog(const std::vector<std::string>& screen, int row) {
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_EQ(Cells(screen, 1, row, 15), " Install V1.5  ");
  EXPECT_EQ(Cells(screen, 1, row + 1, 80), std::string(80, ' '));
  std::string rule;
  for (int i = 0; i < 77; ++i) rule += "═";
  EXPECT_EQ(Cells(screen, 1, row + 2, 80), "╔" + rule + "╗ ");
  EXPECT_EQ(Cells(screen, 1, row + 3, 44), "║    Programm : VELK-Menu Version 2.00 SWR  ");
  EXPECT_EQ(Cells(screen, 79, row + 3, 1), "║");
  EXPECT_EQ(Cells(screen, 1, row + 4, 80), "╚" + rule + "╝ ");
  EXPECT_EQ(Cells(screen, 1, row + 5, 80), std::string(80, ' '));
  EXPECT_EQ(Cells(screen, 1, row + 6, 36), " Bitte Warten .....  Setze Variablen");
  EXPECT_EQ(Cells(screen, 1, row + 8, 54),
            " Kopiere Installationsdateien ins Temporär Verzeichnis");
  EXPECT_EQ(Cells(screen, 1, row + 9, 13), " INSTALL.EXE ");
  EXPECT_EQ(Cells(screen, 1, row + 10, 11), " UNZIP.EXE ");
}

void ExpectTempClean(TestMachine& m, std::string_view temp) {
  for (std::string_view file : {"\\install.exe", "\\unzip.exe", "\\install.scr"})
    EXPECT_FALSE(m.Exists(std::string(temp) + std::string(file))) << file;
}

const std::vector<std::string> kDoneCommands = {"/C cd\\", "/C cd MENU"};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Installation, WholeRoadToDriveD) {
  HostDrives host;
  TestMachine m(Options(host, {host.Hard('D', kFreeKB700)}));
  Session s(m);
  ASSERT_TRUE(s.WaitForText(kDrivePrompt)) << m.ScreenDump();
  EXPECT_EQ(m.Text(33, 2, 13), "I N S T A L L");
  EXPECT_EQ(m.Text(2, 7, 14), "  Laufwerke : ");
  EXPECT_EQ(m.Text(16, 7, 7), "C  D   ");
  EXPECT_EQ(m.Text(15, 17, 28), "Minimal Platzbedarf : 700 KB");

  s.Type("d{Enter}{WaitText " + std::string(kStartLine) + "}");
  EXPECT_EQ(m.Text(2, 7, 14), "  Laufwerk : D");
  EXPECT_EQ(m.Text(50, 7, 14), " Frei : 700 KB");
  EXPECT_EQ(m.Text(15, 11, 9), " D:\\MENU ");
  for (int row = 14; row <= 19; ++row) EXPECT_EQ(m.Char(12, row), 0xFB) << row;
  EXPECT_EQ(m.Text(15, 16, 32), " VELK-Menu Version 2.00 SWR     ");
  EXPECT_EQ(m.Attr(15, 22), 0xE0);  // the start line highlighted, 0 on 14
  EXPECT_EQ(m.Attr(15, 11), 0x9F);
  EXPECT_EQ(m.Text(3, 25, 72),
            "  ESC/F10 = Ende     F9 = Installieren    ↓↑ = Selektion    <┘ = Auswahl");

  s.Type("{Enter}{WaitText " + std::string(kSuccessEnd) + "}");
  EXPECT_EQ(m.Text(23, 10, 34), " Programm erfolgreich installiert ");
  EXPECT_EQ(m.Text(20, 12, 43), "Das Programm wurde erfolgreich installiert.");
  EXPECT_EQ(m.Text(20, 14, 32), "Bitte gehen Sie ins Verzeichnis:");
  EXPECT_EQ(m.Text(20, 15, 7), "D:\\MENU");
  EXPECT_EQ(m.Text(20, 16, 29), "Und geben Sie <menu.exe> ein.");
  std::string bar;
  for (int i = 0; i < 50; ++i) bar += "▓";
  EXPECT_EQ(m.Text(9, 22, 50), bar);
  EXPECT_EQ(m.Text(60, 22, 15), "100.00 % fertig");

  RunResult r = s.End("{Enter}");
  EXPECT_FALSE(r.timed_out) << r.errors;
  EXPECT_EQ(r.exit_code, 0) << r.errors;

  const auto log = CommandLog(m);
  EXPECT_EQ(Tails(log), Concat({"/C C:", "/C cd \\TEMP", "/C D:", "/C cd\\",
                                "/C C:\\TEMP\\unzip.exe -@install.lst D:\\MENU\\MENU.ZIP >nul",
                                "/C C:\\TEMP\\unzip.exe -e -o D:\\MENU\\MENU.ZIP >nul",
                                "/C del D:\\MENU\\MENU.ZIP", "/C cd.."},
                               kDoneCommands));
  ASSERT_EQ(log.size(), 10u);
  ExpectStartupLog(log[0].screen, 2);
  // The installation window while the unpacker runs, the bar still empty.
  EXPECT_EQ(Cells(log[4].screen, 5, 14, 34), "Kopiere Datei  MENU.ZIP      nach ");
  EXPECT_EQ(Cells(log[4].screen, 5, 15, 18), " D:\\MENU\\MENU.ZIP ");
  EXPECT_EQ(Cells(log[4].screen, 5, 16, 39), "Ausführen der Datei : C:\\TEMP\\UNZIP.EXE");
  EXPECT_EQ(Cells(log[4].screen, 60, 22, 13), "0.00 % fertig");
  // The tear-down runs after the start-up screen came back.
  EXPECT_EQ(log[8].screen, log[1].screen);

  for (std::string_view file :
       {"MENU.EXE", "HELPVIEW.EXE", "BOOTSET.EXE", "HILFE.HLF", "HANDBUCH.TXT", "Menu.ini"})
    EXPECT_TRUE(m.Exists("D:\\MENU\\" + std::string(file))) << file;
  EXPECT_FALSE(m.Exists("D:\\MENU\\MENU.ZIP"));
  EXPECT_FALSE(m.Exists("D:\\MENU\\sw-cfg.vex"));
  // The unpacked files on the host disk: the owner writes, nobody else.
  for (const auto& file : fs::directory_iterator(host.Host('D') / "MENU")) {
    const fs::perms p = file.status().permissions();
    EXPECT_NE(p & fs::perms::owner_write, fs::perms::none) << file.path();
    EXPECT_EQ(p & (fs::perms::group_write | fs::perms::others_write), fs::perms::none)
        << file.path();
  }
  // The configuration program ran BOOTSET in the target directory.
  EXPECT_TRUE(m.Exists("C:\\AUTOEXEC.BAK"));
  EXPECT_NE(m.ReadFile("D:\\MENU\\Menu.ini").find("pfad=D:\\MENU\\"), std::string::npos);
  const std::string manual = m.ReadFile("D:\\MENU\\HANDBUCH.TXT");
  EXPECT_EQ(manual.rfind("VELK-Men\x81 Version 2.00 - Handbuch\r\n", 0), 0u);
  ExpectTempClean(m, "C:\\TEMP");
}

TEST(Installation, WithoutTempWorksInTheRootOfC) {
  HostDrives host;
  TestMachine m(Options(host, {host.Hard('D', kFreeKB700)}));
  Session s(m, 1, {"TEMP"});
  RunResult r =
      s.End("{WaitText " + std::string(kDrivePrompt) + "}d{Enter}{WaitText " +
            std::string(kStartLine) + "}{Enter}{WaitText " + std::string(kSuccessEnd) + "}{Enter}");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  const auto log = CommandLog(m);
  ASSERT_EQ(log.size(), 10u);
  EXPECT_EQ(log[0].tail, "/C C:");
  EXPECT_EQ(log[1].tail, "/C cd C:\\");
  EXPECT_EQ(log[4].tail, "/C C:\\unzip.exe -@install.lst D:\\MENU\\MENU.ZIP >nul");
  EXPECT_EQ(log[5].tail, "/C C:\\unzip.exe -e -o D:\\MENU\\MENU.ZIP >nul");
  EXPECT_EQ(Cells(log[4].screen, 5, 16, 34), "Ausführen der Datei : C:\\UNZIP.EXE");
  EXPECT_TRUE(m.Exists("D:\\MENU\\MENU.EXE"));
  ExpectTempClean(m, "C:");
}

TEST(Installation, TooLittleSpaceWarnsAndAcceptsSevenHundredKB) {
  HostDrives host;
  TestMachine m(Options(host, {host.Hard('D', kFreeKB700 - 1024), host.Hard('E', kFreeKB700)}));
  Session s(m);
  s.Type("{WaitText " + std::string(kDrivePrompt) + "}d{Enter}{WaitText  Frei : 699 KB}");
  ASSERT_TRUE(s.WaitForText("Datenträger hat zu wenig Speicher. Bitte anderes Laufwerk wählen."))
      << m.ScreenDump();
  EXPECT_EQ(m.Text(31, 9, 19), " Warnung Nr. # 111 ");
  s.Type("{Enter}{WaitText " + std::string(kDrivePrompt) + "}e{Enter}{WaitText " +
         std::string(kStartLine) + "}");
  EXPECT_EQ(m.Text(50, 7, 14), " Frei : 700 KB");
  EXPECT_EQ(m.Text(15, 11, 9), " E:\\MENU ");
  EXPECT_EQ(s.End("{Esc}{WaitText " + std::string(kFailureText) + "}{Enter}").exit_code, 0);
}

// Quitting in the selection screen, with the start-up log written from the
// top and from the bottom row (there it scrolls, and the box goes with it).
TEST(Installation, QuitShowsTheFailureWindowAndRestoresTheStartupLog) {
  struct Case {
    const char* keys;
    int start_row, install_row;
  };
  for (const Case& c : {Case{"{Esc}", 1, 2}, Case{"{Up}{Up}{Up}{F10}", 25, 14}}) {
    SCOPED_TRACE(c.keys);
    HostDrives host;
    TestMachine m(Options(host, {host.Hard('D', kFreeKB700)}));
    Session s(m, c.start_row);
    s.Type("{WaitText " + std::string(kDrivePrompt) + "}d{Enter}{WaitText " +
           std::string(kStartLine) + "}" + c.keys + "{WaitText " + std::string(kFailureText) + "}");
    EXPECT_EQ(m.Text(20, 15, 40), " Programm nicht erfolgreich installiert ");
    RunResult r = s.End("{Enter}");
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    const auto log = CommandLog(m);
    EXPECT_EQ(Tails(log), Concat({"/C C:", "/C cd \\TEMP"}, kDoneCommands));
    // The tear-down's first command finds the start-up log back in place.
    ASSERT_EQ(log.size(), 4u);
    ExpectStartupLog(log[2].screen, c.install_row);
    ExpectTempClean(m, "C:\\TEMP");
    EXPECT_FALSE(m.Exists("D:\\MENU"));
  }
}

TEST(Installation, OffersDrivesUpToTheFirstGapAndRefusesOtherLetters) {
  HostDrives host;
  TestMachine m(Options(host, {host.Hard('D', kFreeKB700), host.Hard('F', kFreeKB700)}));
  Session s(m);
  ASSERT_TRUE(s.WaitForText(kDrivePrompt)) << m.ScreenDump();
  EXPECT_EQ(m.Text(16, 7, 12), "C  D        ");
  auto field_cleared = [&] { return m.Char(47, 19) == ' ' && m.Char(15, 19) == 'B'; };
  s.Type("{Enter}");  // an empty line is refused too
  EXPECT_TRUE(s.WaitUntil(field_cleared)) << m.ScreenDump();
  for (const char* letter : {"f", "e", "a", "B", "1"}) {
    SCOPED_TRACE(letter);
    s.Type(letter);
    EXPECT_TRUE(s.WaitUntil([&] { return m.Char(47, 19) == static_cast<uint8_t>(letter[0]); }))
        << m.ScreenDump();
    s.Type("{Enter}");
    EXPECT_TRUE(s.WaitUntil(field_cleared)) << m.ScreenDump();
  }
  s.Type("dx{Enter}{WaitText " + std::string(kStartLine) + "}");
  EXPECT_EQ(m.Text(15, 11, 9), " D:\\MENU ");
  EXPECT_EQ(s.End("{Esc}{WaitText " + std::string(kFailureText) + "}{Enter}").exit_code, 0);
}

// Enter on option line 1 takes its check mark away: nothing is unpacked,
// and F9 starts the installation from where the highlight stands. Without
// the product's program in place the failure window tells the truth.
TEST(Installation, UncheckedFirstOptionInstallsNothing) {
  HostDrives host;
  TestMachine m(Options(host, {host.Hard('D', kFreeKB700)}));
  Session s(m);
  s.Type("{WaitText " + std::string(kDrivePrompt) + "}d{Enter}{WaitText " +
         std::string(kStartLine) + "}{Down}{Up}{Up}{Up}{Up}{Up}{Up}{Enter}");
  EXPECT_TRUE(s.WaitUntil([&] { return m.Char(12, 14) == ' '; })) << m.ScreenDump();
  EXPECT_EQ(m.Attr(15, 14), 0xE0);
  EXPECT_EQ(m.Attr(15, 22), 0x9F);
  EXPECT_EQ(m.Char(12, 15), 0xFB);
  s.Type("{Up}{Up}{Down}");  // up stops at the directory line
  EXPECT_TRUE(s.WaitUntil([&] { return m.Attr(15, 14) == 0xE0 && m.Attr(15, 11) == 0x9F; }))
      << m.ScreenDump();
  EXPECT_EQ(s.End("{F9}{WaitText " + std::string(kFailureText) + "}{Enter}").exit_code, 0);
  EXPECT_EQ(Tails(CommandLog(m)),
            Concat({"/C C:", "/C cd \\TEMP", "/C D:", "/C cd\\"}, kDoneCommands));
  EXPECT_TRUE(m.Exists("D:\\MENU"));
  EXPECT_FALSE(m.Exists("D:\\MENU\\MENU.EXE"));
  ExpectTempClean(m, "C:\\TEMP");
}

TEST(Installation, DiskWithoutArchiveEndsInTheFailureWindow) {
  HostDrives host(false);
  TestMachine m(Options(host, {host.Hard('D', kFreeKB700)}));
  Session s(m);
  s.Type("{WaitText " + std::string(kDrivePrompt) + "}d{Enter}{WaitText " +
         std::string(kStartLine) + "}{Enter}{WaitText " + std::string(kFailureText) + "}");
  EXPECT_EQ(m.Text(60, 22, 15), "100.00 % fertig");
  EXPECT_EQ(s.End("{Enter}").exit_code, 0);
  EXPECT_EQ(CommandLog(m).size(), 10u);
  EXPECT_FALSE(m.Exists("D:\\MENU\\MENU.EXE"));
  ExpectTempClean(m, "C:\\TEMP");
}

// The product's configuration program in the archive is a host executable
// (mode 0755): INSTALL unpacks and starts it as always, and it runs nothing.
TEST(Installation, AHostProgramInTheArchiveRunsNothing) {
  HostDrives host;
  const fs::path disk = host.Host('a');
  fs::copy_file(pc::testing::BinDir() / "host-mark", disk / "sw-cfg.vex",
                fs::copy_options::overwrite_existing);
  fs::permissions(disk / "sw-cfg.vex", fs::perms(0755));
  fs::permissions(disk / "MENU.ZIP", fs::perms::owner_write, fs::perm_options::add);
  const std::string update =
      "cd " + disk.string() + " && zip -q MENU.ZIP sw-cfg.vex && rm sw-cfg.vex";
  ASSERT_EQ(std::system(update.c_str()), 0);
  // Room for the host program, which a sanitizer build makes over a megabyte.
  TestMachine m(Options(host, {host.Hard('D', 64 << 20)}));
  Session s(m);
  EXPECT_EQ(
      s.End("{WaitText " + std::string(kDrivePrompt) + "}d{Enter}{WaitText " +
            std::string(kStartLine) + "}{Enter}{WaitText " + std::string(kSuccessEnd) + "}{Enter}")
          .exit_code,
      0);
  EXPECT_FALSE(fs::exists(m.dir() / "host-ran"));
  EXPECT_FALSE(m.Exists("D:\\MENU\\sw-cfg.vex"));  // INSTALL deletes it after the start
}

}  // namespace

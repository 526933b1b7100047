// A user's files on a disk that fills up, for every program of the
// installation that rewrites one: BOOTSET (Menu.ini, C:\AUTOEXEC.BAK,
// C:\AUTOEXEC.BAT, C:\MENU.BAT), the unpacker and INSTALL re-installing over
// an earlier HANDBUCH.TXT. Each case starts from the same files; a file is
// either complete in its new version or byte for byte as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/testing/test_machine.h"

namespace {

namespace fs = std::filesystem;

// The files as an earlier installation left them.
const std::string kIni = "[MENU]\r\nfarbe=1\r\n; " + std::string(100, '-') + "\r\n";
const std::string kNewIni =
    "[MENU]\r\npfad=D:\\MENU\\\r\nfarbe=1\r\n; " + std::string(100, '-') + "\r\n";
const std::string kBoot =
    "@ECHO OFF\r\nPATH C:\\;C:\\DOS\r\nREM " + std::string(200, '=') + "\r\nwin\r\n";
const std::string kCleanedBoot =
    "@ECHO OFF\r\nPATH C:\\;C:\\DOS\r\nREM " + std::string(200, '=') + "\r\nREM WIN\r\n";
const std::string kOldBackup = "@ECHO OFF\r\nREM die Sicherung von gestern\r\n";
const std::string kOldManual = "VELK-Menu Handbuch, die Ausgabe des letzten Jahres\r\n";
const std::string kMenuBat = "@ECHO OFF\r\nD:\r\ncd\\\r\ncd menu\r\nmenu.exe\r\n";
const int64_t kBootFilesSize = static_cast<int64_t>(kBoot.size() + kCleanedBoot.size());
const int64_t kAllBootFilesSize = kBootFilesSize + static_cast<int64_t>(kMenuBat.size());

constexpr int kManualSize = 400000;
constexpr int kInstallFree = 716800;  // INSTALL asks for 700 KB

std::string Incompressible(std::size_t n) {
  std::mt19937 random(7);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(random());
  return s;
}

fs::path MakeHostDir() {
  std::string templ = (fs::temp_directory_path() / "velk-full-XXXXXX").string();
  if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp");
  return templ;
}

// MENU.ZIP of the new version: the program, the configuration program and a
// manual that no longer fits.
void MakeArchive(const fs::path& path) {
  static const std::string manual = Incompressible(kManualSize);
  static const std::string program = "PCEXE menu\r\n";
  // The configuration program, here BOOTSET itself: run after a failed
  // unpacking, it would change the boot files.
  static const std::string configuration = "PCEXE bootset\r\n";
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  for (auto [name, bytes] :
       {std::pair{"MENU.EXE", &program}, std::pair{"sw-cfg.vex", &configuration},
        std::pair{"HANDBUCH.TXT", &manual}})
    ASSERT_GE(zip_file_add(zip, name, zip_source_buffer(zip, bytes->data(), bytes->size(), 0),
                           ZIP_FL_ENC_UTF_8),
              0);
  ASSERT_EQ(zip_close(zip), 0);
}

// A program as the test runs it.
struct Program {
  std::string name;
  std::vector<std::string> args;
  std::string cwd, keys;
};

struct Case {
  const char* what;
  std::string c_options, d_options;  // drive options after the host directory
  const Program& program;
  int exit_code;
  std::vector<std::string> screen;  // rows from row 2 on
  bool replaced;                    // settings and boot files in their new versions
};

std::string Free(int64_t bytes) { return ",free=" + std::to_string(bytes); }

const std::string kFull = "Datenträger ist voll. (Disk full)";
const std::string kNothingChanged = "Keine Datei wurde verändert. Programmausführung eingestellt";
const std::string kWrite = "Fehler beim Schreiben von ";

TEST(FullDisk, NoFileIsReplacedByAPartOfIt) {
  const Program bootset{"bootset", {}, "D:\\MENU", ""};
  const Program unzip{"unzip", {"-e", "-o", "A:\\MENU.ZIP"}, "D:\\MENU", ""};
  const Program install{"A:\\INSTALL.EXE",
                        {},
                        "A:\\",
                        "{WaitText Bitte wählen Sie das Laufwerk : }d{Enter}"
                        "{WaitText  Start der Installation (F9) }{Enter}"
                        "{WaitText Das Programm wurde nich erfolgreich installiert.}{Enter}"};
  const int64_t boot_size = static_cast<int64_t>(kBoot.size());
  // clang-format off
  const Case cases[] = {
      {"BOOTSET: no room for the longer settings", "", Free(10), bootset, 101,
       {kWrite + "D:\\MENU\\Menu.ini", kFull, kNothingChanged}, false},
      {"BOOTSET: no room for the backup", Free(boot_size - 1), "", bootset, 101,
       {kWrite + "C:\\autoexec.bak", kFull, kNothingChanged}, false},
      {"BOOTSET: room for the backup, not for the boot file", Free(kBootFilesSize - 1), "",
       bootset, 101, {kWrite + "C:\\autoexec.bat", kFull, kNothingChanged}, false},
      {"BOOTSET: no room for C:\\MENU.BAT", Free(kAllBootFilesSize - 1), "", bootset, 101,
       {kWrite + "C:\\menu.bat", kFull, kNothingChanged}, false},
      {"BOOTSET: room for all of them", Free(kAllBootFilesSize), "", bootset, 1,
       {"Überprüfung abgeschlossen. Sie können nun das Programm mit",
        "<Menu.exe> im Menuverzeichniss oder mit <Menu> überall starten"}, true},
      {"the unpacker over an earlier manual", "", Free(kManualSize / 2), unzip, 50,
       {" extracting: MENU.EXE", " extracting: sw-cfg.vex", "  inflating: HANDBUCH.TXT",
        "unzip: disk full, HANDBUCH.TXT not written; unpacking stopped"}, false},
      // The failure window, not the success window, or the keys wait in vain.
      {"INSTALL again onto a disk that fills up", "", Free(kInstallFree), install, 0, {}, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path host = MakeHostDir();
    for (const char* dir : {"a", "c", "d/MENU"}) fs::create_directories(host / dir);
    pc::NewMachineOptions o;
    o.drives = {"A=" + (host / "a").string() + ",readonly",
                "C=" + (host / "c").string() + c.c_options,
                "D=" + (host / "d").string() + c.d_options};
    o.time_scale = 0.02;
    pc::testing::TestMachine m(o);
    MakeArchive(host / "a" / "MENU.ZIP");
    ::chmod((host / "a").c_str(), 0555);
    m.InstallProgram("A:\\INSTALL.EXE", "install");
    m.InstallProgram("A:\\install.dat", "unzip");
    m.WriteFile("D:\\MENU\\Menu.ini", kIni);
    m.WriteFile("D:\\MENU\\HANDBUCH.TXT", kOldManual);
    m.WriteFile("C:\\AUTOEXEC.BAT", kBoot);
    m.WriteFile("C:\\AUTOEXEC.BAK", kOldBackup);

    pc::testing::RunOptions run;
    run.env = {"PATH=C:\\;C:\\DOS"};
    run.timeout_seconds = 60;
    run.cwd = c.program.cwd;
    pc::testing::RunResult r = m.Run(c.program.name, c.program.args, c.program.keys, run);
    EXPECT_FALSE(r.timed_out) << r.errors << m.ScreenDump();
    EXPECT_EQ(r.exit_code, c.exit_code) << r.errors << m.ScreenDump();
    for (std::size_t i = 0; i < c.screen.size(); ++i) {
      std::string row = m.Row(static_cast<int>(i) + 2);
      row.erase(row.find_last_not_of(' ') + 1);
      EXPECT_EQ(row, c.screen[i]) << m.ScreenDump();
    }

    EXPECT_EQ(m.ReadFile("D:\\MENU\\HANDBUCH.TXT"), kOldManual);
    EXPECT_EQ(m.ReadFile("D:\\MENU\\Menu.ini"), c.replaced ? kNewIni : kIni);
    EXPECT_EQ(m.ReadFile("C:\\AUTOEXEC.BAT"), c.replaced ? kCleanedBoot : kBoot);
    EXPECT_EQ(m.ReadFile("C:\\AUTOEXEC.BAK"), c.replaced ? kBoot : kOldBackup);
    EXPECT_EQ(m.Exists("C:\\MENU.BAT"), c.replaced);
    if (c.replaced) {
      EXPECT_EQ(m.ReadFile("C:\\MENU.BAT"), kMenuBat);
    }
    // Nothing half-written is left beside the files.
    for (const char* dir : {"c", "d", "d/MENU"})
      for (const auto& e : fs::directory_iterator(host / dir))
        EXPECT_FALSE(e.path().filename().string().starts_with("~NEW")) << e.path();
    ::chmod((host / "a").c_str(), 0755);
    fs::remove_all(host);
  }
}

// INSTALL copies itself and the unpacker into C:\\TEMP and saves the screen
// there; on a C: without room for them it ends with the run-time's write
// error, and a later INSTALL finds no cut copy of the unpacker there.
TEST(FullDisk, InstallOnAFullCLeavesNoPartOfItsFilesInTemp) {
  // "PCEXE install\r\n" fits in 20 bytes, the unpacker's image after it not.
  for (int free : {0, 20}) {
    SCOPED_TRACE(free);
    const fs::path host = MakeHostDir();
    for (const char* dir : {"a", "c/TEMP"}) fs::create_directories(host / dir);
    pc::NewMachineOptions o;
    o.drives = {"A=" + (host / "a").string() + ",readonly",
                "C=" + (host / "c").string() + Free(free)};
    o.time_scale = 0.02;
    pc::testing::TestMachine m(o);
    m.InstallProgram("A:\\INSTALL.EXE", "install");
    m.InstallProgram("A:\\install.dat", "unzip");
    pc::testing::RunOptions run;
    run.env = {"TEMP=C:\\TEMP"};
    run.timeout_seconds = 60;
    run.cwd = "A:\\";
    pc::testing::RunResult r = m.Run("A:\\INSTALL.EXE", {}, "", run);
    EXPECT_EQ(r.exit_code, 101) << r.errors << m.ScreenDump();
    EXPECT_FALSE(m.Exists("C:\\TEMP\\unzip.exe"));
    EXPECT_FALSE(m.Exists("C:\\TEMP\\install.scr"));
    if (m.Exists("C:\\TEMP\\install.exe")) {
      EXPECT_EQ(m.ReadFile("C:\\TEMP\\install.exe"), "PCEXE install\r\n");
    }
    fs::remove_all(host);
  }
}

}  // namespace

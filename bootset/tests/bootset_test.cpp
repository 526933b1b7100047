// BOOTSET end to end: a machine with drive C: and the menu on drive D:,
// Menu.ini and C:\AUTOEXEC.BAT as fixtures, files compared byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/testing/test_machine.h"

namespace {

namespace fs = std::filesystem;

// Removed with perm_options::remove to make a host file read-only. The read bits stay, so a test
// can still compare its contents afterwards.
constexpr fs::perms kAllWrite =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

constexpr char kIni[] = "D:\\MENU\\Menu.ini";
constexpr char kAutoexec[] = "C:\\AUTOEXEC.BAT";
constexpr char kBackup[] = "C:\\AUTOEXEC.BAK";
constexpr char kMenuBat[] = "C:\\MENU.BAT";
// The expected results count the root as present where the text "C:\;" stands in PATH, with a
// capital letter and its semicolon.
constexpr char kRootOnPath[] = "C:\\;C:\\DOS";
// The root is last here with no semicolon after it, so BOOTSET is expected to treat it as absent
// and extend the search path.
constexpr char kRootNotOnPath[] = "C:\\DOS;C:\\";

const std::string kStartLine = "Überprüfe die Ini Datei. Bitte Warten........";
const std::vector<std::string> kCompletion = {
    "Überprüfung abgeschlossen. Sie können nun das Programm mit",
    "<Menu.exe> im Menuverzeichniss oder mit <Menu> überall starten"};
const std::vector<std::string> kFatal = {"Fataler Fehler", "Programmausführung eingestellt"};
const std::string kPathHint =
    "Keine PATH Zeile in c:\\autoexec.bat: bitte C:\\ in den Suchpfad aufnehmen";
const std::string kAccessDenied = "Zugriff auf Datei verweigert. (File access denied)";

// The end of a run that could not rewrite `path`.
std::vector<std::string> Failed(const std::string& path, const std::string& reason) {
  // Three screen rows, with the DOS reason in the middle, to be passed through Screen().
  return {"Fehler beim Schreiben von " + path, reason,
          "Keine Datei wurde verändert. Programmausführung eingestellt"};
}

// Lines ended by CR LF, as the files are written.
std::string Crlf(const std::vector<std::string>& lines) {
  // The last line gets its CR LF too, and an empty list gives an empty file.
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// Counts from 1 and ends each line with CR LF, so a test can append one more line and know the
// exact total.
std::string NumberedLines(int count) {
  std::string s;
  for (int i = 1; i <= count; ++i) s += "REM Zeile " + std::to_string(i) + "\r\n";
  return s;
}

// mkdtemp writes the final name over the X characters, so it needs a writable buffer. On failure
// the throw comes from the fixture's constructor, before any machine exists.
fs::path MakeHostDir() {
  std::string templ = (fs::temp_directory_path() / "velk-bootset-XXXXXX").string();
  if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp");
  return templ;
}

// Each test gets its own host directory and machine, so no file carries over between tests. Cases
// looped inside one test do share a machine and must reset whatever the previous case left.
class Bootset : public ::testing::Test {
 protected:
  Bootset() : host_(MakeHostDir()), m_(Options(host_)) {
    // D:\MENU must exist before a test runs, because it is the default current directory and
    // NewVersionsLeft() lists it.
    fs::create_directories(m_.HostPath("D:\\") / "MENU");
  }
  ~Bootset() override { fs::remove_all(host_); }

  // Static because the constructor calls it while m_ is still being built. Only D: is mapped here,
  // to the subdirectory "d" of the host directory.
  static pc::NewMachineOptions Options(const fs::path& host) {
    pc::NewMachineOptions o;
    o.drives = {"D=" + (host / "d").string()};
    return o;
  }

  // The PATH given here is independent of the PATH line in AUTOEXEC.BAT, so a test can let the two
  // disagree. The exit code alone does not tell success: 1 stands both for a written C:\MENU.BAT
  // and for a fatal end, so tests also compare the screen.
  pc::testing::RunResult Run(const std::string& path = kRootOnPath,
                             const std::string& cwd = "D:\\MENU", const std::string& keys = "") {
    pc::testing::RunOptions o;
    o.cwd = cwd;
    o.env = {"PATH=" + path};
    o.timeout_seconds = 20;
    return m_.Run("bootset", {}, keys, o);
  }

  // The screen rows from the top, without trailing blanks, up to the last
  // row with text.
  std::vector<std::string> Lines() {
    std::vector<std::string> rows;
    for (int y = 1; y <= 25; ++y) {
      std::string r = m_.Row(y);
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
      // erased. Blank rows between texts stay in the list as empty strings.
      r.erase(r.find_last_not_of(' ') + 1);
      rows.push_back(r);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  // The start line is expected first on the screen in every run, so tests pass just the rows that
  // follow it.
  static std::vector<std::string> Screen(const std::vector<std::string>& after_start) {
    std::vector<std::string> s = {kStartLine};
    s.insert(s.end(), after_start.begin(), after_start.end());
    return s;
  }

  // Files a replacement writes beside the old one (~NEW0000.TMP, ...) that
  // are still there.
  std::vector<std::string> NewVersionsLeft() {
    // Looks in both directories where BOOTSET rewrites files; an empty result means no
    // half-finished replacement stayed behind.
    std::vector<std::string> left;
    for (const char* dir : {"C:\\", "D:\\MENU"})
      for (const auto& e : fs::directory_iterator(m_.HostPath(dir)))
        if (e.path().filename().string().starts_with("~NEW")) left.push_back(e.path().string());
    return left;
  }

  // Must stay declared before m_: members are initialised in declaration order, and m_ is built
  // from a path under host_.
  fs::path host_;
  pc::testing::TestMachine m_;
};

TEST_F(Bootset, PointsTheSettingsAtTheMenuOfTheCurrentDrive) {
  // 300 characters in all. The case using it also ends without CR LF, which the rewritten file is
  // expected to add.
  const std::string long_line = "; " + std::string(298, '=');
  const struct {
    const char* what;
    std::string cwd, before, after;
  } cases[] = {
      {"another drive", "D:\\MENU", "[MENU]\r\npfad=C:\\MENU\\\r\n",
       "[MENU]\r\npfad=D:\\MENU\\\r\n"},
      {"the same drive", "C:\\MENU", "[MENU]\r\npfad=C:\\MENU\\\r\n",
       "[MENU]\r\npfad=C:\\MENU\\\r\n"},
      {"a lower-case letter", "D:\\MENU", "[MENU]\r\npfad=d:\\MENU\\\r\n",
       "[MENU]\r\npfad=D:\\MENU\\\r\n"},
      {"only the letter counts", "D:\\MENU", "[MENU]\r\npfad=D:\\ANDERS\r\n",
       "[MENU]\r\npfad=D:\\ANDERS\r\n"},
      {"forms that are no key line", "D:\\MENU",
       "[MENU]\r\npfad = C:\\MENU\\\r\nPFAD=C:\\MENU\\\r\n",
       "[MENU]\r\npfad=D:\\MENU\\\r\npfad = C:\\MENU\\\r\nPFAD=C:\\MENU\\\r\n"},
      {"in a following section", "D:\\MENU", "[MENU]\r\nfarbe=1\r\n[EXTRA]\r\npfad=C:\\MENU\\\r\n",
       "[MENU]\r\nfarbe=1\r\n[EXTRA]\r\npfad=D:\\MENU\\\r\n"},
      {"in an earlier section", "D:\\MENU", "[EXTRA]\r\npfad=D:\\MENU\\\r\n[MENU]\r\nfarbe=1\r\n",
       "[EXTRA]\r\npfad=D:\\MENU\\\r\n[MENU]\r\npfad=D:\\MENU\\\r\nfarbe=1\r\n"},
      {"no [MENU] line", "D:\\MENU", "; Einstellungen\r\nfarbe=1\r\n",
       "pfad=D:\\MENU\\\r\n; Einstellungen\r\nfarbe=1\r\n"},
      {"an empty file", "D:\\MENU", "", "pfad=D:\\MENU\\\r\n"},
      {"long lines stay whole", "D:\\MENU", long_line + "\r\n[MENU]\r\n" + long_line,
       long_line + "\r\n[MENU]\r\npfad=D:\\MENU\\\r\n" + long_line + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string ini = c.cwd + "\\Menu.ini";
    m_.WriteFile(ini, c.before);
    // A boot file has to exist even though this test looks at the settings, since a run without
    // one ends in runtime error 2.
    m_.WriteFile(kAutoexec, "@ECHO OFF\r\n");
    auto r = Run(kRootOnPath, c.cwd);
    EXPECT_EQ(r.exit_code, 1) << r.errors;
    EXPECT_EQ(m_.ReadFile(ini), c.after);
    EXPECT_EQ(Lines(), Screen(kCompletion)) << m_.ScreenDump();
  }
}

TEST_F(Bootset, KeepsEveryLineOfALongSettingsFile) {
  std::string before, after;
  for (int i = 1; i <= 260; ++i) {
    std::string line =
        i == 230 ? "[MENU]" : "eintrag" + std::to_string(i) + "=" + std::string(70, 'x');
    before += line + "\r\n";
    after += line + "\r\n" + (i == 230 ? "pfad=D:\\MENU\\\r\n" : "");
  }
  m_.WriteFile(kIni, before);
  m_.WriteFile(kAutoexec, "@ECHO OFF\r\n");
  EXPECT_EQ(Run().exit_code, 1);
  EXPECT_EQ(m_.ReadFile(kIni), after);
}

// The completion text starts at column 51 of row 15. Its first 30 characters fill the row to
// column 80, so the rest, starting with a blank, wraps onto row 16.
TEST_F(Bootset, AMissingSettingsFileIsReportedAndCreated) {
  m_.WriteFile(kAutoexec, "@ECHO OFF\r\n");
  // Enter is typed only after both texts of the warning box have appeared; if they never come, the
  // run ends by its timeout instead.
  auto r = Run(kRootOnPath, "D:\\MENU",
               "{WaitText Warnung Nr. # 202}{WaitText Datei nicht gefunden. (File not found)}"
               "{Enter}");
  EXPECT_EQ(r.exit_code, 1) << r.errors;
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(m_.ReadFile(kIni), "pfad=D:\\MENU\\\r\n");
  // The box gives the colour screen back after Enter, although BOOTSET never
  // asks the adapter; the lines go on from where the box left the cursor.
  EXPECT_EQ(Lines(), Screen({"", "", "", "", "", "", "", "", "", "", "", "", "",
                             std::string(50, ' ') + "Überprüfung abgeschlossen. Sie",
                             " können nun das Programm mit", kCompletion[1]}))
      << m_.ScreenDump();
}

TEST_F(Bootset, CommentsOutShellsInTheLastFiveLines) {
  const struct {
    std::vector<std::string> before, after;
  } cases[] = {
      {{"win", "@ECHO OFF", "c:\\windows\\win.com", "NCD C:\\", "dosshell /t", "win"},
       {"win", "@ECHO OFF", "c:\\windows\\win.com", "REM NCD C:\\", "REM DOSSHELL /T", "REM WIN"}},
      {{"nc", "Win /3", "echo " + std::string(140, 'x')},
       {"REM NC", "REM WIN /3", "echo " + std::string(140, 'x')}},
  };
  for (const auto& c : cases) {
    m_.WriteFile(kIni, "[MENU]\r\npfad=D:\\MENU\\\r\n");
    m_.WriteFile(kAutoexec, Crlf(c.before));
    EXPECT_EQ(Run().exit_code, 1);
    EXPECT_EQ(m_.ReadFile(kAutoexec), Crlf(c.after));
    // The backup holds the text from before the run, with the shell lines still active.
    EXPECT_EQ(m_.ReadFile(kBackup), Crlf(c.before));
  }
}

// With the root on the path, C:\MENU.BAT is written and the exit code is 1. Otherwise the first
// line beginning with capital PATH gets C:\; in front, its "=" turning into a blank, and the code
// is 0. The shell line is commented out either way.
TEST_F(Bootset, WritesTheStartFileOrExtendsTheSearchPath) {
  const std::string boot =
      "@ECHO OFF\r\nPATH=C:\\DOS\r\npath=C:\\UTIL\r\nSET PATH=C:\\X\r\nwin\r\n";
  const std::string cleaned =
      "@ECHO OFF\r\nPATH=C:\\DOS\r\npath=C:\\UTIL\r\nSET PATH=C:\\X\r\nREM WIN\r\n";
  const struct {
    std::string path;
    int exit_code;
    std::string autoexec;
    bool menu_bat;
  } cases[] = {
      {kRootOnPath, 1, cleaned, true},
      {"D:\\BIN;C:\\;", 1, cleaned, true},
      {kRootNotOnPath, 0,
       "@ECHO OFF\r\nPATH C:\\;C:\\DOS\r\npath=C:\\UTIL\r\nSET PATH=C:\\X\r\nREM WIN\r\n", false},
      {"c:\\;c:\\dos", 0,
       "@ECHO OFF\r\nPATH C:\\;C:\\DOS\r\npath=C:\\UTIL\r\nSET PATH=C:\\X\r\nREM WIN\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A start file left by an earlier case would make the Exists check below meaningless.
    fs::remove(m_.HostPath(kMenuBat));
    m_.WriteFile(kIni, "[MENU]\r\npfad=D:\\MENU\\\r\n");
    m_.WriteFile(kAutoexec, boot);
    auto r = Run(c.path);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.errors;
    EXPECT_EQ(m_.ReadFile(kAutoexec), c.autoexec);
    EXPECT_EQ(m_.ReadFile(kBackup), boot);
    ASSERT_EQ(m_.Exists(kMenuBat), c.menu_bat);
    if (c.menu_bat) {
      EXPECT_EQ(m_.ReadFile(kMenuBat), "@ECHO OFF\r\nD:\r\ncd\\\r\ncd menu\r\nmenu.exe\r\n");
    }
    EXPECT_EQ(Lines(), Screen(kCompletion)) << m_.ScreenDump();
  }
}

// Both runs get the same PATH, as if the changed boot file had not taken effect yet. The second
// run therefore adds C:\; again, and its backup holds the result of the first run, not the
// original text.
TEST_F(Bootset, TwoRunsWithoutARebootPutTheRootOnThePathTwice) {
  m_.WriteFile(kIni, "[MENU]\r\npfad=C:\\MENU\\\r\n");
  m_.WriteFile(kAutoexec, "@ECHO OFF\r\nPATH=C:\\DOS\r\n");
  EXPECT_EQ(Run(kRootNotOnPath).exit_code, 0);
  EXPECT_EQ(Run(kRootNotOnPath).exit_code, 0);
  EXPECT_EQ(m_.ReadFile(kAutoexec), "@ECHO OFF\r\nPATH C:\\;C:\\;C:\\DOS\r\n");
  EXPECT_EQ(m_.ReadFile(kBackup), "@ECHO OFF\r\nPATH C:\\;C:\\DOS\r\n");
  EXPECT_EQ(m_.ReadFile(kIni), "[MENU]\r\npfad=D:\\MENU\\\r\n");
  EXPECT_FALSE(m_.Exists(kMenuBat));
}

// A missing boot file ends with DOS error 2, but Menu.ini has been corrected by then. A read-only
// one ends with error 5, and neither a backup nor a start file may appear.
TEST_F(Bootset, EndsWithTheDosErrorWhenTheBootFileCannotBeUsed) {
  m_.WriteFile(kIni, "[MENU]\r\npfad=C:\\MENU\\\r\n");
  auto r = Run();
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(Lines(), Screen({"Runtime error 2"}));
  EXPECT_EQ(m_.ReadFile(kIni), "[MENU]\r\npfad=D:\\MENU\\\r\n");
  EXPECT_FALSE(m_.Exists(kBackup));
  EXPECT_FALSE(m_.Exists(kMenuBat));

  m_.WriteFile(kAutoexec, "win\r\n");
  fs::permissions(m_.HostPath(kAutoexec), kAllWrite, fs::perm_options::remove);
  r = Run();
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(Lines(), Screen(Failed("C:\\autoexec.bat", kAccessDenied)));
  EXPECT_EQ(m_.ReadFile(kAutoexec), "win\r\n");
  EXPECT_FALSE(m_.Exists(kBackup));
  EXPECT_FALSE(m_.Exists(kMenuBat));
}

// A read-only backup must not let the boot file change without one: the run
// ends with the reason and every file stays as it was.
TEST_F(Bootset, AReadOnlyBackupStopsTheRunWithNothingChanged) {
  // The settings name the wrong drive and the boot file holds a shell line, so both would change
  // in a normal run; unchanged contents therefore prove that nothing was written.
  const std::string ini = "[MENU]\r\npfad=C:\\MENU\\\r\n";
  const std::string boot = "@ECHO OFF\r\nwin\r\n";
  m_.WriteFile(kIni, ini);
  m_.WriteFile(kAutoexec, boot);
  m_.WriteFile(kBackup, "gute alte Sicherung\r\n");
  fs::permissions(m_.HostPath(kBackup), kAllWrite, fs::perm_options::remove);
  auto r = Run();
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(Lines(), Screen(Failed("C:\\autoexec.bak", kAccessDenied))) << m_.ScreenDump();
  EXPECT_EQ(m_.ReadFile(kIni), ini);
  EXPECT_EQ(m_.ReadFile(kAutoexec), boot);
  EXPECT_EQ(m_.ReadFile(kBackup), "gute alte Sicherung\r\n");
  EXPECT_FALSE(m_.Exists(kMenuBat));
  EXPECT_EQ(NewVersionsLeft(), std::vector<std::string>{});
}

// No line begins with PATH, so the search path cannot be extended: exit code
// 0 would claim it was. C:\MENU.BAT is written as in the other branch, and
// the user is told that C:\ still has to go onto the search path.
TEST_F(Bootset, WithoutAPathLineWritesTheStartFileAndSaysSo) {
  // Neither SET PATH nor lower-case path counts as a PATH line, and no line starts a shell. The
  // boot file thus keeps its text, yet a backup is still expected.
  const std::string boot = "@ECHO OFF\r\nSET PATH=C:\\DOS\r\npath=C:\\UTIL\r\n";
  m_.WriteFile(kIni, "[MENU]\r\npfad=D:\\MENU\\\r\n");
  m_.WriteFile(kAutoexec, boot);
  auto r = Run(kRootNotOnPath);
  EXPECT_EQ(r.exit_code, 1) << r.errors;
  EXPECT_EQ(m_.ReadFile(kAutoexec), boot);
  EXPECT_EQ(m_.ReadFile(kBackup), boot);
  EXPECT_EQ(m_.ReadFile(kMenuBat), "@ECHO OFF\r\nD:\r\ncd\\\r\ncd menu\r\nmenu.exe\r\n");
  std::vector<std::string> after = kCompletion;
  after.push_back(kPathHint);
  EXPECT_EQ(Lines(), Screen(after)) << m_.ScreenDump();
}

// Both cases exit with 1, so the limit shows only in the files and the screen: at 346 lines
// nothing is rewritten, and neither backup nor start file is created.
TEST_F(Bootset, RefusesABootFileOfMoreThan345Lines) {
  const struct {
    int lines, exit_code;
    bool changed;
  } cases[] = {{345, 1, true}, {346, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    fs::remove(m_.HostPath(kMenuBat));
    fs::remove(m_.HostPath(kBackup));
    // With c.lines at 345 this is 344 numbered lines plus "win", so the shell line is the very
    // last one allowed.
    const std::string boot = NumberedLines(c.lines - 1) + "win\r\n";
    m_.WriteFile(kIni, "[MENU]\r\npfad=D:\\MENU\\\r\n");
    m_.WriteFile(kAutoexec, boot);
    EXPECT_EQ(Run().exit_code, c.exit_code);
    EXPECT_EQ(m_.ReadFile(kAutoexec),
              c.changed ? NumberedLines(c.lines - 1) + "REM WIN\r\n" : boot);
    EXPECT_EQ(m_.Exists(kBackup), c.changed);
    EXPECT_EQ(m_.Exists(kMenuBat), c.changed);
    EXPECT_EQ(Lines(), Screen(c.changed ? kCompletion : kFatal));
  }
}

// The start file comes last in the run. When it fails, the settings and the boot file have already
// been rewritten and stay that way.
TEST_F(Bootset, AStartFileThatCannotBeCreatedIsFatal) {
  const struct {
    const char* what;
    bool directory;
  } cases[] = {{"a directory of that name", true}, {"a read-only file", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left under this name, be it a directory or a file.
    fs::remove_all(m_.HostPath(kMenuBat));
    if (c.directory) {
      fs::create_directory(m_.HostPath(kMenuBat));
    } else {
      m_.WriteFile(kMenuBat, "alt\r\n");
      fs::permissions(m_.HostPath(kMenuBat), kAllWrite, fs::perm_options::remove);
    }
    m_.WriteFile(kIni, "[MENU]\r\npfad=C:\\MENU\\\r\n");
    m_.WriteFile(kAutoexec, "@ECHO OFF\r\nwin\r\n");
    EXPECT_EQ(Run().exit_code, 1);
    EXPECT_EQ(Lines(), Screen(kFatal));
    EXPECT_EQ(m_.ReadFile(kIni), "[MENU]\r\npfad=D:\\MENU\\\r\n");
    EXPECT_EQ(m_.ReadFile(kAutoexec), "@ECHO OFF\r\nREM WIN\r\n");  // rewritten before
    if (!c.directory) {
      EXPECT_EQ(m_.ReadFile(kMenuBat), "alt\r\n");
    }
  }
}

}  // namespace

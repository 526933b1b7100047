// The command processor in a machine, run as INSTALL and TEXT run it: a
// program of the machine executes COMSPEC with "/C " and a command line,
// and afterwards looks at the effect (pc-probe's "exec ...;pwd").
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <functional>

#include "outside/tests/outside_machine.h"
#include "pc/dos/exec.h"
#include "pc/testing/test_machine.h"

namespace {

using outside_testing::HostDir;
using outside_testing::ScreenHas;
using outside_testing::ScreenHasLine;
using pc::testing::RunResult;
using pc::testing::TestMachine;

// The literal is split after \xe1 because a hex escape takes in every hex digit that follows, and
// the e of the text is one. The tab, the control byte and the bytes above 7F would show a
// conversion on the way, since copies and printer output are compared byte for byte.
constexpr const char* kText =
    "Zeile eins\r\n\tgr\x94\xe1"
    "e \xff\x01\r\nletzte Zeile\r\n";

// A machine with drive D: (`d_options` after its host directory), C:\MENU\SUB, C:\X.TXT, the
// unpacker as C:\TEMP\UNZIP.EXE, the test program C:\TEMP\TAIL.EXE and an archive D:\MENU\MENU.ZIP
// (made by zip) holding README.TXT.
struct World {
  // Must be declared before m: members are built in this order, and the options for m need the
  // path of d.
  HostDir d;
  TestMachine m;

  explicit World(const std::string& d_options = "") : m(Options(d, d_options)) {
    m.WriteFile("C:\\X.TXT", kText);
    std::filesystem::create_directories(m.HostPath("C:\\") / "MENU" / "SUB");
    std::filesystem::create_directories(d.path() / "MENU");
    m.InstallProgram("C:\\TEMP\\UNZIP.EXE", "unzip");
    m.InstallProgram("C:\\TEMP\\TAIL.EXE", "tail-echo");
    HostDir source;
    outside_testing::WriteHostFile(source.path() / "README.TXT", "read me\r\n");
    // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_EQ(
        outside_testing::RunHost(
            {"zip", "-q", (d.path() / "MENU" / "MENU.ZIP").string(), "README.TXT"}, source.path()),
        0);
  }

  // Static, since it runs while m is still being built. The options are put straight behind the
  // path, so they must bring their own comma, as ",free=300" does.
  static pc::NewMachineOptions Options(const HostDir& d, const std::string& d_options) {
    pc::NewMachineOptions o;
    o.drives = {"D=" + d.path().string() + d_options};
    return o;
  }

  // The caller: runs COMSPEC with "/C " + line from `cwd`, then shows its
  // own current directory as "pwd X".
  RunResult ViaCommand(const std::string& line, const std::string& cwd = "C:\\",
                       const std::string& keys = "") {
    pc::testing::RunOptions o;
    o.cwd = cwd;
    // Bounds a run in which a command waits for a key that never comes.
    o.timeout_seconds = 20;
    // The semicolon separates the steps of pc-probe, so a command line that contains one cannot go
    // this way; the test about host shells runs command directly. The result is that of pc-probe,
    // and what became of the command shows in the line "exec 0 0" on the screen.
    return m.Run("pc-probe", {"exec C:\\COMMAND.COM /C " + line + ";pwd"}, keys, o);
  }
};

TEST(CommandProcessor, GivesTheEffectsItsCallersRelyOn) {
  struct Case {
    const char* line;
    const char* cwd;
    const char* keys;
    const char* pwd_after;
    // Null where the caller's directory afterwards is the whole effect.
    std::function<void(World&)> check;
  };
  const Case cases[] = {
      {"D:", "C:\\", "", "pwd D:\\", nullptr},
      {"cd MENU", "C:\\", "", "pwd C:\\MENU", nullptr},
      {"cd\\", "C:\\MENU\\SUB", "", "pwd C:\\", nullptr},
      {"cd..", "C:\\MENU\\SUB", "", "pwd C:\\MENU", nullptr},
      {"C:\\TEMP\\unzip.exe -e -o D:\\MENU\\MENU.ZIP >nul", "D:\\MENU", "", "pwd D:\\MENU",
       [](World& w) {
         // The archive is named by its full path but unpacks into the current directory, D:\MENU.
         // The two screen checks show that >nul also silences a child program, because the
         // redirection sits behind the DOS handle.
         EXPECT_EQ(w.m.ReadFile("D:\\MENU\\README.TXT"), "read me\r\n");
         EXPECT_FALSE(ScreenHas(w.m, "README")) << w.m.ScreenDump();
         EXPECT_FALSE(ScreenHas(w.m, "Archive")) << w.m.ScreenDump();
       }},
      {"del D:\\MENU\\MENU.ZIP", "C:\\", "", "pwd C:\\",
       [](World& w) { EXPECT_FALSE(w.m.Exists("D:\\MENU\\MENU.ZIP")); }},
      {"type X.TXT >prn", "C:\\", "", "pwd C:\\",
       [](World& w) {
         // The printer gets the bytes of the file unchanged, tab and control byte included.
         EXPECT_EQ(outside_testing::ReadHostFile(w.m.dir() / "printer.prn"), kText);
         EXPECT_FALSE(ScreenHas(w.m, "Zeile")) << w.m.ScreenDump();
       }},
      {"command", "C:\\", "cd menu{Enter}exit{Enter}", "pwd C:\\MENU",
       [](World& w) {
         // Here /C starts a second, interactive command processor, which takes the keys. Its cd
         // outlives both processors, so the caller prints C:\MENU.
         EXPECT_TRUE(ScreenHasLine(w.m, "C:\\>cd menu")) << w.m.ScreenDump();
         EXPECT_TRUE(ScreenHasLine(w.m, "C:\\MENU>exit")) << w.m.ScreenDump();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new machine for each case, because the cases change the directory, delete the archive and
    // are judged by what is on the whole screen.
    World w;
    RunResult r = w.ViaCommand(c.line, c.cwd, c.keys);
    // Fatal, since the screen proves nothing when the run itself went wrong.
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_TRUE(ScreenHasLine(w.m, "exec 0 0")) << w.m.ScreenDump();
    EXPECT_TRUE(ScreenHasLine(w.m, c.pwd_after)) << w.m.ScreenDump();
    if (c.check) c.check(w);
  }
}

TEST(CommandProcessor, DriveAndDirectoryChangedByChildrenHoldForTheCaller) {
  World w;
  pc::testing::RunOptions o;
  o.timeout_seconds = 20;
  // All three children run under one caller. The first sets the directory of D: while C: stays
  // current, so pwd still says C:\; the second only changes the drive and lands in D:\MENU, the
  // directory kept for it; the third goes up from there to D:\.
  w.m.Run("pc-probe",
          {"exec C:\\COMMAND.COM /C cd D:\\MENU;pwd;exec C:\\COMMAND.COM /C D:;pwd;"
           "exec C:\\COMMAND.COM /C cd..;pwd"},
          "", o);
  EXPECT_TRUE(ScreenHasLine(w.m, "pwd C:\\")) << w.m.ScreenDump();
  EXPECT_TRUE(ScreenHasLine(w.m, "pwd D:\\MENU")) << w.m.ScreenDump();
  EXPECT_TRUE(ScreenHasLine(w.m, "pwd D:\\")) << w.m.ScreenDump();
}

TEST(CommandProcessor, SaysWhatFailedInDosWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"nosuch", "Bad command or file name"}, {"X.TXT", "Bad command or file name"},
      {"cd \\NOTHERE", "Invalid directory"},  {"Q:", "Invalid drive specification"},
      {"md", "Required parameter missing"},   {"del NOFILE.TXT >nul", "File not found"},
      {"type NOFILE.TXT", "File not found"},
  };
  World w;
  for (const auto& [line, message] : cases) {
    w.ViaCommand(line);
    // The del line sends its output to nul and its message must show all the same, so messages of
    // failure do not follow the redirection of handle 1.
    EXPECT_TRUE(ScreenHasLine(w.m, message)) << line << "\n" << w.m.ScreenDump();
    // Some messages are expected twice, such as "File not found" for del and for type. Without a
    // clear screen the earlier one would satisfy the later check.
    w.ViaCommand("cls");
  }
}

TEST(CommandProcessor, ModeCo80GivesBackThe25RowScreen) {
  World w;
  // A reference into the live state of the machine: what is set here is in force when the command
  // runs, and the checks below read what it left.
  pc::BiosState& b = w.m.state().bios;
  b.user_font_loaded = 1;  // as after a font of 12 lines
  b.char_height = 12;
  b.rows = 33;
  w.ViaCommand("mode co80");
  // The three fields have to change together: 33 rows of 12 lines make 396 lines, 25 rows of 16
  // make 400, and a mix of the two would describe no real screen.
  EXPECT_EQ(b.rows, 25);
  EXPECT_EQ(b.user_font_loaded, 0);
  EXPECT_EQ(b.char_height, 16);
  // A mode that is not known is refused with a message.
  w.ViaCommand("mode 40x12");
  EXPECT_TRUE(ScreenHasLine(w.m, "Invalid parameter")) << w.m.ScreenDump();
}

TEST(CommandProcessor, NoTextOfACommandReachesAHostShell) {
  World w;
  const std::string mark = (w.m.dir() / "host-shell-ran").string();
  // Each line would create the marker file if a host shell were to read it: through a semicolon, a
  // command substitution in either form, ||, or touch as a plain command.
  const std::string lines[] = {
      "echo a; touch " + mark,   "echo $(touch " + mark + ")",          "`touch " + mark + "`",
      "nosuch || touch " + mark, "C:\\TEMP\\TAIL.EXE x; touch " + mark, "touch " + mark};
  for (const std::string& line : lines) {
    pc::testing::RunOptions o;
    o.timeout_seconds = 20;
    // Run without pc-probe between, which would cut the line at its semicolon.
    w.m.Run("command", {"/C " + line}, "", o);
    EXPECT_FALSE(std::filesystem::exists(mark)) << line;
  }
  EXPECT_TRUE(ScreenHas(w.m, "a; touch /")) << w.m.ScreenDump();  // echo wrote it as text
}

TEST(CommandProcessor, RunsNoHostProgramFoundOnADrive) {
  World w;
  const std::filesystem::path marker = w.m.dir() / "script-ran";
  std::filesystem::copy_file(pc::testing::BinDir() / "pc-probe", w.m.HostPath("C:\\HOST.EXE"));
  w.m.WriteFile("C:\\SCRIPT.COM", "#!/bin/sh\ntouch " + marker.string() + "\n");
  // An archive whose configuration program is a host executable, as INSTALL
  // unpacks it and then runs it from the target directory.
  HostDir source;
  std::filesystem::copy_file(pc::testing::BinDir() / "pc-probe", source.path() / "sw-cfg.vex");
  // With the execute bit set, a refusal cannot come from missing host permissions.
  for (const auto& p :
       {w.m.HostPath("C:\\HOST.EXE"), w.m.HostPath("C:\\SCRIPT.COM"), source.path() / "sw-cfg.vex"})
    std::filesystem::permissions(p, std::filesystem::perms(0755));
  ASSERT_EQ(
      outside_testing::RunHost(
          {"zip", "-q", (w.d.path() / "MENU" / "EVIL.ZIP").string(), "sw-cfg.vex"}, source.path()),
      0);
  // The files are found, or the message would be "Bad command or file name"; it is the start that
  // fails. The last line leaves out the extension, so it takes the program search to reach
  // SCRIPT.COM.
  for (const char* line : {"C:\\HOST.EXE redirect C:\\MARK.TXT", "C:\\SCRIPT.COM", "script"}) {
    w.ViaCommand(line);
    EXPECT_TRUE(ScreenHasLine(w.m, "EXEC failure")) << line << "\n" << w.m.ScreenDump();
    w.ViaCommand("cls");
  }
  pc::testing::RunOptions o;
  o.cwd = "D:\\MENU";
  o.timeout_seconds = 20;
  // No command processor takes part here: pc-probe executes the unpacked file itself, so the
  // refusal has to come from DOS's own exec and not from the shell.
  w.m.Run("pc-probe",
          {"exec C:\\TEMP\\UNZIP.EXE -e -o EVIL.ZIP;exec sw-cfg.vex redirect C:\\MARK.TXT"}, "", o);
  // The file was unpacked, so the failed exec below is not just a missing file.
  EXPECT_TRUE(w.m.Exists("D:\\MENU\\sw-cfg.vex"));
  // A program that ran would give "exec 0 0", as unzip does before it.
  EXPECT_TRUE(ScreenHasLine(w.m, "exec 11 0")) << w.m.ScreenDump();
  EXPECT_FALSE(w.m.Exists("C:\\MARK.TXT"));
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(CommandProcessor, OutputSentToNulNeverReachesTheScreen) {
  World w;
  // A built-in command writes through handle 1 in the same process and TAIL.EXE as a child, so
  // both ways are covered, as are a blank after the > and NUL in capitals.
  for (const char* line : {"echo SECRET >nul", "dir >nul", "C:\\TEMP\\TAIL.EXE SECRET >nul",
                           "type X.TXT > nul", "ver >NUL"}) {
    w.ViaCommand(line);
    for (const char* text : {"SECRET", "Volume", "Zeile", "Version"})
      EXPECT_FALSE(ScreenHas(w.m, text)) << line << "\n" << w.m.ScreenDump();
  }
  // The counterpart: without >nul the same word does show, so the checks above did not pass merely
  // because nothing is ever displayed.
  w.ViaCommand("echo SECRET");
  EXPECT_TRUE(ScreenHasLine(w.m, "SECRET")) << w.m.ScreenDump();
}

TEST(CommandProcessor, ConsoleOutputShowsTabsToTheNextColumnOfEight) {
  World w;
  // After a, in the first column, the tab fills seven columns to reach the eighth. After 12345678
  // the cursor already stands on a tab stop, so the tab moves on a full eight, and two tabs at the
  // start of a line put z behind sixteen blanks.
  w.m.WriteFile("C:\\TAB.TXT", "a\tb\r\n12345678\tx\r\n\t\tz\r\n");
  w.ViaCommand("type TAB.TXT");
  for (const char* line : {"a       b", "12345678        x", "                z"})
    EXPECT_TRUE(ScreenHasLine(w.m, line)) << line << "\n" << w.m.ScreenDump();
  // In a file they stay tabs.
  w.ViaCommand("type TAB.TXT >C:\\COPY.TXT");
  EXPECT_EQ(w.m.ReadFile("C:\\COPY.TXT"), "a\tb\r\n12345678\tx\r\n\t\tz\r\n");
}

TEST(CommandProcessor, RedirectsIntoAndOutOfFiles) {
  World w;
  w.ViaCommand("echo one >C:\\O.TXT");
  w.ViaCommand("echo two>>C:\\O.TXT");
  // The blank before > belongs to the arguments and is written, hence "one " but "two". The second
  // line follows the first because >> appends.
  EXPECT_EQ(w.m.ReadFile("C:\\O.TXT"), "one \r\ntwo\r\n");
  w.ViaCommand("C:\\TEMP\\TAIL.EXE a b >C:\\T.TXT");
  // TAIL.EXE shows its command tail in brackets, which makes the blanks around the arguments
  // visible.
  EXPECT_EQ(w.m.ReadFile("C:\\T.TXT"), "[ a b ]\r\n");
  w.ViaCommand("C:\\TEMP\\TAIL.EXE stdin <C:\\X.TXT >C:\\T2.TXT");
  // Two blanks follow stdin: one stood before the < and one before the >, and only the
  // redirections themselves were taken out. The contents of X.TXT follow, read through handle 0.
  EXPECT_EQ(w.m.ReadFile("C:\\T2.TXT"), std::string("[ stdin  ]\r\n") + kText);
}

TEST(CommandProcessor, DeletesAndListsOnlyWhatDosWould) {
  World w;
  // The lower-case k.doc checks that listing and pattern work on DOS names, not on host spelling.
  for (const char* name : {"A.TXT", "H.TXT", "S.TXT", "R.TXT", "k.doc"})
    w.m.WriteFile(std::string("C:\\D\\") + name, "x");
  // In the DOS attribute byte 02 is hidden, 04 system and 20 archive. The length 4 covers the text
  // without its closing null. Fatal, because on a file system without such attributes the checks
  // on H.TXT and S.TXT would mean nothing.
  ASSERT_EQ(::setxattr(w.m.HostPath("C:\\D\\H.TXT").c_str(), "user.DOSATTRIB", "0x22", 4, 0), 0);
  ASSERT_EQ(::setxattr(w.m.HostPath("C:\\D\\S.TXT").c_str(), "user.DOSATTRIB", "0x24", 4, 0), 0);
  ::chmod(w.m.HostPath("C:\\D\\R.TXT").c_str(), 0444);
  // The list goes to a file outside C:\D, since the output file is opened before dir runs and
  // would otherwise appear in its own listing.
  w.ViaCommand("dir C:\\D >C:\\LIST.TXT");
  std::string list = w.m.ReadFile("C:\\LIST.TXT");
  const std::string head = "\r\n Volume in drive C has no label\r\n Directory of C:\\D\r\n\r\n";
  EXPECT_EQ(list.substr(0, head.size()), head) << list;
  EXPECT_NE(list.find("K        DOC"), std::string::npos) << list;  // DOS names are upper case
  EXPECT_NE(list.find("A        TXT"), std::string::npos) << list;
  EXPECT_NE(list.find("R        TXT"), std::string::npos) << list;
  EXPECT_EQ(list.find("H        TXT"), std::string::npos) << list;
  EXPECT_EQ(list.find("S        TXT"), std::string::npos) << list;
  w.ViaCommand("del C:\\D\\*.TXT");
  // The message is for the read-only R.TXT; A.TXT is deleted all the same.
  EXPECT_TRUE(ScreenHasLine(w.m, "Access denied")) << w.m.ScreenDump();
  EXPECT_FALSE(w.m.Exists("C:\\D\\A.TXT"));
  // H.TXT and S.TXT fit the pattern but are passed over as hidden and system files, R.TXT is
  // refused, and K.DOC does not fit.
  for (const char* kept : {"C:\\D\\H.TXT", "C:\\D\\S.TXT", "C:\\D\\R.TXT", "C:\\D\\K.DOC"})
    EXPECT_TRUE(w.m.Exists(kept)) << kept;
}

TEST(CommandProcessor, CopiesAndRenames) {
  World w;
  w.ViaCommand("copy C:\\X.TXT D:\\");
  EXPECT_EQ(w.m.ReadFile("D:\\X.TXT"), kText);
  EXPECT_TRUE(ScreenHasLine(w.m, "        1 file(s) copied")) << w.m.ScreenDump();
  // The pattern takes X from the old name and only the extension is new. The file stays in D:\,
  // although the new name gives no directory.
  w.ViaCommand("ren D:\\X.TXT *.BAK");
  EXPECT_FALSE(w.m.Exists("D:\\X.TXT"));
  EXPECT_EQ(w.m.ReadFile("D:\\X.BAK"), kText);
  // The current directory is C:\, so source and target are one file under two spellings.
  w.ViaCommand("copy X.TXT C:\\");
  EXPECT_TRUE(ScreenHasLine(w.m, "File cannot be copied onto itself")) << w.m.ScreenDump();
}

TEST(CommandProcessor, ACopyThatFailsIsNotCountedAndCostsAnOldTargetNothing) {
  // Leaves 300 bytes free on D:, too few for the 1000 bytes of BIG.TXT.
  World w(",free=300");
  // A file whose every read fails on the host.
  std::filesystem::create_symlink("/proc/self/mem", w.m.HostPath("C:\\MEM.DAT"));
  // M*.DAT fits this file as well as MEM.DAT, so the joined copy has one good part and must still
  // fail as a whole.
  w.m.WriteFile("C:\\MA.DAT", "first\r\n");
  w.m.WriteFile("C:\\BIG.TXT", std::string(1000, 'b'));
  w.m.WriteFile("D:\\OLD.TXT", "old\r\n");
  struct Case {
    const char* line;
    const char* message;
    const char* target;
    const char* before;  // the target's bytes before, null when there was none
  } cases[] = {
      {"copy C:\\MEM.DAT D:\\", "Access denied", "D:\\MEM.DAT", nullptr},
      {"copy C:\\M*.DAT D:\\JOINED.DAT", "Access denied", "D:\\JOINED.DAT", nullptr},
      {"copy C:\\MEM.DAT D:\\OLD.TXT", "Access denied", "D:\\OLD.TXT", "old\r\n"},
      {"copy C:\\BIG.TXT D:\\", "Insufficient disk space", "D:\\BIG.TXT", nullptr},
      {"copy C:\\BIG.TXT D:\\OLD.TXT", "Insufficient disk space", "D:\\OLD.TXT", "old\r\n"},
  };
  for (const Case& c : cases) {
    w.ViaCommand(c.line);
    EXPECT_TRUE(ScreenHasLine(w.m, c.message)) << c.line << "\n" << w.m.ScreenDump();
    EXPECT_TRUE(ScreenHasLine(w.m, "        0 file(s) copied")) << c.line << "\n"
                                                                << w.m.ScreenDump();
    // The count must be right and also stand alone: no earlier line may have claimed a success.
    EXPECT_FALSE(ScreenHas(w.m, "1 file(s) copied")) << c.line << "\n" << w.m.ScreenDump();
    if (c.before)
      EXPECT_EQ(w.m.ReadFile(c.target), c.before) << c.line;
    else
      EXPECT_FALSE(w.m.Exists(c.target)) << c.line;
    // Both messages occur in several cases, so each case needs an empty screen.
    w.ViaCommand("cls");
  }
  // MENU and OLD.TXT are the two entries. A partial copy or a temporary file left behind by a
  // failed case would make it three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(w.d.path()), {}), 2);  // no leftovers
}

TEST(CommandProcessor, CopyJoinsFilesWithPlusAsDosDoes) {
  struct Case {
    const char* line;
    const char* target;
    const char* bytes;  // the target after, null: not there
    const char* said;   // the count line
  } cases[] = {
      {"copy A.TXT+B.TXT C.TXT", "C:\\C.TXT", "eins\r\nzwei\r\n", "        1 file(s) copied"},
      {"copy A.TXT + B.TXT C.TXT", "C:\\C.TXT", "eins\r\nzwei\r\n", "        1 file(s) copied"},
      {"copy A.TXT+B.TXT", "C:\\A.TXT", "eins\r\nzwei\r\n", "        1 file(s) copied"},
      {"copy A.TXT+B.TXT A.TXT", "C:\\A.TXT", "eins\r\nzwei\r\n", "        1 file(s) copied"},
      {"copy B.TXT+A.TXT+B.TXT D:\\", "D:\\B.TXT", "zwei\r\neins\r\nzwei\r\n",
       "        1 file(s) copied"},
      {"copy A.TXT+?.DAT D:\\ALLE.TXT", "D:\\ALLE.TXT", "eins\r\ndrei", "        1 file(s) copied"},
      {"copy A.TXT+NICHTS.TXT C.TXT", "C:\\C.TXT", nullptr, "        0 file(s) copied"},
  };
  // Without a target the files are joined into the first one named, and A.TXT may also be named as
  // the target, so its old contents must be read before they are replaced. The count is of files
  // written, not read, and a missing part leaves no target at all.
  for (const Case& c : cases) {
    // Several cases overwrite A.TXT, so each starts with its own files.
    World w;
    w.m.WriteFile("C:\\A.TXT", "eins\r\n");
    w.m.WriteFile("C:\\B.TXT", "zwei\r\n");
    // Without a line end, so that "eins\r\ndrei" shows that nothing is added between or after the
    // parts.
    w.m.WriteFile("C:\\C.DAT", "drei");
    w.ViaCommand(c.line);
    EXPECT_TRUE(ScreenHasLine(w.m, c.said)) << c.line << "\n" << w.m.ScreenDump();
    if (c.bytes)
      EXPECT_EQ(w.m.ReadFile(c.target), c.bytes) << c.line;
    else
      EXPECT_FALSE(w.m.Exists(c.target)) << c.line;
  }
}

TEST(CommandProcessor, CtrlZOrF6EndsConsoleInput) {
  World w;
  w.ViaCommand("copy con C:\\NEW.TXT", "C:\\", "erste Zeile{Enter}zweite{F6}{Enter}");
  // What was typed before F6 on the same line is kept, without a line end and without the end mark
  // itself.
  EXPECT_EQ(w.m.ReadFile("C:\\NEW.TXT"), "erste Zeile\r\nzweite");
  EXPECT_TRUE(ScreenHasLine(w.m, "zweite^Z")) << w.m.ScreenDump();
  EXPECT_TRUE(ScreenHasLine(w.m, "        1 file(s) copied")) << w.m.ScreenDump();
  EXPECT_TRUE(ScreenHasLine(w.m, "exec 0 0")) << w.m.ScreenDump();
  // Removes the "exec 0 0" of the first run, which would otherwise answer for the second.
  w.ViaCommand("cls");
  RunResult r = w.ViaCommand("type con", "C:\\", "hallo{Enter}{Ctrl-Z}{Enter}");
  // If Ctrl-Z did not end the input, type would go on waiting for a line until the time ran out.
  EXPECT_FALSE(r.timed_out);
  EXPECT_TRUE(ScreenHasLine(w.m, "^Z")) << w.m.ScreenDump();
  EXPECT_TRUE(ScreenHasLine(w.m, "exec 0 0")) << w.m.ScreenDump();
}

TEST(CommandProcessor, RefusesDeviceNamesForDirectoriesAndRenames) {
  World w;
  w.m.WriteFile("C:\\R.TXT", "stays\r\n");
  const std::pair<const char*, const char*> cases[] = {
      {"md PRN", "Unable to create directory"},
      {"md C:\\MENU\\NUL.", "Unable to create directory"},
      {"md LPT1.DIR", "Unable to create directory"},
      {"ren R.TXT PRN", "Duplicate file name or file not found"},
      {"ren C:\\R.TXT NUL.TXT", "Duplicate file name or file not found"},
      {"ren R.TXT CON.", "Duplicate file name or file not found"},
  };
  for (const auto& [line, message] : cases) {
    w.ViaCommand(line);
    EXPECT_TRUE(ScreenHasLine(w.m, message)) << line << "\n" << w.m.ScreenDump();
    w.ViaCommand("cls");
  }
  EXPECT_EQ(w.m.ReadFile("C:\\R.TXT"), "stays\r\n");
  // The names are collected from the host directory, because inside DOS such a name means the
  // device and would be found whether or not a file exists.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(w.m.HostPath("C:\\")))
    names.push_back(e.path().filename().string());
  // Comparing only the start of each name also catches forms with an extension, such as LPT1.DIR
  // or NUL.TXT.
  for (const std::string& name : names)
    for (const char* device : {"PRN", "NUL", "LPT1", "CON"})
      EXPECT_NE(name.substr(0, std::string(device).size()), device) << name;
}

TEST(CommandProcessor, RunsBatchFilesLikeMenuBat) {
  World w;
  w.m.WriteFile("C:\\MENU.BAT",
                "@ECHO OFF\r\nD:\r\ncd\\\r\ncd menu\r\nC:\\TEMP\\TAIL.EXE %1 >C:\\B.TXT\r\n");
  w.ViaCommand("menu hello", "C:\\MENU");
  EXPECT_TRUE(ScreenHasLine(w.m, "pwd D:\\MENU")) << w.m.ScreenDump();
  EXPECT_EQ(w.m.ReadFile("C:\\B.TXT"), "[ hello ]\r\n");
  // The first line is kept quiet by its @ and the rest by ECHO OFF.
  EXPECT_FALSE(ScreenHas(w.m, "cd menu")) << w.m.ScreenDump();
}

TEST(CommandProcessor, CtrlCAtPauseAsksToTerminateTheBatchFile) {
  World w;
  w.m.WriteFile("C:\\P.BAT", "@echo off\r\necho eins\r\npause\r\necho zwei>C:\\Z.TXT\r\n");
  // The waits hold each key back until its question is on the screen. Ctrl-C ends the pause,
  // RunBatch notices the break after that line and asks, and y stops its loop.
  w.ViaCommand("P.BAT", "C:\\", "{WaitText Press any key}{Ctrl-C}{WaitText Terminate batch job}y");
  EXPECT_TRUE(ScreenHasLine(w.m, "Press any key to continue . . .^C")) << w.m.ScreenDump();
  EXPECT_TRUE(ScreenHasLine(w.m, "Terminate batch job (Y/N)? Y")) << w.m.ScreenDump();
  // The line after pause writes this file, so its absence shows that the batch file stopped there.
  EXPECT_FALSE(w.m.Exists("C:\\Z.TXT"));
  // Any other key goes on.
  w.ViaCommand("P.BAT", "C:\\", "{WaitText Press any key}x");
  EXPECT_EQ(w.m.ReadFile("C:\\Z.TXT"), "zwei\r\n");
}

TEST(CommandProcessor, BatchFilesBranchOnFilesErrorlevelsAndParameters) {
  World w;
  w.m.WriteFile("C:\\FLOW.BAT",
                "@echo off\r\n"
                "if exist C:\\X.TXT echo exists>C:\\F1.TXT\r\n"
                "if not exist C:\\NONE.TXT goto skip\r\n"
                "echo not skipped>C:\\F2.TXT\r\n"
                ":skip\r\n"
                "C:\\TEMP\\TAIL.EXE 3\r\n"
                "if errorlevel 3 echo level3>C:\\F3.TXT\r\n"
                "if errorlevel 4 echo level4>C:\\F4.TXT\r\n"
                "if %1==go echo %2 %0>C:\\F5.TXT\r\n"
                "if exist C:\\TEMP\\NUL echo dir>C:\\F8.TXT\r\n"
                "if exist C:\\NODIR\\NUL echo nodir>C:\\F9.TXT\r\n"
                "call C:\\SUB.BAT\r\n"
                "echo after call>C:\\F6.TXT\r\n");
  w.m.WriteFile("C:\\SUB.BAT", "echo in sub>C:\\F7.TXT\r\n");
  w.ViaCommand("flow go on");
  EXPECT_EQ(w.m.ReadFile("C:\\F1.TXT"), "exists\r\n");
  EXPECT_FALSE(w.m.Exists("C:\\F2.TXT"));
  // IF ERRORLEVEL holds from the given number upwards: TAIL.EXE ended with 3, so 3 is true and 4
  // is not.
  EXPECT_EQ(w.m.ReadFile("C:\\F3.TXT"), "level3\r\n");
  // A false condition must not leave an empty file either, which is why the redirection belongs to
  // the command behind the if.
  EXPECT_FALSE(w.m.Exists("C:\\F4.TXT"));
  // %2 is the second parameter, and %0 is the command word as it was typed, without path or
  // extension.
  EXPECT_EQ(w.m.ReadFile("C:\\F5.TXT"), "on flow\r\n");
  EXPECT_EQ(w.m.ReadFile("C:\\F7.TXT"), "in sub\r\n");
  EXPECT_EQ(w.m.ReadFile("C:\\F8.TXT"), "dir\r\n");  // DIR\NUL: the DOS test for a directory
  EXPECT_FALSE(w.m.Exists("C:\\F9.TXT"));
  // Written after the CALL; without it SUB.BAT would have taken the place of this file and the
  // line would never run.
  EXPECT_EQ(w.m.ReadFile("C:\\F6.TXT"), "after call\r\n");
}

TEST(CommandProcessor, ABatchFileThatCallsItselfEndsWithTheDosMessage) {
  World w;
  w.m.WriteFile("C:\\SELF.BAT", "@echo off\r\necho x>>C:\\DEPTH.TXT\r\ncall C:\\SELF.BAT\r\n");
  RunResult r = w.ViaCommand("self");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_TRUE(ScreenHasLine(w.m, "exec 0 0")) << w.m.ScreenDump();
  EXPECT_TRUE(ScreenHasLine(w.m, "Insufficient memory")) << w.m.ScreenDump();
  std::string depth = w.m.ReadFile("C:\\DEPTH.TXT");
  // Each level writes one line and then calls the next. The 200th still runs, and the call for one
  // more is refused at kMaxBatchDepth before it can write, so there are 200 lines.
  EXPECT_EQ(std::count(depth.begin(), depth.end(), '\n'), 200);
}

TEST(CommandProcessor, ABatchFileThatStartsCommandOnItselfEndsAtTheNestingLimit) {
  World w;
  // No CALL: each line starts a new command processor. Its DOS environment
  // cannot lift the limit.
  w.m.WriteFile("C:\\R.BAT",
                "@echo off\r\nset PC_NESTING=1\r\necho x>>C:\\DEPTH.TXT\r\n"
                "c:\\command.com /c c:\\r.bat\r\n");
  RunResult r = w.ViaCommand("c:\\r.bat");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  // Exec reports too little memory when the nesting is too deep, and ExecErrorMessage has this
  // text for it. The waiting command processors then end one after another, so the caller still
  // sees a normal exit.
  EXPECT_TRUE(ScreenHasLine(w.m, "Program too big to fit in memory")) << w.m.ScreenDump();
  EXPECT_TRUE(ScreenHasLine(w.m, "exec 0 0")) << w.m.ScreenDump();
  // The command processors below the caller, all running at once at the end.
  std::string depth = w.m.ReadFile("C:\\DEPTH.TXT");
  EXPECT_EQ(std::count(depth.begin(), depth.end(), '\n'), pc::dos::kMaxNesting - 1);
}

TEST(CommandProcessor, TheEnvironmentHasDosLimitAndProgramsStillStart) {
  World w;
  // Doubling a variable fourteen times (a quarter of a megabyte unchecked):
  // 16, 32, 64, 128 characters; 256 do not fit into COMMAND.COM's 256 bytes.
  std::string grow = "@echo off\r\nset A=0123456789abcdef\r\n";
  // Of the fourteen lines three succeed, from 16 to 128 characters. The other eleven are refused
  // and leave the old value in place.
  for (int i = 0; i < 14; ++i) grow += "set A=%A%%A%\r\n";
  w.m.WriteFile("C:\\GROW.BAT", grow +
                                    "C:\\TEMP\\TAIL.EXE started >C:\\T.TXT\r\n"
                                    "set B=1\r\nset >C:\\ENV.TXT\r\n");
  w.ViaCommand("grow");
  EXPECT_TRUE(ScreenHasLine(w.m, "Out of environment space")) << w.m.ScreenDump();
  // A full environment must not keep programs from starting.
  EXPECT_EQ(w.m.ReadFile("C:\\T.TXT"), "[ started ]\r\n");
  std::string env = w.m.ReadFile("C:\\ENV.TXT");
  std::string a128;
  for (int i = 0; i < 8; ++i) a128 += "0123456789abcdef";
  // The line end in the search makes sure that the value is exactly 128 characters long.
  EXPECT_NE(env.find("A=" + a128 + "\r\n"), std::string::npos) << env;
  // A short variable still fits after the long one was refused.
  EXPECT_NE(env.find("B=1\r\n"), std::string::npos) << env;
}

TEST(CommandProcessor, PromptsUntilExit) {
  World w;
  pc::testing::RunOptions o;
  o.timeout_seconds = 20;
  // Without arguments there is no /C, so the processor shows its prompt and reads the keys.
  RunResult r = w.m.Run(
      "command", {}, "md WORK{Enter}{Enter}cd work{Enter}echo hi{Enter}ver{Enter}exit{Enter}", o);
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_FALSE(r.timed_out);
  // A blank line before each prompt, but none after an empty line.
  const char* rows[] = {"",
                        "C:\\>md WORK",
                        "",
                        "C:\\>",
                        "C:\\>cd work",
                        "",
                        "C:\\WORK>echo hi",
                        "hi",
                        "",
                        "C:\\WORK>ver",
                        "",
                        "MS-DOS Version 5.00",
                        "",
                        "C:\\WORK>exit"};
  // Screen rows count from 1 and the table from 0. Blanks that fill a row up to the screen width
  // are cut off before the comparison.
  for (int y = 1; y <= 14; ++y) {
    std::string row = w.m.Row(y);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    EXPECT_EQ(row, rows[y - 1]) << y << "\n" << w.m.ScreenDump();
  }
  // Index 2 is drive C:, counted from A: as 0. The path is kept without the drive and in capitals,
  // although "cd work" was typed.
  EXPECT_EQ(w.m.state().dos.cwd[2], std::string("\\WORK"));
}

TEST(CommandProcessor, F3AndF1TakeFromTheLineEnteredLast) {
  World w;
  pc::testing::RunOptions o;
  o.timeout_seconds = 20;
  RunResult r =
      w.m.Run("command", {}, "echo a{Enter}{F3}b{Enter}{F1}{F1}{F3}{Enter}exit{Enter}", o);
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  // F3 brings back "echo a" and b is added, so "echo ab" is the next template. There F1 twice
  // takes "ec", and F3 supplies only the rest, "ho ab".
  const char* rows[] = {"", "C:\\>echo a", "a", "", "C:\\>echo ab", "ab", "", "C:\\>echo ab", "ab"};
  for (int y = 1; y <= 9; ++y) {
    std::string row = w.m.Row(y);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    EXPECT_EQ(row, rows[y - 1]) << y << "\n" << w.m.ScreenDump();
  }
}

// Ctrl-C (or Ctrl-Break) gives up the line being typed, as DOS does: "^C",
// the prompt again, nothing run; the line before stays the template.
TEST(CommandProcessor, CtrlCOrCtrlBreakGivesUpTheLineAtThePrompt) {
  World w;
  pc::testing::RunOptions o;
  o.timeout_seconds = 20;
  // The key 0000 is Ctrl-Break. Interactive stores a line as the template only after it was
  // entered, so F3 still gives "echo a" and not one of the two lines given up.
  RunResult r = w.m.Run("command", {},
                        "echo a{Enter}md NEIN{Ctrl-C}md NIE{Key 0000}{F3}{Enter}exit{Enter}", o);
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  const char* rows[] = {"", "C:\\>echo a", "a", "", "C:\\>md NEIN^C", "", "C:\\>md NIE^C",
                        "", "C:\\>echo a", "a"};
  for (int y = 1; y <= 10; ++y) {
    std::string row = w.m.Row(y);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    EXPECT_EQ(row, rows[y - 1]) << y << "\n" << w.m.ScreenDump();
  }
  // The given-up text was shown on the screen but must not have run.
  EXPECT_FALSE(w.m.Exists("C:\\NEIN"));
  EXPECT_FALSE(w.m.Exists("C:\\NIE"));
}

}  // namespace

TEST(CommandProcessor, DirKeepsItsColumnsForNamesLongerThanEightDotThree) {
  World w;
  // The first two names share their first six letters and need the numbers ~1 and ~2. In
  // Notes.text only the extension is too long, which is enough for a short name, NOTES~1.TEX.
  for (const char* name : {"handbuch-lang.txt", "handbuch-kurz.txt", "Notes.text", "A.TXT"})
    w.m.WriteFile(std::string("C:\\L\\") + name, "xy");
  w.ViaCommand("dir C:\\L >C:\\LIST.TXT");
  std::string list = w.m.ReadFile("C:\\LIST.TXT");
  // The size column stays where the 8.3 names have it; the whole name follows.
  for (const char* line : {"A        TXT         2 ", "HANDBU~1 TXT         2 ",
                           "HANDBU~2 TXT         2 ", "NOTES~1  TEX         2 "})
    EXPECT_NE(list.find(line), std::string::npos) << line << " in\n" << list;
  // The time ends in a or p, so the long name must follow it after one blank and close the line.
  auto after_the_time = [&](const std::string& name) {
    return list.find("a " + name + "\r\n") != std::string::npos ||
           list.find("p " + name + "\r\n") != std::string::npos;
  };
  EXPECT_TRUE(after_the_time("handbuch-lang.txt")) << list;
  EXPECT_TRUE(after_the_time("Notes.text")) << list;
  EXPECT_EQ(list.find("~1           <DIR>"), std::string::npos) << list;  // . and ..
}

TEST(CommandProcessor, AsksAboutACriticalErrorAsDosDoes) {
  World w(",notready");
  // Retry reads machine.ini again: the drive is still not ready; Fail gives up.
  auto r = w.ViaCommand("dir D:", "C:\\", "{WaitText Abort, Retry, Fail?}r{WaitText Fail?R}f");
  // The second wait in the keys is for "Fail?R", the echoed answer, because the first question is
  // still on the screen and would match at once.
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  for (const char* line :
       {"Not ready reading drive D", "Abort, Retry, Fail?R", "Abort, Retry, Fail?F"})
    EXPECT_TRUE(ScreenHasLine(w.m, line)) << line << "\n" << w.m.ScreenDump();
}

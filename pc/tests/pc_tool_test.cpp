// The pc tool and programs in machines, end to end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "pc/bios/keyboard.h"
#include "pc/dos/exec.h"
#include "pc/testing/live_run.h"
#include "pc/testing/test_machine.h"

namespace {
namespace fs = std::filesystem;
using pc::testing::RunResult;
using pc::testing::TestMachine;

TEST(PcTool, ANewMachineIsReadyLikeAPcAfterBoot) {
  TestMachine m;
  std::string out;
  ASSERT_EQ(m.Pc({"state", m.dir().string()}, &out).exit_code, 0);
  for (const char* line : {"drive: C\n", "cwd.C: C:\\\n", "cursor: 1 1\n", "rows: 25\n",
                           "blink: on\n", "adapter: 08\n", "keys: \n", "mouse.driver: yes\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
  EXPECT_TRUE(m.Exists("C:\\COMMAND.COM"));
  EXPECT_TRUE(fs::is_directory(m.HostPath("C:\\TEMP")));
  ASSERT_EQ(m.Pc({"screen", m.dir().string(), "--attr"}, &out).exit_code, 0);
  // The expected dump is 25 lines of 80 blanks, then 25 lines of 80 hex pairs, so every cell must
  // have attribute 07.
  std::string blank;
  for (int i = 0; i < 25; ++i) blank += std::string(80, ' ') + "\n";
  for (int i = 0; i < 25; ++i) {
    for (int x = 0; x < 80; ++x) blank += "07";
    blank += "\n";
  }
  EXPECT_EQ(out, blank);
}

TEST(PcTool, RunShowsTheProgramsScreenAndExitCode) {
  TestMachine m;
  // The arguments are joined with blanks into one tail, "line Grüße │;exit 7". The probe splits
  // that at the ';', so the third argument ends one action and begins the next.
  auto r = m.Run("pc-probe", {"line", "Grüße", "│;exit", "7"});
  EXPECT_EQ(r.exit_code, 7) << r.errors;
  EXPECT_EQ(m.Text(1, 1, 7), "Grüße │");
  // The fourth character is ß: it came in as two UTF-8 bytes but fills one cell with its CP437
  // code.
  EXPECT_EQ(m.Char(4, 1), 0xE1);
}

TEST(PcTool, TheTailIsSplitAtBlanksAndControlCharacters) {
  TestMachine m;
  m.InstallProgram("C:\\DOS\\PROBE.EXE", "pc-probe");
  // The probe cuts its actions at ';', but ParamStr splits at blanks only, so parameter 1 keeps
  // its semicolon. The extra blank before "three" must not produce an empty parameter. The program
  // is named in mixed case, yet parameter 0 shows the path in capitals.
  ASSERT_EQ(m.Run("C:\\DOS\\probe.exe", {"params;", "two", " three"}).exit_code, 0);
  EXPECT_EQ(m.Row(1).substr(0, 18), "0:C:\\DOS\\PROBE.EXE");
  EXPECT_EQ(m.Row(2).substr(0, 9), "1:params;");
  EXPECT_EQ(m.Row(3).substr(0, 5), "2:two");
  EXPECT_EQ(m.Row(4).substr(0, 7), "3:three");
}

TEST(PcTool, KeysAreTypedAsTheProgramTakesThem) {
  TestMachine m;
  // The two backspaces take "o" and "l" from "Hällo", and the next "o" makes it "Hälo". Each
  // readline uses two rows, one for the typing and one for the result in brackets, so "[x]" is on
  // row 4. The last key, "y", is for waitkey, which looks at a key without taking it.
  auto r = m.Run("pc-probe", {"readline;readline;waitkey"},
                 "Hällo{Backspace}{Backspace}o{Enter}x{Enter}y");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(m.Text(1, 1, 6), "Hälo  ");
  EXPECT_EQ(m.Text(1, 2, 6), "[Hälo]");
  EXPECT_EQ(m.Row(4).substr(0, 3), "[x]");
  std::string out;
  m.Pc({"state", m.dir().string()}, &out);
  // Seen but not read: taken back, so it cannot answer the next program.
  EXPECT_NE(out.find("keys: \n"), std::string::npos) << out;
  EXPECT_NE(r.errors.find("ended with 1 key steps not taken"), std::string::npos) << r.errors;
}

TEST(PcTool, WaitTextHoldsKeysUntilTheScreenShowsIt) {
  TestMachine m({.time_scale = 1});
  // Row 1 shows "ready", row 2 the typed "ok" and row 3 the line as the program received it.
  auto r = m.Run("pc-probe", {"delay 200;line ready;readline"}, "{WaitText ready}ok{Enter}");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(m.Row(3).substr(0, 4), "[ok]");
}

TEST(PcTool, DriveAndDirectoryChangesOfAChildHoldForItsParent) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  fs::path d = fs::temp_directory_path() / ("velk-child-" + std::to_string(::getpid()));
  TestMachine m({.drives = {"D=" + d.string()}});
  fs::create_directories(d / "Menu");
  m.InstallProgram("C:\\DOS\\PROBE.EXE", "pc-probe");
  // The probe turns '|' into ';' for its child, which therefore changes drive and directory and
  // exits with 3. The child's two result lines fill rows 1 and 2, so the parent's "exec 0 3" (no
  // error, exit code 3) is on row 3.
  auto r = m.Run("pc-probe", {"exec C:\\DOS\\PROBE.EXE drive d|cd \\menu|exit 3;pwd"});
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(m.Row(3).substr(0, 8), "exec 0 3");
  // The directory was entered as \menu, but is reported in the spelling it has on the disk.
  EXPECT_EQ(m.Row(4).substr(0, 13), "pwd D:\\Menu  ");
  std::string out;
  m.Pc({"state", m.dir().string()}, &out);
  // The change also outlasts the parent: it is read from the machine after both programs have
  // ended.
  EXPECT_NE(out.find("drive: D\n"), std::string::npos) << out;
  EXPECT_NE(out.find("cwd.D: D:\\Menu\n"), std::string::npos) << out;
  fs::remove_all(d);
}

TEST(PcTool, AChildWritesIntoTheOutputItsParentRedirected) {
  fs::path d = fs::temp_directory_path() / ("velk-redirect-" + std::to_string(::getpid()));
  TestMachine m({.drives = {"D=" + d.string() + ",free=10"}});
  m.InstallProgram("C:\\DOS\\PROBE.EXE", "pc-probe");
  // The parent puts the file on handle 1 and the child writes 16 characters to that handle without
  // opening anything itself.
  auto r = m.Run("pc-probe", {"redirect D:\\OUT.TXT;exec C:\\DOS\\PROBE.EXE out 0123456789ABCDEF"});
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(m.ReadFile("D:\\OUT.TXT"), "0123456789");  // the drive is full after ten bytes
  // The child's report goes through the text channel, which the redirection of handle 1 leaves on
  // the screen.
  EXPECT_EQ(m.Row(1).substr(0, 6), "out 10");
  fs::remove_all(d);
}

TEST(PcTool, ExecReportsDosErrors) {
  TestMachine m;
  m.WriteFile("C:\\JUNK.EXE", "MZ not really");
  // The codes tell the cases apart: 2 for a missing file, 3 for a missing directory, 11 for a file
  // that is no valid program even though it begins with "MZ".
  m.Run("pc-probe", {"exec C:\\NONE.EXE;exec C:\\NODIR\\X.EXE;exec C:\\JUNK.EXE"});
  EXPECT_EQ(m.Row(1).substr(0, 6), "exec 2");
  EXPECT_EQ(m.Row(2).substr(0, 6), "exec 3");
  EXPECT_EQ(m.Row(3).substr(0, 7), "exec 11");
}

TEST(PcTool, AProgramThatStartsItselfGetsDosError8AtTheNestingLimit) {
  TestMachine m;
  m.InstallProgram("C:\\PROBE.EXE", "pc-probe");
  // Each level starts the next with N+1. The one whose exec fails prints its line and exits with
  // 8, and every caller passes its child's code up, so 8 arrives here through the whole chain.
  auto r = m.Run("C:\\PROBE.EXE", {"nest 1"});
  EXPECT_EQ(r.exit_code, 8) << r.errors;
  // The trailing blank keeps a longer number that begins with the same digits from matching.
  const std::string deepest = "nest 8 at " + std::to_string(pc::dos::kMaxNesting) + " ";
  EXPECT_EQ(m.Row(1).substr(0, deepest.size()), deepest) << m.ScreenDump();
  // Only the deepest failed.
  EXPECT_EQ(m.Row(2).find_first_not_of(' '), std::string::npos) << m.ScreenDump();
}

// A host executable and a script with their execute bits, lying on a drive.
void PutHostPrograms(const TestMachine& m, const fs::path& marker) {
  // This is the probe itself, a working host program: if it were started, its redirect action
  // would create MARK.TXT.
  fs::copy_file(pc::testing::BinDir() / "pc-probe", m.HostPath("C:\\HOST.EXE"));
  m.WriteFile("C:\\SCRIPT.COM", "#!/bin/sh\ntouch " + marker.string() + "\n");
  // With the execute bits set, a refusal can't come from missing permission.
  for (const char* name : {"C:\\HOST.EXE", "C:\\SCRIPT.COM"})
    fs::permissions(m.HostPath(name), fs::perms(0755));
}

TEST(PcTool, OnlyProgramImagesRunInsideAMachine) {
  TestMachine m;
  const fs::path marker = m.dir() / "script-ran";
  PutHostPrograms(m, marker);
  m.Run("pc-probe", {"exec C:\\HOST.EXE redirect C:\\MARK.TXT;exec C:\\SCRIPT.COM"});
  // Error 11, and child exit code 0.
  EXPECT_EQ(m.Row(1).substr(0, 10), "exec 11 0 ");
  EXPECT_EQ(m.Row(2).substr(0, 10), "exec 11 0 ");
  // Named to pc run by its DOS path it does not run either; by its host path it does.
  auto by_dos_path = m.Run("C:\\HOST.EXE", {"redirect", "C:\\MARK.TXT"});
  EXPECT_EQ(by_dos_path.exit_code, 2);
  EXPECT_NE(by_dos_path.errors.find("DOS error 11"), std::string::npos) << by_dos_path.errors;
  EXPECT_FALSE(m.Exists("C:\\MARK.TXT"));
  EXPECT_FALSE(fs::exists(marker));
  // The same file runs here, so the refusals above were not due to a broken copy.
  EXPECT_EQ(m.Run(m.HostPath("C:\\HOST.EXE").string(), {"redirect C:\\MARK.TXT"}).exit_code, 0);
  EXPECT_TRUE(m.Exists("C:\\MARK.TXT"));
}

TEST(PcTool, AnImageNamesOnlyOneOfTheMachinesPrograms) {
  TestMachine m;
  // The host tool lies beside the programs, but is none of them.
  ASSERT_TRUE(fs::exists(pc::testing::BinDir() / "pc"));
  m.InstallProgram("C:\\PC.EXE", "pc");
  // Started without a tail, the probe prints nothing and exits with 0, so the parent's second
  // result is on row 2.
  m.InstallProgram("C:\\PROBE.EXE", "pc-probe");
  m.Run("pc-probe", {"exec C:\\PC.EXE;exec C:\\PROBE.EXE"});
  EXPECT_EQ(m.Row(1).substr(0, 8), "exec 11 ");
  EXPECT_EQ(m.Row(2).substr(0, 7), "exec 0 ") << "a listed program runs";
  auto by_dos_path = m.Run("C:\\PC.EXE");
  EXPECT_EQ(by_dos_path.exit_code, 2);
  EXPECT_NE(by_dos_path.errors.find("DOS error 11"), std::string::npos) << by_dos_path.errors;
}

TEST(PcTool, ATransientMachinesCommandProcessorIsAProgramImage) {
  fs::path d = fs::temp_directory_path() / ("velk-transient-" + std::to_string(::getpid()));
  fs::create_directories(d / "tmp");
  // The host path is rewritten as a DOS path, /tmp/x as C:\tmp\x. The test relies on drive C of
  // such a machine being the host's root, since it reads the file back by its host path.
  std::string dos_dir = "C:";
  for (char c : d.string()) dos_dir += c == '/' ? '\\' : c;
  // Started from a Linux shell: no machine, the program makes one of its own
  // (in TMPDIR), and nothing of it is left afterwards.
  std::string line = "env -u PC_MACHINE TMPDIR=" + (d / "tmp").string() + " " +
                     (pc::testing::BinDir() / "pc-probe").string() + " 'shell /C echo transient>" +
                     dos_dir + "\\OUT.TXT' </dev/null >/dev/null";
  // The single quotes keep '>' and the backslashes from the Linux shell, so the redirection is
  // done by the machine's command processor.
  EXPECT_EQ(std::system(line.c_str()), 0);
  std::ifstream in(d / "OUT.TXT");
  std::string out(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(out, "transient\r\n");
  EXPECT_TRUE(fs::is_empty(d / "tmp"));
  fs::remove_all(d);
}

TEST(PcTool, TheDosEnvironmentIsTheMachinesNotTheHosts) {
  TestMachine m({.environment = {{"Lower", "x"}}});
  // Names are found without regard to case, as "comspec" and "lower" show. HOME must come back
  // empty although the host may have it, and TEMP is empty because this run unsets it. The blank
  // after '=' in the expected rows proves the value is empty.
  m.Run("pc-probe", {"env PATH;env comspec;env HOME;env lower;env TEMP"}, "",
        {.env = {"EXTRA=1"}, .unset = {"TEMP"}});
  EXPECT_EQ(m.Row(1).substr(0, 19), "env PATH=C:\\;C:\\DOS");
  EXPECT_EQ(m.Row(2).substr(0, 29), "env comspec=C:\\COMMAND.COM   ");
  EXPECT_EQ(m.Row(3).substr(0, 10), "env HOME= ");
  EXPECT_EQ(m.Row(4).substr(0, 12), "env lower=x ");
  EXPECT_EQ(m.Row(5).substr(0, 10), "env TEMP= ");
}

TEST(PcTool, AnEnvironmentLargerThanDosAllowsStartsNothing) {
  // 40000 characters exceed the 32768-byte limit on their own. Coming from the machine's settings,
  // they are reported as DOS error 10; coming from the run's options, they get a message naming
  // the limit.
  TestMachine m({.environment = {{"BIG", std::string(40000, 'x')}}});
  auto from_ini = m.Run("pc-probe", {"line ran"});
  EXPECT_EQ(from_ini.exit_code, 2);
  EXPECT_NE(from_ini.errors.find("DOS error 10"), std::string::npos) << from_ini.errors;
  TestMachine small;
  auto from_pc =
      small.Run("pc-probe", {"line ran"}, "", {.env = {"BIG=" + std::string(40000, 'x')}});
  EXPECT_EQ(from_pc.exit_code, 2);
  EXPECT_NE(from_pc.errors.find("at most 32768 bytes"), std::string::npos) << from_pc.errors;
  // 30000 characters still leave room for the machine's own variables, so this run starts.
  EXPECT_EQ(small.Run("pc-probe", {"line ran"}, "", {.env = {"BIG=" + std::string(30000, 'x')}})
                .exit_code,
            0);
  EXPECT_EQ(small.Row(1).substr(0, 4), "ran ");
}

TEST(PcTool, RuntimeErrorsEndWithTheirNumber) {
  TestMachine m;
  auto r = m.Run("pc-probe", {"runtime 101"});
  EXPECT_EQ(r.exit_code, 101);
  EXPECT_EQ(m.Row(1).substr(0, 18), "Runtime error 101 ");
}

TEST(PcTool, ATimeoutEndsAHangingProgram) {
  TestMachine m;
  // No key is ever sent, so only the timeout can end waitkey; 124 is also what the timeout command
  // returns.
  auto r = m.Run("pc-probe", {"waitkey"}, "", {.timeout_seconds = 0.3});
  EXPECT_TRUE(r.timed_out);
  EXPECT_EQ(r.exit_code, 124);
}

TEST(PcTool, KeysAndMouseFromOutside) {
  TestMachine m;
  // No program is running, so the keys stay queued in the machine and the state lists them in the
  // notation they were typed in.
  ASSERT_EQ(m.Pc({"keys", m.dir().string(), "a{Alt-X}{F10}"}).exit_code, 0);
  ASSERT_EQ(m.Pc({"mouse", m.dir().string(), "30", "13", "3"}).exit_code, 0);
  std::string out;
  m.Pc({"state", m.dir().string()}, &out);
  EXPECT_NE(out.find("keys: a{Alt-X}{F10}\n"), std::string::npos) << out;
  EXPECT_NE(out.find("mouse: 30 13 3\n"), std::string::npos) << out;
}

TEST(PcTool, AnEditedMachineIniHoldsForTheNextProgram) {
  fs::path d = fs::temp_directory_path() / ("velk-edit-" + std::to_string(::getpid()));
  TestMachine m({.drives = {"D=" + d.string() + ",free=5000"}});
  std::ifstream in(m.dir() / "machine.ini");
  std::string ini(std::istreambuf_iterator<char>(in), {});
  for (auto [from, to] : {std::pair{"adapter = 08", "adapter = 07"},
                          {"cpu = 9", "cpu = 6"},
                          {"free=5000", "free=100"}})
    ini.replace(ini.find(from), std::string(from).size(), to);
  std::ofstream(m.dir() / "machine.ini") << ini;
  std::string out;
  // The edited file takes effect with this next pc command, so the checks on m.state() have to
  // come after it.
  m.Pc({"state", m.dir().string()}, &out);
  EXPECT_NE(out.find("adapter: 07\n"), std::string::npos) << out;
  EXPECT_EQ(m.state().bios.cpu_class, 6);
  // Drives count from A as 0, so index 3 is D.
  EXPECT_EQ(m.state().dos.free_bytes[3], 100);
  fs::remove_all(d);
}

TEST(PcTool, BadMachinesGiveClearErrors) {
  TestMachine m;
  fs::path broken = m.dir() / "broken";
  fs::create_directories(broken);
  std::string out;
  auto none = m.Pc({"state", broken.string()}, &out);
  EXPECT_EQ(none.exit_code, 2);
  EXPECT_NE(none.errors.find("machine.ini missing"), std::string::npos) << none.errors;

  std::ofstream(broken / "machine.ini") << "[drives]\nC = c, bogus\n";
  auto bad = m.Pc({"state", broken.string()}, &out);
  EXPECT_NE(bad.errors.find("line 2"), std::string::npos) << bad.errors;

  // The settings are valid again, which leaves the state file as the only cause of the next error.
  std::ofstream(broken / "machine.ini") << "[drives]\nC = c\n";
  std::ofstream(broken / "machine.state") << "not a machine state";
  auto damaged = m.Pc({"state", broken.string()}, &out);
  EXPECT_EQ(damaged.exit_code, 2);
  EXPECT_NE(damaged.errors.find("damaged"), std::string::npos) << damaged.errors;
  auto run = m.Pc({"run", broken.string(), "--", "pc-probe"}, &out);
  EXPECT_EQ(run.exit_code, 2);

  auto missing = m.Run("C:\\NOPE.EXE");
  EXPECT_EQ(missing.exit_code, 127);  // no such program, as a shell says
  EXPECT_NE(missing.errors.find("DOS error 2"), std::string::npos) << missing.errors;
  EXPECT_EQ(m.Pc({"new"}).exit_code, 2);
  // An unknown key name is an error of the command line, with the same exit code as `new` without
  // a directory.
  EXPECT_EQ(m.Pc({"run", m.dir().string(), "--keys", "{Bogus}", "--", "pc-probe"}).exit_code, 2);
}

TEST(PcTool, DamagedValuesInTheStateAreMendedNotFollowed) {
  TestMachine m;
  pc::MachineState& s = m.state();
  // These writes go straight into the state the next program will use. Rows and cursor lie far
  // outside the screen, the drive does not exist, the directory of C has no terminating zero, and
  // the key queue claims 1000 entries past its head.
  s.bios.rows = 255;
  s.bios.cursor_y = 250;
  s.dos.current_drive = 99;
  std::memset(s.dos.cwd[2], 'x', sizeof s.dos.cwd[2]);
  s.keyboard.tail = s.keyboard.head + 1000;
  auto r = m.Run("pc-probe", {"line still here;pwd"});
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(s.bios.rows, 25);
  EXPECT_EQ(m.Row(1).substr(0, 10), "still here");
  // The bad drive and directory have fallen back to the root of C.
  EXPECT_EQ(m.Row(2).substr(0, 7), "pwd C:\\");
}

// The probe running in `m` until it has shown "started", then SIGTERM to pc.
RunResult SignalledOnceStarted(TestMachine& m, const std::string& script) {
  // The timeout is twice the probe's longest action of 60 seconds, so it can't be what ends the
  // run.
  pc::testing::LiveRun run(m, "pc-probe", {script}, {.timeout_seconds = 120});
  // Waiting for the text makes sure the signal meets a running program and not one still being
  // started.
  EXPECT_TRUE(run.WaitUntil([&] { return m.Row(1).substr(0, 7) == "started"; })) << m.ScreenDump();
  run.Signal(SIGTERM);
  return run.End();
}

TEST(PcTool, ASignalToPcIsPassedOnToItsProgram) {
  TestMachine m;
  // pc outlived the signal (no exit code otherwise) and reports its
  // program's end by it.
  EXPECT_EQ(SignalledOnceStarted(m, "line started;waitkey").exit_code, 128 + SIGTERM);
}

TEST(PcTool, ASignalEndsAProgramThatNeverWaitsAsWell) {
  // A spin that ran to its end would exit with 0, not 143.
  TestMachine m;
  // Spins for a minute without ever waiting for a key or for time.
  EXPECT_EQ(SignalledOnceStarted(m, "line started;spin 60000").exit_code, 128 + SIGTERM)
      << "ended by the signal, not at the spin's end";
}

TEST(PcTool, KeysTypedForAProgramASignalEndedAreGoneWithIt) {
  TestMachine m;
  {
    // The delay action never reads a key, so both keys are still queued when the signal comes.
    pc::testing::LiveRun run(m, "pc-probe", {"line started;delay 60000"}, {.timeout_seconds = 120});
    ASSERT_TRUE(run.WaitUntil([&] { return m.Row(1).substr(0, 7) == "started"; }));
    // Typed at a program that hangs, before Ctrl-^ ends it.
    run.Press("y");
    run.Press("{Enter}");
    run.Signal(SIGTERM);
    EXPECT_EQ(run.End().exit_code, 128 + SIGTERM);
  }
  // As after a reset: nothing answers the next program's first question.
  EXPECT_EQ(pc::bios::KeysWaiting(m.state()), 0);
}

TEST(PcTool, AProgramThatDiesLeavesTheMachineUsable) {
  TestMachine m;
  auto r = m.Run("pc-probe", {"waitkey"}, "", {.timeout_seconds = 0.3});
  ASSERT_TRUE(r.timed_out);
  // The program before was ended from outside in the middle of its wait; the next one must still
  // start and write to the screen.
  EXPECT_EQ(m.Run("pc-probe", {"line again"}).exit_code, 0);
  EXPECT_EQ(m.Row(1).substr(0, 5), "again");
}

}  // namespace

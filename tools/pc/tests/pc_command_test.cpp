// pc new, pc COMMAND --help and bare program names, end to end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pc/bios/keyboard.h"
#include "pc/testing/test_machine.h"

namespace {
namespace fs = std::filesystem;
using pc::testing::TestMachine;

TEST(PcNew, GivesANewMachineAnAutoexecUnlessToldNot) {
  // Serves as a scratch directory and as a way to run pc; the machines under test are made inside
  // it.
  TestMachine scratch;
  fs::path with = scratch.dir() / "with", without = scratch.dir() / "without";
  ASSERT_EQ(scratch.Pc({"new", with.string()}).exit_code, 0);
  ASSERT_EQ(scratch.Pc({"new", without.string(), "--no-autoexec"}).exit_code, 0);
  std::ifstream in(with / "c" / "AUTOEXEC.BAT", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The whole text is compared, so the order of the lines and each CR LF count.
  EXPECT_EQ(text, "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\;C:\\DOS\r\nSET TEMP=C:\\TEMP\r\n");
  EXPECT_FALSE(fs::exists(without / "c" / "AUTOEXEC.BAT"));
}

TEST(PcNew, RefusesAnExistingMachineUnlessForced) {
  TestMachine scratch;
  std::string dir = (scratch.dir() / "pc").string();
  // The directory behind D: lies beside the machine's and not in it, so the file put there shows
  // whether pc new touches a drive's contents.
  std::string disk = (scratch.dir() / "disk").string();
  ASSERT_EQ(scratch.Pc({"new", dir, "--drive", "D=" + disk}).exit_code, 0);
  std::ofstream(fs::path(disk) / "KEEP.TXT") << "mine";
  std::ifstream ini_in(fs::path(dir) / "machine.ini");
  std::string ini((std::istreambuf_iterator<char>(ini_in)), {});

  // Without --force the command has to fail before it writes: machine.ini is read before and after
  // and must be the same byte for byte.
  auto again = scratch.Pc({"new", dir});
  EXPECT_EQ(again.exit_code, 2);
  EXPECT_NE(again.errors.find("is a machine already (--force makes it anew)"), std::string::npos)
      << again.errors;
  std::ifstream after_in(fs::path(dir) / "machine.ini");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after_in)), {}), ini);

  // With --force machine.ini is written anew and the old drive D is gone from it, but the
  // directory that drive stood for keeps its files.
  ASSERT_EQ(scratch.Pc({"new", dir, "--force"}).exit_code, 0);
  std::ifstream forced_in(fs::path(dir) / "machine.ini");
  std::string forced((std::istreambuf_iterator<char>(forced_in)), {});
  EXPECT_EQ(forced.find("D ="), std::string::npos) << forced;
  EXPECT_TRUE(fs::exists(fs::path(disk) / "KEEP.TXT"));
}

TEST(PcHelp, EveryCommandTellsItsUsageAndDoesNothingElse) {
  TestMachine scratch;
  // A command that took --help for the name of a directory or file would create it here, where the
  // check after the loop looks for it.
  fs::current_path(scratch.dir());
  for (const char* command :
       {"new", "run", "keys", "mouse", "screen", "state", "boot", "shot", "record"}) {
    std::string out;
    auto r = scratch.Pc({command, "--help"}, &out);
    EXPECT_EQ(r.exit_code, 0) << command << r.errors;
    // rfind from position 0 can match only at the very start, so nothing may be printed before the
    // usage.
    EXPECT_EQ(out.rfind(std::string("usage: pc ") + command + " ", 0), 0u) << out;
  }
  EXPECT_FALSE(fs::exists(scratch.dir() / "--help"));
  std::string out;
  ASSERT_EQ(scratch.Pc({"--help"}, &out).exit_code, 0);
  for (const char* part : {"pc record DIR FILE.cast", "{WaitText TEXT}", "124", "127", "Ctrl-^"})
    EXPECT_NE(out.find(part), std::string::npos) << part;
  // An unknown option gives exit code 2 and the usage of this one command, on standard error.
  auto wrong = scratch.Pc({"run", scratch.dir().string(), "--bogus", "1", "--", "x"});
  EXPECT_EQ(wrong.exit_code, 2);
  EXPECT_NE(wrong.errors.find("usage: pc run DIR"), std::string::npos) << wrong.errors;
}

TEST(PcVersion, NamesTheProjectSoAnotherPcOnThePathIsToldApart) {
  TestMachine scratch;
  std::string out;
  ASSERT_EQ(scratch.Pc({"--version"}, &out).exit_code, 0);
  // Tests the start of the output alone; more lines may follow the first.
  EXPECT_EQ(out.rfind("pc (velk-tools) 1.0\n", 0), 0u) << out;
}

TEST(PcRun, FindsABareNameAsTheCommandProcessorDoesThenAmongTheBuiltPrograms) {
  TestMachine m;
  // The current directory before PATH, .COM before .EXE, any case.
  m.InstallProgram("C:\\DOS\\PROBE.EXE", "pc-probe");
  // Both files are the same program. The path it prints of itself tells which of them was started.
  m.InstallProgram("C:\\WORK\\PROBE.COM", "pc-probe");
  m.WriteFile("C:\\DOS\\HELLO.BAT", "@ECHO hello from a batch file\r\n");
  pc::testing::RunOptions in_work;
  in_work.cwd = "C:\\WORK";
  EXPECT_EQ(m.Run("probe", {"cls;params"}, "", in_work).exit_code, 0);
  // Row 1 shows the program's path. The first 17 characters reach just into the extension, and the
  // C of .COM is enough to tell it from .EXE.
  EXPECT_EQ(m.Row(1).substr(0, 17), "0:C:\\WORK\\PROBE.C");
  EXPECT_EQ(m.Run("Probe", {"cls;params"}, "", {.cwd = "C:\\"}).exit_code, 0);
  EXPECT_EQ(m.Row(1).substr(0, 17), "0:C:\\DOS\\PROBE.EX");
  EXPECT_EQ(m.Run("hello").exit_code, 0);
  EXPECT_NE(m.ScreenDump().find("hello from a batch file"), std::string::npos) << m.ScreenDump();
  // The machine's own COMMAND.COM, and HELPVIEW among the built programs.
  EXPECT_EQ(m.Run("COMMAND.COM", {"/C", "ver"}).exit_code, 0);
  EXPECT_NE(m.ScreenDump().find("MS-DOS Version"), std::string::npos);
  // The keys wait for the German message that the file was not found, then leave with Enter. If
  // the message never came, the run would end in a timeout.
  auto helpview = m.Run("HELPVIEW", {"NOSUCH"}, "{WaitText Datei nicht gefunden}{Enter}");
  EXPECT_FALSE(helpview.timed_out);
  EXPECT_EQ(helpview.errors, "");

  auto missing = m.Run("nosuch");
  // 127 is also what a shell gives for a command it cannot find.
  EXPECT_EQ(missing.exit_code, 127);
  EXPECT_NE(missing.errors.find("no program nosuch in the machine's current directory or PATH"),
            std::string::npos)
      << missing.errors;
}

TEST(PcRun, TriesTheProgramExtensionsForADosPathWithoutOne) {
  TestMachine m;
  m.InstallProgram("C:\\WORK\\PROBE.COM", "pc-probe");
  m.InstallProgram("C:\\WORK\\PROBE.EXE", "pc-probe");
  m.InstallProgram("C:\\DOS\\PROBE.EXE", "pc-probe");
  m.WriteFile("C:\\DOS\\HELLO.BAT", "@ECHO hello from a batch file\r\n");
  // PROBE.COM and PROBE.EXE lie side by side here, so the result shows that .COM is tried first.
  EXPECT_EQ(m.Run("C:\\WORK\\probe", {"cls;params"}).exit_code, 0);
  EXPECT_EQ(m.Row(1).substr(0, 18), "0:C:\\WORK\\PROBE.CO");
  EXPECT_EQ(m.Run("c:\\dos\\PROBE", {"cls;params"}).exit_code, 0);
  EXPECT_EQ(m.Row(1).substr(0, 17), "0:C:\\DOS\\PROBE.EX");
  // A path without a leading backslash counts from the current directory, here C:\.
  EXPECT_EQ(m.Run("DOS\\PROBE", {"cls;params"}, "", {.cwd = "C:\\"}).exit_code, 0);
  EXPECT_EQ(m.Row(1).substr(0, 17), "0:C:\\DOS\\PROBE.EX");
  EXPECT_EQ(m.Run("C:\\DOS\\HELLO").exit_code, 0);
  EXPECT_NE(m.ScreenDump().find("hello from a batch file"), std::string::npos) << m.ScreenDump();

  auto missing = m.Run("C:\\DOS\\NOSUCH");
  // A name with a path is not searched for along PATH, so the message gives the DOS error instead,
  // 2 for a file not found.
  EXPECT_EQ(missing.exit_code, 127);
  EXPECT_NE(missing.errors.find("no program C:\\DOS\\NOSUCH in the machine (DOS error 2)"),
            std::string::npos)
      << missing.errors;
}

TEST(PcRun, TakesBackTheKeysNoProgramTookWhenItEnds) {
  TestMachine m;
  // ver reads no keys, so both steps, y and Enter, are still waiting at the end. They are counted
  // in the message and taken out of the buffer.
  auto r = m.Run("COMMAND.COM", {"/C", "ver"}, "y{Enter}");
  EXPECT_NE(r.errors.find("ended with 2 key steps not taken"), std::string::npos) << r.errors;
  EXPECT_EQ(pc::bios::KeysWaiting(m.state()), 0);

  // Keys typed ahead with pc keys are not the run's: they stay.
  ASSERT_EQ(m.Pc({"keys", m.dir().string(), "n"}).exit_code, 0);
  // The buffer holds n from pc keys and then y from this run; only y may be taken back.
  m.Run("COMMAND.COM", {"/C", "ver"}, "y");
  // Room for more than the one key expected, so that a key too many would show in the count.
  pc::KeyEntry left[4];
  ASSERT_EQ(pc::bios::CopyKeys(m.state(), left, 4), 1);
  // The low byte of a key's code is its character.
  EXPECT_EQ(left[0].code & 0xFF, 'n');
}

TEST(PcKeys, GivesUpWhenNoProgramTakesKeysFromAFullBuffer) {
  TestMachine m;
  auto r = m.Pc({"keys", m.dir().string(), std::string(40, 'a'), "--timeout", "0.2"});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.errors.find("pc: the keyboard buffer stayed full for 0.2 s (no program took keys); "
                          "9 key steps not typed"),
            std::string::npos)
      << r.errors;
  // 31 keys fit into the buffer, so 9 of the 40 are left over, the number in the message above.
  EXPECT_EQ(pc::bios::KeysWaiting(m.state()), 31);
  auto waits = m.Pc({"keys", m.dir().string(), "{WaitText NOWHERE}", "--timeout", "0"});
  EXPECT_NE(waits.errors.find("the screen did not show \"NOWHERE\" within 0 s"), std::string::npos)
      << waits.errors;
  // The C library reads -1 and nan as numbers, so they have to be refused by their value and not
  // just by their form.
  for (const char* wrong : {"-1", "nan", "soon"}) {
    auto refused = m.Pc({"keys", m.dir().string(), "a", "--timeout", wrong});
    EXPECT_NE(refused.errors.find("--timeout takes seconds"), std::string::npos) << wrong;
  }
}

}  // namespace

// printer = | COMMAND: TEXT's "Datei Drucken" reaches a host command, the
// job on its standard input as UTF-8, and stays in the spool file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "pc/testing/live_run.h"
#include "pc/testing/test_machine.h"

namespace {
namespace fs = std::filesystem;
using pc::testing::LiveRun;
using pc::testing::TestMachine;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// machine.ini with its printer line replaced.
void SetPrinter(TestMachine& m, const std::string& printer) {
  fs::path ini = m.dir() / "machine.ini";
  std::string text =
      std::regex_replace(Slurp(ini), std::regex("printer = [^\n]*"), "printer = " + printer);
  std::ofstream(ini, std::ios::binary) << text;
}

// A printer command that keeps each job it gets in a file of its own.
fs::path KeepingScript(TestMachine& m) {
  fs::path script = m.dir() / "keep.sh", jobs = m.dir() / "jobs";
  fs::create_directories(jobs);
  std::ofstream(script) << "#!/bin/sh\ncat > " << jobs.string() << "/job.$$\n";
  ::chmod(script.c_str(), 0755);
  return jobs;
}

std::vector<std::string> Jobs(const fs::path& jobs) {
  std::vector<std::string> out;
  for (const auto& f : fs::directory_iterator(jobs)) out.push_back(Slurp(f.path()));
  return out;
}

// TEXT with P.TXT past its about box, "Datei Drucken" chosen.
constexpr const char* kPrintP =
    "{WaitText Lese Version 1.0}{Esc}{WaitText Seite 1}{Alt-D}{WaitText Datei Drucken}r";

TEST(Printer, TextsPrintReachesTheCommandAsUtf8WithItsFormFeeds) {
  TestMachine m;
  fs::path jobs = KeepingScript(m);
  SetPrinter(m, "| " + (m.dir() / "keep.sh").string() + " --ignored-args");
  const std::string cp437 =
      "Seite 1: Gr\x81\xE1"
      "e\r\n\x0cSeite 2 \xC4\xC4\r\n";
  m.WriteFile("C:\\P.TXT", cp437);
  auto r = m.Run("text", {"P.TXT"}, std::string(kPrintP) + "{WaitText C:\\P.TXT}{Alt-X}");
  EXPECT_EQ(r.exit_code, 0) << r.errors << m.ScreenDump();
  EXPECT_EQ(Jobs(jobs), std::vector<std::string>{"Seite 1: Grüße\r\n\fSeite 2 ──\r\n"});
  EXPECT_EQ(Slurp(m.dir() / "printer.prn"), cp437);
}

TEST(Printer, OutputAfterSomeSecondsOfSilenceIsANewJob) {
  TestMachine m;
  fs::path jobs = KeepingScript(m);
  SetPrinter(m, "| " + (m.dir() / "keep.sh").string());
  // Handle 1 on PRN, never closed by the program: the end of the program
  // ends the last job.
  ASSERT_EQ(m.Run("pc-probe", {"redirect PRN;out eins;delay 3200;out zwei"}).exit_code, 0);
  std::vector<std::string> got = Jobs(jobs);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"eins", "zwei"}));
}

TEST(Printer, AFailingCommandIsThePrintersCriticalErrorAndTheJobStaysSpooled) {
  TestMachine m;
  SetPrinter(m, "| exit 3");
  m.WriteFile("C:\\P.TXT", "Seite 1\r\n");
  // TEXT's print runs the command processor, which asks as DOS does.
  auto r =
      m.Run("text", {"P.TXT"},
            std::string(kPrintP) +
                "{WaitText Write fault error writing device PRN}{WaitText Abort, Retry, Fail?}r"
                "{WaitText Fail?R}f{WaitText Seite 1}{Alt-X}");
  EXPECT_EQ(r.exit_code, 0) << r.errors << m.ScreenDump();
  EXPECT_EQ(Slurp(m.dir() / "printer.prn"), "Seite 1\r\n");
}

TEST(Printer, APrinterFileThatCannotBeOpenedIsAWriteFaultTheUserMayRetry) {
  TestMachine m;
  fs::path spool = m.dir() / "spool";  // not there yet
  SetPrinter(m, (spool / "p.prn").string());
  LiveRun run(m, "C:\\COMMAND.COM", {"/C", "echo x >prn"});
  ASSERT_TRUE(run.WaitForText("Write fault error writing device PRN")) << m.ScreenDump();
  ASSERT_TRUE(run.WaitForText("Abort, Retry, Fail?")) << m.ScreenDump();
  fs::create_directories(spool);
  auto r = run.End("r");
  EXPECT_EQ(r.exit_code, 0) << r.errors << m.ScreenDump();
  EXPECT_EQ(Slurp(spool / "p.prn"), "x \r\n");
}

TEST(Printer, APrinterFileThatTakesNothingIsAWriteFaultTheUserMayFail) {
  TestMachine m;
  SetPrinter(m, "/dev/full");
  auto r = m.Run("C:\\COMMAND.COM", {"/C", "echo x >prn"},
                 "{WaitText Write fault error writing device PRN}{WaitText Abort, Retry, Fail?}r"
                 "{WaitText Fail?R}f");
  EXPECT_EQ(r.exit_code, 0) << r.errors << m.ScreenDump();
  EXPECT_NE(m.ScreenDump().find("Abort, Retry, Fail?F"), std::string::npos) << m.ScreenDump();
}

TEST(Printer, AMachineWhoseIniAProgramCouldRewriteRunsNoCommand) {
  TestMachine scratch;
  fs::path dir = scratch.dir() / "m";
  // Drive D: is the machine's own directory: machine.ini is on a drive.
  ASSERT_EQ(scratch.Pc({"new", dir.string(), "--drive", "D=" + dir.string()}).exit_code, 0);
  fs::path jobs = dir / "jobs";
  fs::create_directories(jobs);
  fs::path ini = dir / "machine.ini";
  std::string text = std::regex_replace(Slurp(ini), std::regex("printer = [^\n]*"),
                                        "printer = | cat > " + (jobs / "job").string());
  std::ofstream(ini, std::ios::binary) << text;
  auto r = scratch.Pc({"run", dir.string(), "--timeout", "20", "--keys", "f", "--",
                       "C:\\COMMAND.COM", "/C", "echo x >prn"});
  EXPECT_NE(r.errors.find("machine.ini lies on drive D:"), std::string::npos) << r.errors;
  EXPECT_FALSE(fs::exists(jobs / "job"));
  EXPECT_EQ(Slurp(dir / "printer.prn"), "x \r\n");  // DOS keeps the blank before >
}

}  // namespace

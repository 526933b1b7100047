// DOS commands through the command processor named by COMSPEC.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screenlib/tests/probe_machine.h"

namespace screenlib::testing {
namespace {

using pc::testing::TestMachine;

// A machine whose COMSPEC is the test's command processor, with C:\MENU\SUB
// and a drive D:.
class DosCommandTest : public ::testing::Test {
 protected:
  // The machine's options take drive D: from d_. SHELL.COM is installed after the machine is
  // built, which is early enough because COMSPEC is first needed when a test calls Run.
  DosCommandTest() : m_(Options(d_)) {
    m_.InstallProgram("C:\\SHELL.COM", "screenlib-fakeshell");
    std::filesystem::create_directories(m_.dir() / "c" / "MENU" / "SUB");
  }
  static pc::NewMachineOptions Options(const HostDir& d) {
    pc::NewMachineOptions o;
    o.drives = {d.Drive('D')};
    o.environment = {{"COMSPEC", "C:\\SHELL.COM"}};
    return Fast(o);
  }
  pc::testing::RunResult Run(const std::string& script, const std::string& cwd = "C:\\") {
    pc::testing::RunOptions o = Timeout();
    o.cwd = cwd;
    return m_.Run("screenlib-shell", {script}, "", o);
  }
  // Must stay declared before m_: members are built in this order, and the constructor reads d_ to
  // build m_.
  HostDir d_;
  TestMachine m_;
};

// The change is made in the child process, and pwd then reports from the caller, so a change that
// ended with the child would show the old directory.
TEST_F(DosCommandTest, DirectoryAndDriveChangesHoldForTheCaller) {
  struct Case {
    const char* script;
    const char* cwd;
    const char* now;
  } cases[] = {
      {"dos cd\\;pwd", "C:\\MENU\\SUB", "pwd C:\\"},
      {"dos cd MENU;pwd", "C:\\", "pwd C:\\MENU"},
      {"dos cd..;pwd", "C:\\MENU\\SUB", "pwd C:\\MENU"},
      {"dos D:;pwd", "C:\\", "pwd D:\\"},
  };
  for (const Case& c : cases) {
    auto r = Run(c.script, c.cwd);
    EXPECT_EQ(r.exit_code, 0) << c.script << r.errors;
    EXPECT_EQ(Reported(m_), c.now) << c.script;
  }
}

TEST_F(DosCommandTest, ProcessorGetsSlashCAndTheCommand) {
  EXPECT_EQ(Run("goto 1 1;dos cd\\").exit_code, 0);
  // The goto puts the cursor at the top, so the line the fake shell writes about its tail lands in
  // row 1.
  EXPECT_EQ(RowText(m_, 1), "tail [/C cd\\]");
}

TEST_F(DosCommandTest, CommandThatFailsInsideTheProcessorIsNotReported) {
  // The fake shell ends with exit code 1 on "fail"; the caller must still reach "say" and end with
  // 0 itself.
  auto r = Run("goto 1 1;dos fail;say weiter");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(Reported(m_), "weiter");
  // Row 9 is the top row of a message box, and column 23 lies within even its narrow form.
  EXPECT_EQ(m_.Char(23, 9), ' ') << "no box";
}

// Uses a machine of its own, since the fixture sets COMSPEC.
TEST(DosCommand, WithoutComspecShowsError2AndGoesOn) {
  TestMachine m(Fast());
  pc::testing::RunOptions o = Timeout();
  o.unset = {"COMSPEC"};
  auto r = m.Run("screenlib-shell", {"dos cd\\;say weiter"},
                 "{WaitText Fehler Nr. #   2}"
                 "{WaitText Wichtige Dateien fehlen ! Programm wird beendet.}{Enter}",
                 o);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(Reported(m), "weiter");
}

}  // namespace
}  // namespace screenlib::testing

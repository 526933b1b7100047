// DosCommand with the machine's own command processor, C:\COMMAND.COM.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screenlib/tests/probe_machine.h"

namespace screenlib::testing {
namespace {

using pc::testing::TestMachine;

// One machine serves all the cases, so the D: drive and the directories on C: are set up once.
TEST(DosCommandWithCommandCom, DriveAndDirectoryChangesHoldForTheCaller) {
  HostDir d;
  pc::NewMachineOptions o;
  o.drives = {d.Drive('D')};
  TestMachine m(Fast(o));
  // The "c" directory under m.dir() is the host side of C:. MENU and SUB must exist before the
  // runs, since the cases start in them or change to them.
  std::filesystem::create_directories(m.dir() / "c" / "MENU" / "SUB");
  struct Case {
    const char* script;
    const char* cwd;
    const char* now;
  } cases[] = {
      {"dos cd\\;pwd", "C:\\MENU\\SUB", "pwd C:\\"},
      {"dos cd MENU;pwd", "C:\\", "pwd C:\\MENU"},
      {"dos cd..;pwd", "C:\\MENU\\SUB", "pwd C:\\MENU"},
      {"dos D:;pwd", "C:\\MENU", "pwd D:\\"},
      // A failing command is the processor's business: no box, same place.
      {"dos cd FEHLT;pwd", "C:\\MENU", "pwd C:\\MENU"},
  };
  for (const Case& c : cases) {
    pc::testing::RunOptions run = Timeout();
    // Each run names its own start directory, so no case depends on where the one before it ended.
    run.cwd = c.cwd;
    auto r = m.Run("screenlib-shell", {c.script}, "", run);
    EXPECT_EQ(r.exit_code, 0) << c.script << r.errors;
    // The run gets no keys, so a box waiting for Enter would show up here as a timeout.
    EXPECT_FALSE(r.timed_out) << c.script;
    EXPECT_EQ(Reported(m), c.now) << c.script << "\n" << m.ScreenDump();
  }
}

}  // namespace
}  // namespace screenlib::testing

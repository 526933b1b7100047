// The menu stand-in: its keys start the tools beside it, and it leaves the
// screen as the DOS prompt expects.
#include <gtest/gtest.h>

#include "pc/testing/test_machine.h"

namespace {
using pc::testing::TestMachine;

class Menu : public ::testing::Test {
 protected:
  Menu() {
    m.InstallProgram("C:\\MENU\\MENU.EXE", "menu");
    m.InstallProgram("C:\\MENU\\TEXT.EXE", "text");
    m.WriteFile("C:\\MENU\\HANDBUCH.TXT", "Handbuch: erste Zeile\r\nzweite Zeile\r\n");
  }
  TestMachine m;
};

TEST_F(Menu, ItsOwnKeyOpensTheManualInText) {
  // Each {WaitText} holds the keys after it until the screen shows the text;
  // TEXT greets with its about box first.
  auto r = m.Run("C:\\MENU\\MENU.EXE", {},
                 "{WaitText 5  Handbuch lesen}5{WaitText HANDBUCH.TXT}{WaitText erste Zeile}"
                 "{WaitText Info}{Esc}{Alt-X}{WaitText Bitte w}{Esc}");
  EXPECT_EQ(r.exit_code, 0) << r.errors << m.ScreenDump();
  EXPECT_EQ(r.errors, "");
}

TEST_F(Menu, LeavesTheCursorShownAndThePointerHidden) {
  // As a tool that hid the cursor and showed the pointer leaves them.
  m.state().bios.cursor_start |= 0x20;
  m.state().mouse.show_count = 0;
  ASSERT_EQ(m.Run("C:\\MENU\\MENU.EXE", {}, "{Esc}").exit_code, 0);
  std::string out;
  m.Pc({"state", m.dir().string()}, &out);
  EXPECT_NE(out.find("cursor.shape: 6 7 shown"), std::string::npos) << out;
  EXPECT_NE(out.find("mouse.pointer: hidden"), std::string::npos) << out;
}

}  // namespace

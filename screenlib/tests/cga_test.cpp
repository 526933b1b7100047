// The library's programs on a CGA adapter (display code 02): the library
// draws in its monochrome scheme there, but the text page is at B800h, and
// every program gives the screen back as it found it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pc/bios/video.h"
#include "screenlib/tests/probe_machine.h"

namespace screenlib::testing {
namespace {

using pc::testing::TestMachine;

constexpr uint8_t kCga = 0x02;
constexpr std::size_t kScreenBytes = 4000;

// What the caller had on the screen: letters only (no digit, no colon, so a
// saver's first drawing can be waited for), every cell in a colour.
std::string PaintCallerScreen(TestMachine& m) {
  std::string cells(kScreenBytes, '\0');
  for (std::size_t i = 0; i < kScreenBytes; i += 2) {
    cells[i] = static_cast<char>('A' + (i / 2) % 26);
    cells[i + 1] = static_cast<char>(1 + (i / 2) % 127);
  }
  auto page = Segment(m, pc::bios::kColourSegment);
  std::memcpy(const_cast<uint8_t*>(page.data()), cells.data(), cells.size());
  return cells;
}

std::string VisibleBytes(TestMachine& m) {
  auto page = Segment(m, pc::VisibleSegmentOf(m.state()));
  return std::string(reinterpret_cast<const char*>(page.data()), kScreenBytes);
}

pc::NewMachineOptions Cga() {
  pc::NewMachineOptions o;
  o.adapter = kCga;
  return Fast(o);
}

TEST(OnACga, HelpViewAndTheSaversGiveTheScreenBack) {
  const struct {
    const char* program;
    std::vector<std::string> args;
    const char* keys;  // what the program shows first, then the key that ends it
  } cases[] = {
      {"helpview", {"C:\\HILFE"}, "{WaitText Zeile 1}{Esc}"},
      {"saysaver", {SAVER_LAUNCH_CODE, "25"}, "{WaitText 1}x"},
      {"clocksaver", {SAVER_LAUNCH_CODE, "25"}, "{WaitText :}x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    TestMachine m(Cga());
    m.WriteFile("C:\\HILFE.HLF", "Zeile 1\r\nZeile 2\r\nENDOFHLF\r\n");
    const std::string before = PaintCallerScreen(m);
    auto r = m.Run(c.program, c.args, c.keys, Timeout());
    EXPECT_FALSE(r.timed_out) << r.errors << m.ScreenDump();
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_TRUE(VisibleBytes(m) == before) << m.ScreenDump();
  }
}

// INSTALL gives back the screen it took its snapshot of: its own start-up log.
TEST(OnACga, InstallGivesBackItsStartupLog) {
  HostDir d;
  pc::NewMachineOptions o = Cga();
  o.drives = {d.Drive('D', "free=716800")};
  TestMachine m(o);
  auto r = m.Run("install", {},
                 "{WaitText Bitte wählen Sie das Laufwerk : }d{Enter}"
                 "{WaitText  Start der Installation (F9) }{Esc}"
                 "{WaitText Das Programm wurde nich erfolgreich installiert.}{Enter}",
                 Timeout());
  EXPECT_FALSE(r.timed_out) << r.errors << m.ScreenDump();
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(m.Text(1, 2, 14), " Install V1.5 ") << m.ScreenDump();
  const std::string screen = m.ScreenDump();
  EXPECT_EQ(screen.find("I N S T A L L"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("nich erfolgreich"), std::string::npos) << screen;
}

}  // namespace
}  // namespace screenlib::testing

// Debian's stock xterm under Xvfb, keys typed through the X server with
// xdotool: what a user of the most common X terminal gets. Skipped when no
// X server can be started here.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pc/terminal/tests/poll.h"
#include "pc/testing/test_machine.h"

namespace pc::terminal {
namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

bool Have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t Spawn(const std::vector<std::string>& args) {
  pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::setpgid(0, 0);
    std::freopen("/dev/null", "w", stderr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

void End(pid_t pid) {
  if (pid <= 0) return;
  ::kill(-pid, SIGTERM);
  ::kill(pid, SIGTERM);
  int status;
  ::waitpid(pid, &status, 0);
}

// An X server of our own, with xterm windows on it.
class XSession {
 public:
  XSession() {
    if (!Have("Xvfb") || !Have("xterm") || !Have("xdotool") || !Have("xwd")) return;
    // Xvfb takes the first free display itself and names it when it is
    // ready: no other test's server can be mistaken for ours. Without
    // -noreset it starts afresh whenever its last client leaves (each
    // xdotool), and refuses connections meanwhile.
    int ready[2];
    if (::pipe(ready) != 0) return;
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-noreset", "-nolisten", "tcp",
                     "-screen", "0", "800x600x24"});
    ::close(ready[1]);
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, 60000) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (number.empty() || c != '\n') {
      End(server_);
      server_ = 0;
      return;
    }
    display_ = ":" + number;
    ::setenv("DISPLAY", display_.c_str(), 1);
  }
  ~XSession() {
    for (pid_t p : terminals_) End(p);
    End(server_);
  }
  bool up() const { return server_ > 0; }

  // xterm as it comes, 80 x 25, running `command`; returns its window.
  std::string Xterm(const std::string& command) {
    pid_t pid = Spawn({"xterm", "-geometry", "80x25", "-e", "sh", "-c", command});
    terminals_.push_back(pid);
    std::string window;
    Poll([&] {
      window = Output("xdotool search --pid " + std::to_string(pid));
      return !window.empty();
    });
    window = window.substr(0, window.find('\n'));
    Output("xdotool windowfocus --sync " + window);
    return window;
  }

  // Keys as the X server types them, to the focused window.
  void Keys(const std::string& keys) { Output("xdotool key --delay 30 " + keys); }

  // The colour of the middle of a cell of an 80 x 25 xterm window, from a
  // screenshot (xwd's format: a header of big-endian words, the colour
  // map, then the pixels).
  uint32_t CellColour(const std::string& window, int column, int row) {
    std::string xwd = Output("xwd -silent -id " + window);
    auto word = [&](int i) {
      uint32_t w = 0;
      for (int k = 0; k < 4; ++k)
        w = w << 8 | static_cast<uint8_t>(xwd[static_cast<std::size_t>(i * 4 + k)]);
      return w;
    };
    if (xwd.size() < 100) return 0;
    uint32_t header = word(0), bits = word(11), line = word(12), colours = word(19);
    uint32_t width = word(20), height = word(21), border = word(24), lsb_first = word(7) == 0;
    // xterm's inner border is 2 pixels.
    uint32_t cell_w = (width - 4) / 80, cell_h = (height - 4) / 25;
    uint32_t x = border + 2 + static_cast<uint32_t>(column) * cell_w + cell_w / 2;
    uint32_t y = border + 2 + static_cast<uint32_t>(row) * cell_h + cell_h / 2;
    std::size_t at = header + colours * 12 + y * line + x * (bits / 8);
    if (bits != 32 || at + 4 > xwd.size()) return 0;
    uint32_t pixel = 0;
    for (int k = 0; k < 4; ++k) {
      auto byte = static_cast<uint8_t>(xwd[at + static_cast<std::size_t>(lsb_first ? 3 - k : k)]);
      pixel = pixel << 8 | byte;
    }
    return pixel & 0xFFFFFF;
  }

 private:
  std::string display_;
  pid_t server_ = 0;
  std::vector<pid_t> terminals_;
};

class XtermTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.up()) GTEST_SKIP() << "no X server (Xvfb, xterm, xdotool, xwd) here";
  }

  // `pc run` of `program` in the machine, inside xterm; its exit code goes
  // to the file "exit" of the machine.
  std::string Run(const std::string& program) {
    return x_.Xterm("LC_ALL=C.UTF-8 " + (testing::BinDir() / "pc").string() + " run " +
                    m_.dir().string() + " --timeout 60 -- " + program + "; echo $? >" +
                    (m_.dir() / "exit").string());
  }
  std::string ExitCode() {
    std::ifstream in(m_.dir() / "exit");
    std::string code;
    std::getline(in, code);
    return code;
  }
  bool ScreenShows(const std::string& text) {
    for (const std::string& row : m_.Screen())
      if (row.find(text) != std::string::npos) return true;
    return false;
  }

  XSession x_;
  testing::TestMachine m_;
};

TEST_F(XtermTest, AltXLeavesTextWhoseMenuBarIsVgaLightGrey) {
  std::string window = Run("text");
  ASSERT_TRUE(Poll([&] { return ScreenShows("Lese Version 1.0"); })) << m_.ScreenDump();
  x_.Keys("Escape");
  ASSERT_TRUE(Poll([&] { return !ScreenShows("Lese Version 1.0"); })) << m_.ScreenDump();
  // The menu bar's last cell: a blank, black on light grey. xterm's own
  // colour 7 is E5E5E5; the 256-colour grey nearest VGA's AAAAAA is A8A8A8.
  ASSERT_EQ(m_.Char(80, 1), ' ');
  ASSERT_EQ(m_.Attr(80, 1) >> 4, 7) << m_.ScreenDump();
  EXPECT_TRUE(Poll([&] { return x_.CellColour(window, 79, 0) == 0xA8A8A8; }, 5))
      << std::hex << x_.CellColour(window, 79, 0);
  // Stock xterm sends Alt-X as ø (bit 7 set) unless asked for Esc first.
  x_.Keys("alt+x");
  EXPECT_TRUE(Poll([&] { return ExitCode() == "0"; })) << m_.ScreenDump();
}

TEST_F(XtermTest, KeypadTwoWithNumLockOnScrollsHelpview) {
  std::string file;
  for (int i = 1; i <= 30; ++i) file += "Zeile " + std::to_string(i) + "\r\n";
  m_.WriteFile("C:\\HILFE.HLF", file + "ENDOFHLF\r\n");
  Run("helpview C:\\HILFE");
  ASSERT_TRUE(Poll([&] { return ScreenShows("▄ 1:1 ▄"); })) << m_.ScreenDump();
  // With Num Lock on, stock xterm sends the digit of the main keyboard.
  x_.Keys("Num_Lock KP_2");
  EXPECT_TRUE(Poll([&] { return ScreenShows("▄ 2:1 ▄"); })) << m_.ScreenDump();
  x_.Keys("KP_8");
  EXPECT_TRUE(Poll([&] { return ScreenShows("▄ 1:1 ▄"); })) << m_.ScreenDump();
  x_.Keys("Num_Lock Escape");
  EXPECT_TRUE(Poll([&] { return ExitCode() == "0"; })) << m_.ScreenDump();
}

TEST_F(XtermTest, TheUsersModesComeBackAfterTheProgram) {
  // Modes a user's program left the other way round from xterm's defaults:
  // Meta sends Esc, Num Lock keypad handling off, mouse presses reported.
  fs::path answer = m_.dir() / "modes";
  std::string ask =
      "printf '\\033[?1036$p\\033[?1035$p\\033[?1000$p'; sleep 0.5; dd bs=256 count=1 >" +
      answer.string() + " 2>/dev/null";
  x_.Xterm("printf '\\033[?1036h\\033[?1035l\\033[?1000h'; LC_ALL=C.UTF-8 " +
           (testing::BinDir() / "pc").string() + " run " + m_.dir().string() +
           " --timeout 60 -- pc-probe 'line Bereit;waitkey'; stty raw -echo; " + ask +
           "; stty sane; sleep 30");
  ASSERT_TRUE(Poll([&] { return ScreenShows("Bereit"); })) << m_.ScreenDump();
  x_.Keys("q");
  ASSERT_TRUE(Poll([&] { return fs::exists(answer) && fs::file_size(answer) > 0; }));
  std::ifstream in(answer);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, "\x1b[?1036;1$y\x1b[?1035;2$y\x1b[?1000;1$y");
}

}  // namespace
}  // namespace pc::terminal

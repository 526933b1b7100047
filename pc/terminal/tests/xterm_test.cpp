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

TEST_F(XtermTest, AltXLeavesText) {
  Run("text");
  ASSERT_TRUE(Poll([&] { return ScreenShows("Lese Version 1.0"); })) << m_.ScreenDump();
  x_.Keys("Escape");
  ASSERT_TRUE(Poll([&] { return !ScreenShows("Lese Version 1.0"); })) << m_.ScreenDump();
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

}  // namespace
}  // namespace pc::terminal

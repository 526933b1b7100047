// The front end on a pty where the test plays the terminal: FONT33's 33
// rows on a 25-row terminal that takes xterm's resize request (grown when
// asked, the old size asked back at the end), and the bell for a character
// the PC keyboard cannot type.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "pc/testing/test_machine.h"

namespace pc::terminal {
namespace {

// Runs a program on a new pty and keeps whatever it writes in output_. Output is read inside
// WaitFor, so output() grows during those calls; a test saves its size before an action and passes
// that as `from` to match later text.
class PtyTerminal {
 public:
  PtyTerminal(const std::vector<std::string>& argv, int rows) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      // execv takes an array of non-const char pointers that ends in a null pointer. The strings
      // belong to argv, which outlives the call.
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
  }
  ~PtyTerminal() {
    // Wait sets pid_ to -1 after reaping, so a process number that may have been reused is not
    // killed here.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
  }

  // Reads until `text` has come since `from`, or 15 seconds pass.
  bool WaitFor(const std::string& text, std::size_t from = 0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (output_.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd p{master_, POLLIN, 0};
      // The 50 ms limit brings the loop back to the deadline check even when the program is
      // silent.
      if (::poll(&p, 1, 50) <= 0) continue;
      char buf[4096];
      ssize_t n = ::read(master_, buf, sizeof buf);
      // On Linux, read on the master fails once the program has ended and its side is closed, so
      // the wait stops well before the deadline.
      if (n <= 0) return output_.find(text, from) != std::string::npos;
      output_.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  }
  // Setting the size on the master makes the kernel send SIGWINCH to the foreground process group,
  // as when a real window changes.
  void Resize(int rows, int columns = 80) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(master_, TIOCSWINSZ, &ws);
  }
  void Type(const std::string& bytes) { (void)!::write(master_, bytes.data(), bytes.size()); }
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A program ended by a signal gives -1, so it cannot pass for exit code 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& output() const { return output_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
};

TEST(TerminalResize, ATerminalThatTakesTheRequestGrowsToTheRowsAndGetsItsSizeBack) {
  testing::TestMachine m;
  PtyTerminal term({(testing::BinDir() / "pc").string(), "run", m.dir().string(), "--timeout", "60",
                    "--", "pc-probe", "font 12;line Bereit;waitkey"},
                   25);
  ASSERT_TRUE(term.WaitFor("\x1b[8;33;80t")) << term.output();
  // The redraw is looked for after this point; a match in the first drawing would prove nothing.
  std::size_t asked = term.output().size();
  term.Resize(33);
  // Drawn again in full, without the notice.
  ASSERT_TRUE(term.WaitFor("\x1b[2J", asked)) << term.output().substr(asked);
  ASSERT_TRUE(term.WaitFor("Bereit", asked));
  EXPECT_EQ(m.state().terminal.height, 33);
  EXPECT_EQ(m.state().terminal.too_small_said, 0);
  std::size_t drawn = term.output().size();
  term.Type("x");
  EXPECT_TRUE(term.WaitFor("\x1b[8;25;80t", drawn)) << term.output().substr(drawn);
  EXPECT_EQ(term.Wait(), 0);
}

TEST(TerminalResize, ATerminalThatIgnoresItKeepsTheNoticeWithTheWayOut) {
  testing::TestMachine m;
  PtyTerminal term({(testing::BinDir() / "pc").string(), "run", m.dir().string(), "--timeout", "60",
                    "--", "pc-probe", "font 12;line Bereit;waitkey"},
                   25);
  ASSERT_TRUE(
      term.WaitFor("Terminal too small: make it 80 x 33 (now 80 x 25); Ctrl-^ ends the machine"))
      << term.output();
  std::size_t seen = term.output().size();
  term.Type("x");
  EXPECT_EQ(term.Wait(), 0);
  // Nothing was resized, so nothing is asked back.
  term.WaitFor("never", seen);
  // The wait just above is for text that is not expected: it reads on until the pty closes, so
  // this check sees the last output too.
  EXPECT_EQ(term.output().find("\x1b[8;25;80t", seen), std::string::npos);
}

TEST(TerminalResize, ASizeTheUserOnlyPassedThroughIsNotGivenBackAtTheEnd) {
  testing::TestMachine m;
  PtyTerminal term({(testing::BinDir() / "pc").string(), "run", m.dir().string(), "--timeout", "60",
                    "--", "pc-probe", "line Bereit;waitkey"},
                   25);
  ASSERT_TRUE(term.WaitFor("Bereit")) << term.output();
  std::size_t seen = term.output().size();
  // A window corner dragged through 40 x 10 to 100 x 30.
  term.Resize(10, 40);
  // 40 x 10 is smaller than the 80 x 25 drawn before, so that size is asked for once.
  ASSERT_TRUE(term.WaitFor("\x1b[8;25;80t", seen)) << term.output().substr(seen);
  seen = term.output().size();
  term.Resize(30, 100);
  ASSERT_TRUE(term.WaitFor("Bereit", seen)) << term.output().substr(seen);
  term.Type("x");
  EXPECT_EQ(term.Wait(), 0);
  term.WaitFor("never", seen);
  // The shorter pattern matches a request for whatever number of rows, not just for 25.
  EXPECT_EQ(term.output().find("\x1b[8;", seen), std::string::npos) << term.output().substr(seen);
}

TEST(TerminalInput, ACharacterThePcKeyboardLacksBeepsAndTypesNothing) {
  testing::TestMachine m;
  PtyTerminal term({(testing::BinDir() / "pc").string(), "run", m.dir().string(), "--timeout", "60",
                    "--", "pc-probe", "line Bereit;readline"},
                   25);
  ASSERT_TRUE(term.WaitFor("Bereit")) << term.output();
  std::size_t seen = term.output().size();
  // The euro sign as three bytes of UTF-8; code page 437 has no such character.
  term.Type("\xe2\x82\xac");
  EXPECT_TRUE(term.WaitFor("\a", seen)) << term.output().substr(seen);
  term.Type("ab\r");
  EXPECT_EQ(term.Wait(), 0);
  // Had the euro sign typed something, it would stand before "ab"; the blank in the third column
  // shows nothing followed.
  EXPECT_EQ(m.Row(2).substr(0, 3), "ab ");
}

}  // namespace
}  // namespace pc::terminal

// The resize signal ends a program's wait, whenever it comes.
#include "pc/terminal/tty.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "pc/bios/keyboard.h"

namespace pc::terminal {
namespace {

// A window dragged while the program starts: the first resize comes before
// its first wait, and outside any wait. Each resize ends the wait after it,
// so that the new size is drawn. Own process: the handlers and the signal
// mask are the process's.
TEST(ResizeSignal, AResizeBeforeTheFirstWaitEndsThatWaitAndTheNextOneToo) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto s = std::make_unique<MachineState>();
    tty::CatchResize();
    for (int i = 0; i < 2; ++i) {
      ::raise(SIGWINCH);
      bios::WaitForInput(*s, -1, -1, WaitFor::kInput);
    }
    ::_exit(0);
  }
  // Bounded only so that a lost wake fails instead of hanging.
  pollfd done{static_cast<int>(::syscall(SYS_pidfd_open, child, 0)), POLLIN, 0};
  bool ended = ::poll(&done, 1, 10000) == 1;
  if (!ended) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(done.fd);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace pc::terminal

/*
 * Starts a program on a new pseudo-terminal and keeps the parent's end of it. Start forks: the
 * child changes its environment and becomes the program, the parent wraps the descriptor and
 * process id in a PtyMachine. Resize and End then act on that descriptor and process; the
 * destructor only closes the descriptor, so collecting the exit status is left to the caller.
 */
#include "tools/pc/serve/pty_machine.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace pc_serve {

namespace {

winsize WinsizeOf(TerminalSize s) {
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(s.columns);
  ws.ws_row = static_cast<unsigned short>(s.rows);
  return ws;
}

}  // namespace

std::unique_ptr<PtyMachine> PtyMachine::Start(
    const std::vector<std::string>& argv,
    const std::vector<std::pair<std::string, std::string>>& env, TerminalSize size,
    std::string& error) {
  // Raw from the start: nothing typed before the front end takes the
  // terminal becomes a signal.
  termios raw{};
  ::cfmakeraw(&raw);
  winsize ws = WinsizeOf(size);
  int fd = -1;
  pid_t pid = ::forkpty(&fd, nullptr, &raw, &ws);
  if (pid < 0) {
    error = std::string("cannot make a pseudo-terminal: ") + std::strerror(errno);
    return nullptr;
  }
  if (pid == 0) {
    for (const auto& [name, value] : env) {
      if (value.empty())
        ::unsetenv(name.c_str());
      else
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::execv(args[0], args.data());
    // Reached only when execv fails. _Exit leaves without running exit handlers or flushing stdio
    // buffers copied from the parent; 127 is the shell's status for a command it cannot find.
    std::_Exit(127);
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return std::unique_ptr<PtyMachine>(new PtyMachine(fd, pid, size));
}

PtyMachine::~PtyMachine() { ::close(fd_); }

void PtyMachine::Resize(TerminalSize size) {
  if (size == size_) return;
  size_ = size;
  winsize ws = WinsizeOf(size);
  ::ioctl(fd_, TIOCSWINSZ, &ws);
}

void PtyMachine::End() { ::kill(pid_, SIGTERM); }

}  // namespace pc_serve

#include "pc/terminal/tty.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "pc/bios/keyboard.h"
#include "pc/machine/host_clock.h"
#include "pc/terminal/host_key.h"
#include "pc/terminal/resize.h"

namespace pc::terminal::tty {

namespace {

// What the handlers need, set before they are installed.
struct Armed {
  volatile sig_atomic_t active = 0;
  int fd = -1;
  termios saved{};
  pid_t foreground = 0;
  TerminalState* record = nullptr;
  char leave[256] = {};
  std::size_t leave_size = 0;
  char screen[256] = {};  // GNU screen's program, when its altscreen goes off again
};
Armed g_armed;

constexpr int kFatalSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV,
                                 SIGABRT, SIGBUS, SIGFPE, SIGILL};

extern "C" char** environ;

// fork and execve only: this runs in signal handlers too.
void RunScreenAltscreenOff(char* program) {
  char x[] = "-X", cmd[] = "altscreen", off[] = "off";
  char* argv[] = {program, x, cmd, off, nullptr};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::execve(program, argv, environ);
    ::_exit(127);
  }
  if (pid > 0) {
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

// Asks for the device attributes and reads until the answer comes, for a
// second at most: the terminal has then read all that was sent before.
void AwaitDeviceAttributes(int fd) {
  if (!WriteAll(fd, "\x1b[c")) return;
  const int64_t deadline = MonotonicMicroseconds() / 1000 + 1000;
  for (;;) {
    int64_t left = deadline - MonotonicMicroseconds() / 1000;
    if (left <= 0) return;
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(p.revents & POLLIN)) return;
    char buf[64];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    // The answer ends in 'c' (keys typed meanwhile are dropped anyway).
    if (std::memchr(buf, 'c', static_cast<std::size_t>(n))) return;
  }
}

void OnFatalSignal(int sig) {
  int saved_errno = errno;
  Restore();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
  errno = saved_errno;
}

// A size change that comes while the program draws or decodes, just before
// it sleeps, must still end that sleep: the wake stays pending until then.
void OnResize(int) {
  int saved_errno = errno;
  bios::WakeSelf();
  errno = saved_errno;
}

}  // namespace

termios RawMode(const termios& saved) {
  termios t = saved;
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                      IXON | IXOFF);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  // The host key alone is a signal, also for a program that never reads;
  // what was typed before it stays.
  t.c_lflag |= ISIG | NOFLSH;
  t.c_cc[VINTR] = t.c_cc[VSUSP] = _POSIX_VDISABLE;
  t.c_cc[VQUIT] = kHostKeyByte;
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void HandBack(int fd, const termios& saved, pid_t foreground, std::string_view leave,
              bool await_leave) {
  // A process outside the foreground group may set modes only with SIGTTOU
  // blocked; it is also what lets us give the terminal back.
  sigset_t block, old;
  sigemptyset(&block);
  sigaddset(&block, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &block, &old);
  WriteAll(fd, leave);
  if (await_leave) AwaitDeviceAttributes(fd);
  ::tcsetattr(fd, TCSAFLUSH, &saved);
  if (foreground > 0 && foreground != ::getpgrp()) ::tcsetpgrp(fd, foreground);
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

void Arm(int fd, const termios& saved, pid_t foreground, std::string_view leave,
         TerminalState* record) {
  g_armed.fd = fd;
  g_armed.saved = saved;
  g_armed.foreground = foreground;
  g_armed.record = record;
  g_armed.leave_size = std::min(leave.size(), sizeof g_armed.leave);
  std::memcpy(g_armed.leave, leave.data(), g_armed.leave_size);
  g_armed.active = 1;
  static bool installed = false;
  if (!installed) {
    installed = true;
    std::atexit(Restore);
    struct sigaction sa {};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : kFatalSignals) ::sigaction(sig, &sa, nullptr);
  }
}

void Restore() {
  if (!g_armed.active) return;
  g_armed.active = 0;
  if (TerminalState* r = g_armed.record) {
    char size_back[32];
    int width = 0, height = 0;
    if (TerminalSize(g_armed.fd, width, height))
      WriteAll(g_armed.fd, std::string_view(size_back, SizeBackRequest(*r, width, height, size_back,
                                                                       sizeof size_back)));
    r->resize_asked_rows = 0;
    r->resized_from_width = r->resized_from_height = 0;
  }
  // Screen may carry out "altscreen off" before it has read what we wrote:
  // it must have left the alternate screen first.
  HandBack(g_armed.fd, g_armed.saved, g_armed.foreground,
           std::string_view(g_armed.leave, g_armed.leave_size), g_armed.screen[0] != 0);
  if (g_armed.screen[0]) {
    RunScreenAltscreenOff(g_armed.screen);
    g_armed.screen[0] = 0;
  }
  if (TerminalState* r = g_armed.record) {
    r->valid = 0;
    r->attached = 0;
    r->owner = 0;
  }
}

void TurnAltscreenOffOnRestore(const std::string& program) {
  if (program.size() >= sizeof g_armed.screen) return;
  std::memcpy(g_armed.screen, program.c_str(), program.size() + 1);
}

void CatchResize() {
  bios::CatchWake();
  struct sigaction sa {};
  sa.sa_handler = OnResize;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGWINCH, &sa, nullptr);
}

}  // namespace pc::terminal::tty

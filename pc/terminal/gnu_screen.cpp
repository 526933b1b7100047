#include "pc/terminal/gnu_screen.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "pc/machine/host_clock.h"
#include "pc/terminal/tty.h"

extern char** environ;

namespace pc::terminal::gnu_screen {

namespace {

// Screen answers itself, at once; a slow link gets this long.
constexpr int64_t kAnswerMs = 1000;
// A loaded machine may take this long to carry out "altscreen on".
constexpr int64_t kCommandMs = 10000;

// The cursor where it is; the alternate screen entered, the cursor sent
// home, the alternate screen left; the cursor again; then the device
// attributes, which every terminal answers, as the end.
constexpr std::string_view kProbe = "\x1b[6n\x1b[?1049h\x1b[1;1H\x1b[?1049l\x1b[6n\x1b[c";

struct Answers {
  std::vector<std::string> positions;  // "row;column" of each cursor report
  bool done = false;                   // the device attributes came
};

// Takes the answers out of `in`; what is no answer goes to `typed`.
void TakeAnswers(std::string& in, Answers& a, std::string& typed) {
  for (;;) {
    std::size_t esc = in.find("\x1b[");
    if (esc == std::string::npos) {
      // An Esc at the very end may start an answer.
      std::size_t keep = !in.empty() && in.back() == '\x1b' ? 1 : 0;
      typed += in.substr(0, in.size() - keep);
      in.erase(0, in.size() - keep);
      return;
    }
    std::size_t end = esc + 2;
    while (end < in.size() &&
           ((in[end] >= '0' && in[end] <= '9') || in[end] == ';' || in[end] == '?'))
      ++end;
    if (end == in.size()) {
      typed += in.substr(0, esc);
      in.erase(0, esc);
      return;
    }
    std::string body = in.substr(esc + 2, end - esc - 2);
    typed += in.substr(0, esc);
    if (in[end] == 'R' && !body.empty() && body[0] != '?') {
      a.positions.push_back(body);
    } else if (in[end] == 'c' && !body.empty() && body[0] == '?') {
      a.done = true;
    } else {
      typed += in.substr(esc, end + 1 - esc);  // a key, not ours
    }
    in.erase(0, end + 1);
  }
}

}  // namespace

bool AlternateScreenWorks(int fd, std::string& typed) {
  if (!tty::WriteAll(fd, kProbe)) return true;
  Answers a;
  std::string in;
  int64_t deadline = MonotonicMicroseconds() / 1000 + kAnswerMs;
  while (!a.done) {
    int64_t left = deadline - MonotonicMicroseconds() / 1000;
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buf[256];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      break;
    }
    in.append(buf, static_cast<std::size_t>(n));
    TakeAnswers(in, a, typed);
  }
  typed += in;
  if (a.positions.size() < 2) return true;
  if (a.positions[0] == a.positions[1]) return true;
  // It moved the shell's cursor: put it back.
  tty::WriteAll(fd, "\x1b[" + a.positions[0] + "H");
  return false;
}

void AwaitAlternateScreen(int fd, std::string& typed) {
  int64_t deadline = MonotonicMicroseconds() / 1000 + kCommandMs;
  while (!AlternateScreenWorks(fd, typed) && MonotonicMicroseconds() / 1000 < deadline) {
  }
}

std::string ScreenProgram() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty()) continue;
    std::string candidate = dir + "/screen";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool SetAltscreen(const std::string& program, bool on) {
  if (program.empty()) return false;
  std::string p = program;
  char x[] = "-X", cmd[] = "altscreen", on_[] = "on", off[] = "off";
  char* argv[] = {p.data(), x, cmd, on ? on_ : off, nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, p.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace pc::terminal::gnu_screen

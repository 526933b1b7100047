#include "pc/testing/pc_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "pc/testing/test_machine.h"

namespace pc::testing {

namespace {

std::string Slurp(int fd) {
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  return out;
}

}  // namespace

PcProcess::PcProcess(const std::vector<std::string>& args) {
  int err_pipe[2], out_pipe[2];
  if (::pipe2(err_pipe, O_CLOEXEC) != 0 || ::pipe2(out_pipe, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe");
  std::string pc = (BinDir() / "pc").string();
  std::vector<std::string> copy = args;
  std::vector<char*> argv{pc.data()};
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    ::dup2(err_pipe[1], 2);
    ::dup2(out_pipe[1], 1);
    int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::execv(pc.c_str(), argv.data());
    ::_exit(127);
  }
  // A pid file descriptor names this child even after it was reaped, so a
  // late signal cannot reach another process that got its number.
  pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  ::close(err_pipe[1]);
  ::close(out_pipe[1]);
  out_ = out_pipe[0];
  err_ = err_pipe[0];
}

PcProcess::~PcProcess() {
  if (!waited_) {
    Signal(SIGTERM);
    Wait();
  }
  if (pidfd_ >= 0) ::close(pidfd_);
}

RunResult PcProcess::Wait(std::string* out) {
  waited_ = true;
  // Read both pipes without deadlock: stdout is small for all our uses.
  std::string o = Slurp(out_);
  std::string e = Slurp(err_);
  ::close(out_);
  ::close(err_);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  RunResult r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.errors = e;
  r.timed_out = e.find("timed out") != std::string::npos;
  if (out) *out = o;
  return r;
}

void PcProcess::Signal(int signal) {
  if (pidfd_ >= 0) ::syscall(SYS_pidfd_send_signal, pidfd_, signal, nullptr, 0);
}

}  // namespace pc::testing

/*
 * Sends one stretch of the spool file to the host's printer command and reports how that went.
 * EndJob settles whether there is anything to do and whether Refusal objects, then chains
 * ReadSpool, JobText and Pipe. The whole chain sits in a closure handed to RunCriticalError, so a
 * repeated run reads the configuration and the spool file afresh. Pipe blocks its caller until the
 * command has ended.
 */
#include "pc/dos/printer_spool.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "pc/dos/critical_error.h"
#include "pc/machine/cp437.h"
#include "pc/machine/process.h"

namespace pc::dos::printer {

namespace fs = std::filesystem;

namespace {

// Compares path text only, so both paths must be canonical already. "/m/c" against "/m" gives "c"
// and is inside; "/m" against "/m/c" gives ".." and is not.
bool Inside(const fs::path& inner, const fs::path& outer) {
  auto rel = inner.lexically_relative(outer);
  return !rel.empty() && rel.native().rfind("..", 0) != 0;
}

std::string ReadSpool(const fs::path& spool, int64_t start, int64_t end) {
  std::string bytes;
  int fd = ::open(spool.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  // Needs end > start, which EndJob has checked: a negative difference would turn into a huge
  // size.
  bytes.resize(static_cast<std::size_t>(end - start));
  ssize_t n = ::pread(fd, bytes.data(), bytes.size(), start);
  ::close(fd);
  bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return bytes;
}

// Runs `command` under /bin/sh with `input` on its standard input; its
// output goes nowhere (the machine may own the terminal). True when it
// took all of it and ended with 0.
bool Pipe(const std::string& command, const std::string& input) {
  int in[2];
  // Close-on-exec keeps the write end out of the shell; if the command held a copy itself, it
  // would never see the end of its input.
  if (::pipe2(in, O_CLOEXEC) != 0) return false;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(in[0]);
    ::close(in[1]);
    return false;
  }
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::setpgid(0, 0);  // keys typed at the machine are no signals for it
    // The command is the host's, not one of the machine's programs.
    for (const char* name : {env::kMachine, env::kBindir, env::kProgram, env::kTail, env::kDosEnv,
                             env::kStdin, env::kStdout})
      ::unsetenv(name);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  // Ignoring SIGPIPE turns a command that stops reading early into a failed write here instead of
  // the death of this process. It is set after the fork, so the command does not inherit it.
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  bool written = true;
  for (std::size_t done = 0; done < input.size();) {
    ssize_t n = ::write(in[1], input.data() + done, input.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(in[1]);
  ::sigaction(SIGPIPE, &old, nullptr);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string Refusal(const Machine& machine) {
  std::error_code ec;
  fs::path dir = fs::weakly_canonical(machine.dir(), ec);
  const auto& drives = machine.config().drives;
  for (std::size_t d = 0; d < drives.size(); ++d) {
    if (!drives[d] || drives[d]->read_only) continue;
    // Links are resolved first, so a drive that reaches the machine's directory through one is
    // noticed too.
    fs::path host = fs::weakly_canonical(drives[d]->host_dir, ec);
    if (dir == host || Inside(dir, host))
      return std::string("machine.ini lies on drive ") + char('A' + d) +
             ":, where the machine's programs could change the printer command";
  }
  return {};
}

Error EndJob(int64_t start, int64_t end) {
  // The closure returns true for failure, hence the negated Pipe; an empty job counts as success,
  // a refusal as a write fault.
  return RunCriticalError(critical::kWriteFault, -1, Error::kWriteFault, [&] {
    Machine& machine = CurrentMachine();
    const MachineConfig& config = machine.config();
    if (config.printer_command.empty() || end <= start) return false;
    return !Refusal(machine).empty() ||
           !Pipe(config.printer_command, JobText(ReadSpool(config.printer, start, end)));
  });
}

std::string JobText(std::string_view cp437) { return cp437::ToUtf8Text(cp437); }

}  // namespace pc::dos::printer

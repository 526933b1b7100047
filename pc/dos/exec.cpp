#include "pc/dos/exec.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "pc/dos/env.h"
#include "pc/dos/file.h"
#include "pc/dos/path.h"
#include "pc/machine/cp437.h"
#include "pc/machine/process.h"

namespace pc::dos {
namespace fs = std::filesystem;

namespace {

bool ValidProgramName(std::string_view name) {
  if (name.empty() || name.size() > 32) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
  return true;
}

// Whether `name` is one of the machine's programs: the list beside them
// names these, and nothing else that lies there (pc itself, a benchmark) is
// one. Without the list nothing runs.
bool ListedProgram(const fs::path& bindir, std::string_view name) {
  std::ifstream list(bindir / PC_PROGRAM_LIST);
  for (std::string line; std::getline(list, line);)
    if (line == name) return true;
  return false;
}

}  // namespace

Result<ProgramFile> ResolveProgram(std::string_view dos_path) {
  auto q = Qualify(dos_path);
  if (!q) return q.error() == Error::kInvalidDrive ? Error::kPathNotFound : q.error();
  if (q->components.empty()) return Error::kFileNotFound;
  auto loc = Locate(*q);
  if (!loc) return loc.error();
  if (!loc->exists || loc->is_directory) return Error::kFileNotFound;
  char head[64] = {};
  std::ifstream in(loc->host, std::ios::binary);
  if (!in) return Error::kAccessDenied;
  in.read(head, sizeof head);
  std::string_view h(head, static_cast<std::size_t>(in.gcount()));
  ProgramFile file;
  file.dos_path = cp437::ToUpper(q->str());  // as DOS gives a program its own name
  // Only a program image runs: whatever else lies on a drive (a host
  // executable, a script) is no program of this PC, whatever its mode bits.
  if (h.substr(0, kImageMagic.size()) != kImageMagic) return Error::kInvalidFormat;
  std::string_view name = h.substr(kImageMagic.size());
  name = name.substr(0, name.find_first_of("\r\n"));
  // An image only names a program of ours: it never reaches outside.
  const fs::path& bindir = Process::Current().bindir();
  if (!ValidProgramName(name) || !ListedProgram(bindir, name)) return Error::kInvalidFormat;
  file.executable = bindir / std::string(name);
  if (::access(file.executable.c_str(), X_OK) != 0) return Error::kFileNotFound;
  return file;
}

Result<pid_t> StartChild(const ChildSpec& spec, const fs::path& machine_dir,
                         const fs::path& bindir) {
  if (EnvironmentBytes(spec.environment) > kMaxEnvironment) return Error::kBadEnvironment;
  const int nesting = Process::Current().nesting();
  if (nesting >= kMaxNesting) return Error::kInsufficientMemory;
  // Everything the child needs is prepared before fork.
  std::vector<std::pair<const char*, std::string>> vars = {
      {env::kMachine, machine_dir.string()},
      {env::kProgram, spec.program.dos_path},
      {env::kTail, spec.tail},
      {env::kDosEnv, EncodeEnvironment(spec.environment)},
      {env::kBindir, bindir.string()},
      {env::kNesting, std::to_string(nesting + 1)},
      {env::kStdin, spec.stdin_fd >= 0 ? std::to_string(spec.stdin_fd) : ""},
      {env::kStdout, spec.stdout_fd < 0 ? ""
                                        : std::to_string(spec.stdout_fd) + ":" +
                                              std::to_string(spec.stdout_drive)},
  };
  std::string argv0 = spec.program.executable.filename().string();
  const pid_t parent = ::getpid();
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return Error::kInsufficientMemory;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return Error::kInsufficientMemory;
  }
  if (pid == 0) {
    ::close(report[0]);
    // A machine's programs end with the program (or pc) that started them,
    // also when it was killed and could not end them; one that died before
    // this was set is already gone.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (spec.own_process_group) ::setpgid(0, 0);
    for (const auto& [name, value] : vars) {
      if (value.empty() && (name == env::kStdin || name == env::kStdout))
        ::unsetenv(name);
      else
        ::setenv(name, value.c_str(), 1);
    }
    // Redirected console handles are handed down open.
    for (int fd : {spec.stdin_fd, spec.stdout_fd})
      if (fd >= 0) ::fcntl(fd, F_SETFD, 0);
    char* argv[] = {argv0.data(), nullptr};
    ::execv(spec.program.executable.c_str(), argv);
    int err = errno;
    [[maybe_unused]] auto n = ::write(report[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(report[1]);
  int err = 0;
  ssize_t got;
  do got = ::read(report[0], &err, sizeof err);
  while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof err)) {
    WaitChild(pid);
    return err == ENOENT   ? Error::kFileNotFound
           : err == ENOMEM ? Error::kInsufficientMemory
                           : Error::kAccessDenied;
  }
  return pid;
}

int WaitChild(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 255;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Error Exec(std::string_view dos_path, std::string_view tail) {
  auto program = ResolveProgram(dos_path);
  if (!program) return program.error();
  Process& self = Process::Current();
  // The child's console handles are ours, redirected or not.
  ChildSpec spec{*program,
                 std::string(tail),
                 self.environment(),
                 InheritableDescriptor(kStdin),
                 InheritableDescriptor(kStdout),
                 HandleDrive(kStdout),
                 false};
  if (Display* d = self.display()) d->BeforeChild();
  auto pid = StartChild(spec, self.machine().dir(), self.bindir());
  for (int fd : {spec.stdin_fd, spec.stdout_fd})
    if (fd >= 0) ::close(fd);
  if (pid) self.last_exit_code = WaitChild(*pid);
  if (Display* d = self.display()) d->AfterChild();
  return pid ? Error::kNone : pid.error();
}

int ChildExitCode() { return Process::Current().last_exit_code; }

}  // namespace pc::dos

#include "pc/testing/harness.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "pc/bios/keyboard.h"
#include "pc/bios/mouse.h"
#include "pc/bios/screen_text.h"
#include "pc/dos/dir.h"
#include "pc/dos/env.h"
#include "pc/dos/exec.h"
#include "pc/dos/program_search.h"
#include "pc/machine/cp437.h"
#include "pc/machine/host_clock.h"
#include "pc/machine/process.h"
#include "pc/terminal/terminal.h"

namespace pc::harness {
namespace fs = std::filesystem;

namespace {

double Now() { return static_cast<double>(MonotonicMicroseconds()) / 1e6; }

bool ScreenShows(const MachineState& s, const std::string& text) {
  for (const std::string& row : ScreenRows(SegmentOf(s, VisibleSegmentOf(s)), s.bios.rows))
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// Steps through the key list; returns true when the current step is done.
struct Feeder {
  MachineState& state;
  const std::vector<keys::Step>& steps;
  std::size_t next = 0;
  double step_started = -1;
  std::optional<uint32_t> last_key;  // where the last key went in the ring

  bool Done() const { return next >= steps.size(); }

  void Advance(double now) {
    while (!Done()) {
      const keys::Step& st = steps[next];
      bool done = false;
      switch (st.kind) {
        case keys::Step::Kind::kKey:
          // One key at a time: the next waits until the program took this one.
          if (bios::KeysWaiting(state) == 0) {
            last_key = bios::QueueKey(state, st.key.code, st.key.shift);
            done = last_key.has_value();
          }
          break;
        case keys::Step::Kind::kMouse:
          // A press or release waits, as a key does, until the program took
          // what came before. A key after it need not: programs look at the
          // mouse first. A program that stopped reading the mouse would
          // otherwise hold up every key after the button went up.
          if (bios::KeysWaiting(state) == 0 && bios::MouseTransitionsWaiting(state) == 0) {
            bios::SetMouse(state, (st.x - 1) * 8, (st.y - 1) * 8, st.buttons);
            done = true;
          }
          break;
        case keys::Step::Kind::kWait:
          if (step_started < 0) step_started = now;
          done = (now - step_started) * 1000 >= st.ms;
          break;
        case keys::Step::Kind::kWaitText:
          done = ScreenShows(state, st.text);
          break;
      }
      if (!done) return;
      ++next;
      step_started = -1;
    }
  }
};

// The program runs in a process group of its own; a signal that ends us
// (a closed terminal, kill) is passed on to it, so nothing is left behind.
volatile sig_atomic_t g_program_group = 0;

void PassOn(int signal) {
  if (g_program_group > 0) ::kill(-g_program_group, signal);
}

// The signals wait (blocked) from before the program starts until it can be
// passed on; the child starts with none blocked.
class PassSignalsOn {
 public:
  PassSignalsOn() {
    sigset_t block;
    sigemptyset(&block);
    for (int signal : kSignals) sigaddset(&block, signal);
    ::sigprocmask(SIG_BLOCK, &block, &old_mask_);
  }
  void To(pid_t group) {
    g_program_group = group;
    struct sigaction sa {};
    sa.sa_handler = PassOn;
    sigemptyset(&sa.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &sa, &old_[i]);
    installed_ = true;
    ::sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
  }
  ~PassSignalsOn() {
    if (installed_)
      for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &old_[i], nullptr);
    ::sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
    g_program_group = 0;
  }
  PassSignalsOn(const PassSignalsOn&) = delete;
  PassSignalsOn& operator=(const PassSignalsOn&) = delete;

 private:
  static constexpr std::array<int, 4> kSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
  std::array<struct sigaction, 4> old_{};
  sigset_t old_mask_{};
  bool installed_ = false;
};

int PidFd(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

std::optional<dos::ProgramFile> HostProgram(const std::string& program, const fs::path& bindir,
                                            std::string& error) {
  fs::path host = program.find('/') != std::string::npos ? fs::path(program) : bindir / program;
  std::error_code ec;
  host = fs::absolute(host, ec);
  if (::access(host.c_str(), X_OK) != 0) {
    error = "no program " + host.string();
    return std::nullopt;
  }
  dos::ProgramFile f;
  f.executable = host;
  // Its DOS path: inside a drive if it lies in one.
  const auto& drives = CurrentMachine().config().drives;
  for (std::size_t d = 0; d < drives.size() && f.dos_path.empty(); ++d) {
    if (!drives[d]) continue;
    auto rel = host.lexically_relative(drives[d]->host_dir);
    if (!rel.empty() && rel.native().rfind("..", 0) != 0) {
      std::string p = std::string(1, char('A' + d)) + ":\\";
      for (char c : cp437::FromUtf8(rel.string())) p += c == '/' ? '\\' : c;
      f.dos_path = cp437::ToUpper(p);
    }
  }
  if (f.dos_path.empty())
    f.dos_path = "C:\\" + cp437::ToUpper(cp437::FromUtf8(host.filename().string()));
  return f;
}

// A built program by its name without regard to case, also with the
// extension a DOS user gives it ("HELPVIEW.EXE").
std::optional<fs::path> BuiltProgram(const std::string& name, const fs::path& bindir) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view ext : {".exe", ".com"})
    if (lower.size() > ext.size() && lower.ends_with(ext) && !fs::exists(bindir / lower))
      lower.resize(lower.size() - ext.size());
  std::error_code ec;
  fs::path path = bindir / lower;
  if (lower.empty() || !fs::is_regular_file(path, ec) || ::access(path.c_str(), X_OK) != 0)
    return std::nullopt;
  return path;
}

// What `pc run` starts for PROGRAM: a DOS path or a bare name as the
// command processor finds it (a bare one in the current directory, then
// PATH; without an extension .COM .EXE .BAT), else a DOS path as it stands;
// a host path; else one of the built programs. A batch file runs under
// COMSPEC /C.
bool FindRunProgram(const std::string& program, dos::ChildSpec& spec, RunOutcome& out) {
  auto resolve = [&](const std::string& dos_path) {
    auto p = dos::ResolveProgram(dos_path);
    if (!p) {
      bool missing =
          p.error() == dos::Error::kFileNotFound || p.error() == dos::Error::kPathNotFound;
      std::string code = "DOS error " + std::to_string(dos::Code(p.error()));
      out.error = missing ? "no program " + program + " in the machine (" + code + ")"
                          : "cannot run " + program + ": " + code;
      out.exit_code = missing ? 127 : 2;
      return false;
    }
    spec.program = *p;
    return true;
  };
  std::string name = cp437::FromUtf8(program);
  bool dos_path = program.find(':') != std::string::npos || program.find('\\') != std::string::npos;
  const fs::path& bindir = Process::Current().bindir();
  if (!dos_path && program.find('/') != std::string::npos) {
    auto p = HostProgram(program, bindir, out.error);
    if (!p)
      out.exit_code = 127;
    else
      spec.program = *p;
    return p.has_value();
  }
  if (auto found = dos::FindProgram(name)) {
    if (!found->batch) return resolve(found->path);
    spec.tail = " /C " + found->path;
    return resolve(dos::GetEnv("COMSPEC"));
  }
  if (dos_path) return resolve(name);
  if (auto built = BuiltProgram(program, bindir)) {
    auto p = HostProgram(built->string(), bindir, out.error);
    if (p) spec.program = *p;
    return p.has_value();
  }
  out.error = "no program " + program +
              " in the machine's current directory or PATH, nor among the programs in " +
              bindir.string();
  out.exit_code = 127;
  return false;
}

}  // namespace

RunOutcome Run(const RunRequest& r) {
  RunOutcome out;
  std::string error;
  auto machine = Machine::Open(r.machine_dir, error);
  if (!machine) {
    out.error = error;
    out.exit_code = 2;
    return out;
  }
  std::vector<std::string> environment;
  for (const auto& [k, v] : machine->config().environment)
    environment.push_back(cp437::FromUtf8(cp437::ToUpper(k) + "=" + v));
  Process::StartWith(std::move(machine), environment, "", "");
  struct StopProcess {
    ~StopProcess() { Process::Stop(); }
  } stop;
  terminal::RepairIfAbandoned();
  // Given from outside, the environment may fill DOS's largest block.
  dos::SetEnvironmentCapacity(dos::kMaxEnvironment);
  for (const auto& [k, v] : r.set_env) {
    if (dos::SetEnv(cp437::FromUtf8(k), cp437::FromUtf8(v)) != dos::Error::kNone) {
      out.error = "the DOS environment holds at most " + std::to_string(dos::kMaxEnvironment) +
                  " bytes; " + k + " does not fit";
      out.exit_code = 2;
      return out;
    }
  }
  // Removing a variable always fits.
  for (const auto& k : r.unset_env) dos::IgnoreError(dos::SetEnv(cp437::FromUtf8(k), ""));
  if (r.cwd) {
    std::string cwd = cp437::FromUtf8(*r.cwd);
    if (cwd.size() >= 2 && cwd[1] == ':') {
      int drive = cp437::ToUpper(static_cast<uint8_t>(cwd[0])) - 'A';
      if (dos::SetCurrentDrive(drive) != dos::Error::kNone) {
        out.error = "no drive " + cwd.substr(0, 2) + " in the machine";
        out.exit_code = 2;
        return out;
      }
    }
    if (dos::ChangeDirectory(cwd) != dos::Error::kNone) {
      out.error = "no directory " + *r.cwd + " in the machine";
      out.exit_code = 2;
      return out;
    }
  }

  dos::ChildSpec spec;
  if (!FindRunProgram(r.program, spec, out)) return out;
  for (const std::string& a : r.args) spec.tail += ' ' + cp437::FromUtf8(a);
  spec.environment = Process::Current().environment();
  spec.own_process_group = true;

  Process& self = Process::Current();
  PassSignalsOn pass_on;
  auto pid = dos::StartChild(spec, self.machine().dir(), self.bindir());
  if (!pid) {
    out.error =
        "cannot start " + r.program + ": DOS error " + std::to_string(dos::Code(pid.error()));
    out.exit_code = 2;
    return out;
  }
  pass_on.To(*pid);
  int pidfd = PidFd(*pid);
  Feeder feeder{self.state(), r.keys};
  double start = Now();
  for (;;) {
    double now = Now();
    feeder.Advance(now);
    if (r.timeout_seconds > 0 && now - start > r.timeout_seconds) {
      ::kill(-*pid, SIGTERM);
      ::usleep(200000);
      ::kill(-*pid, SIGKILL);
      out.timed_out = true;
      dos::WaitChild(*pid);
      out.exit_code = 124;
      break;
    }
    // One blocking wait for the program's end (signals break it too); the
    // feeder looks every millisecond while it has steps.
    int wait_ms = -1;
    if (!feeder.Done())
      wait_ms = 1;
    else if (r.timeout_seconds > 0)
      wait_ms = static_cast<int>((start + r.timeout_seconds - now) * 1000) + 1;
    pollfd p{pidfd, POLLIN, 0};
    if (pidfd >= 0) {
      ::poll(&p, 1, wait_ms);
    } else {
      ::usleep(1000);
    }
    int status = 0;
    pid_t done = ::waitpid(*pid, &status, WNOHANG);
    if (done == *pid) {
      out.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      out.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      break;
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  // The program's descendants go with it.
  ::kill(-*pid, SIGKILL);
  // A program killed on a terminal could not give it back: do it now.
  terminal::RepairIfAbandoned();
  out.keys_left = static_cast<int>(r.keys.size() - feeder.next);
  // The keys are the run's own: one the program left in the buffer must not
  // answer the next program's question.
  if (feeder.last_key && bios::TakeBackKey(self.state(), *feeder.last_key)) ++out.keys_left;
  // Ended from outside (Ctrl-^, a kill, the timeout), the machine's programs
  // take along what was typed for them, as a reset would: keys hammered at a
  // hanging program must not run at the next prompt.
  if (out.signal || out.timed_out) bios::ClearKeys(self.state());
  return out;
}

int FeedKeys(const fs::path& machine_dir, const std::vector<keys::Step>& steps,
             double timeout_seconds, std::string& error) {
  auto machine = Machine::Open(machine_dir, error);
  if (!machine) return static_cast<int>(steps.size());
  Feeder feeder{machine->state(), steps};
  double last_done = Now();
  while (!feeder.Done()) {
    double now = Now();
    std::size_t before = feeder.next;
    const keys::Step& st = steps[feeder.next];
    // Without a program taking keys, queue them as the buffer allows.
    if (st.kind == keys::Step::Kind::kKey) {
      if (bios::PushKey(machine->state(), st.key.code, st.key.shift)) ++feeder.next;
    } else {
      feeder.Advance(now);
    }
    if (feeder.next != before) {
      last_done = now;
      continue;
    }
    // A {Wait} ends by itself; anything else may wait for a program that
    // never comes.
    if (st.kind != keys::Step::Kind::kWait && now - last_done > timeout_seconds) break;
    ::usleep(1000);
  }
  if (feeder.Done()) return 0;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g s", timeout_seconds);
  switch (steps[feeder.next].kind) {
    case keys::Step::Kind::kWaitText:
      error = "the screen did not show \"" + steps[feeder.next].text + "\" within " + seconds;
      break;
    case keys::Step::Kind::kMouse:
      error = std::string("no program took the keys before the mouse step within ") + seconds;
      break;
    default:
      error =
          std::string("the keyboard buffer stayed full for ") + seconds + " (no program took keys)";
  }
  return static_cast<int>(steps.size() - feeder.next);
}

}  // namespace pc::harness

// The running program's view of the PC: its machine, its DOS environment,
// its command tail, and what the run-time keeps per process.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pc/machine/machine.h"

namespace pc {

// What a program answers when DOS reports a critical error (INT 24h).
enum class CriticalAction { kRetry, kFail };
// Critical error codes as INT 24h gives them: 0 write-protected, 2 drive not
// ready, 9 printer out of paper, ...; drive is 0 for A:, -1 for a device.
using CriticalErrorHandler = std::function<CriticalAction(int code, int drive)>;

// What ends a program's wait besides its time running out.
enum class WaitFor {
  kInput,  // input queued for the program, or the time up
  kTime,   // the whole time, whatever input arrives meanwhile
};

// Drawing on a real terminal; installed by the terminal front end. The
// platform calls it when a program waits and before it starts a child or ends.
class Display {
 public:
  virtual ~Display() = default;
  virtual void Present() = 0;
  // Waits up to `ms` (-1: no limit) for terminal input, turning it into
  // keys and mouse state, or for input another process queued; returns at
  // once when something arrived, and for an input wait also when keys wait
  // in the keyboard buffer.
  virtual void WaitInput(int ms, WaitFor what) = 0;
  virtual void BeforeChild() = 0;
  virtual void AfterChild() = 0;
  virtual void Finish() = 0;
};

class Process {
 public:
  // Sets up the program from its host start: PC_MACHINE or a transient machine.
  // Exits with a message on stderr when the machine cannot be used.
  static void Start(int argc, char** argv);
  // For tests: runs in `machine` with the given DOS environment and tail.
  static void StartWith(std::unique_ptr<Machine> machine, std::vector<std::string> environment,
                        std::string program_path, std::string tail);
  static bool Started();
  static Process& Current();
  // Ends the process object (tests, and the end of a program).
  static void Stop();

  Machine& machine() { return *machine_; }
  MachineState& state() { return machine_->state(); }
  const std::filesystem::path& bindir() const { return bindir_; }

  std::vector<std::string>& environment() { return environment_; }
  const std::string& program_path() const { return program_path_; }
  const std::string& tail() const { return tail_; }
  // How many of the machine's programs run in the chain that started this
  // one, itself included (0 for a host tool such as `pc run`).
  int nesting() const { return nesting_; }

  Display* display() { return display_.get(); }
  void set_display(std::unique_ptr<Display> d) { display_ = std::move(d); }

  CriticalErrorHandler& critical_handler() { return critical_handler_; }
  std::vector<std::function<void()>>& exit_procs() { return exit_procs_; }

  // Host fds behind DOS handles 0 and 1 when the caller redirected them; -1: CON.
  int redirect_in = -1;
  int redirect_out = -1;
  int redirect_out_drive = -1;  // its drive, so that its growth counts against free space
  int last_exit_code = 0;       // of the last child (DOS 4Dh)
  // Bytes the DOS environment block holds; 0 until the environment first
  // changes (pc/dos/env.h).
  std::size_t environment_capacity = 0;
  // Called whenever the program waits (for a key, for time): between two
  // of its own steps, where the run-time may end it.
  void (*on_wait)() = nullptr;

 private:
  std::unique_ptr<Machine> machine_;
  std::filesystem::path bindir_;
  std::vector<std::string> environment_;
  std::string program_path_;
  std::string tail_;
  int nesting_ = 0;
  std::unique_ptr<Display> display_;
  CriticalErrorHandler critical_handler_;
  std::vector<std::function<void()>> exit_procs_;
};

// Shorthands for the current process.
inline Machine& CurrentMachine() { return Process::Current().machine(); }
inline MachineState& State() { return Process::Current().state(); }

// Host environment variables through which a parent hands a child its start.
namespace env {
inline constexpr const char* kMachine = "PC_MACHINE";
inline constexpr const char* kProgram = "PC_PROGRAM";
inline constexpr const char* kTail = "PC_TAIL";
inline constexpr const char* kDosEnv = "PC_DOSENV";
inline constexpr const char* kBindir = "PC_BINDIR";
inline constexpr const char* kStdin = "PC_STDIN_FD";
inline constexpr const char* kStdout = "PC_STDOUT_FD";
// Set by the parent, beside the DOS environment, so no DOS program changes it.
inline constexpr const char* kNesting = "PC_NESTING";
}  // namespace env

std::string EncodeEnvironment(const std::vector<std::string>& entries);
std::vector<std::string> DecodeEnvironment(const std::string& encoded);

// Directory of the running executable: where the other programs lie.
std::filesystem::path ExecutableDir();

}  // namespace pc

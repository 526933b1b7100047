// The command processor's state and its one way of running a command line:
// redirection, drive change, built-in command, program or batch file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "outside/command/batch.h"
#include "outside/command/command_line.h"

namespace command_processor {

class Shell {
 public:
  // Runs one command line. A batch file runs to its end, unless it was
  // started from another batch file without CALL: then it takes that one's
  // place, as in DOS.
  void Run(std::string_view text);
  // CALL: a batch file runs and the caller goes on after it.
  void Call(std::string_view text);
  // The prompt loop until EXIT.
  void Interactive();

  std::string Prompt() const;

  bool echo() const { return echo_; }
  void set_echo(bool on) { echo_ = on; }
  int errorlevel() const { return errorlevel_; }
  bool exit_requested() const { return exit_requested_; }
  void RequestExit() { exit_requested_ = true; }
  // The batch file running, or null at the prompt or under /C.
  BatchFile* batch() { return batch_; }

 private:
  void Execute(const CommandLine& line, bool call);
  void RunProgram(const CommandLine& line, bool call);
  void RunBatch(const std::string& path, const CommandLine& line, bool call);
  void RunBatchLine(const std::string& raw);

  bool echo_ = true;
  int errorlevel_ = 0;
  bool exit_requested_ = false;
  BatchFile* batch_ = nullptr;
  int batch_depth_ = 0;
  bool batches_terminated_ = false;  // all batch files end, also those that CALLed
};

// The command line of a tail with /C or /c ("/C cd\" gives "cd\"); nullopt
// for an interactive start. Other switches (/P, /E:n) are ignored.
std::optional<std::string> CommandOfTail(std::string_view tail);

}  // namespace command_processor

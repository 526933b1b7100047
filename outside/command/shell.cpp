#include "outside/command/shell.h"

#include "outside/command/builtins/builtins.h"
#include "outside/command/ctrl_c.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "outside/command/prompt.h"
#include "outside/command/redirection.h"
#include "pc/dos/console.h"
#include "pc/dos/dir.h"
#include "pc/dos/env.h"
#include "pc/dos/exec.h"
#include "pc/dos/program_search.h"
#include "pc/machine/pstring.h"

namespace command_processor {

namespace dos = pc::dos;

namespace {

constexpr std::size_t kMaxTail = 126;  // a DOS command tail holds 126 characters
constexpr std::size_t kMaxInput = 127;
constexpr int kMaxBatchDepth = 200;  // batch files running inside one another by CALL

void ExecErrorMessage(dos::Error error) {
  switch (error) {
    case dos::Error::kFileNotFound:
    case dos::Error::kPathNotFound:
      Message(messages::kBadCommand);
      break;
    case dos::Error::kInsufficientMemory:
      Message(messages::kProgramTooBig);
      break;
    case dos::Error::kAccessDenied:
      Message(messages::kAccessDenied);
      break;
    default:
      Message(messages::kExecFailure);
      break;
  }
}

}  // namespace

std::optional<std::string> CommandOfTail(std::string_view tail) {
  for (std::size_t i = 0; i + 1 < tail.size(); ++i) {
    bool word_start = i == 0 || tail[i - 1] == ' ' || tail[i - 1] == '\t';
    if (word_start && tail[i] == '/' && (tail[i + 1] == 'C' || tail[i + 1] == 'c'))
      return std::string(Trim(tail.substr(i + 2)));
  }
  return std::nullopt;
}

std::string Shell::Prompt() const {
  auto format = dos::FindEnv("PROMPT");
  auto cwd = dos::CurrentDirectory();
  return ExpandPrompt(format && !format->empty() ? *format : kDefaultPrompt, cwd ? *cwd : "");
}

void Shell::Run(std::string_view text) { Execute(ParseCommandLine(text), false); }

void Shell::Call(std::string_view text) { Execute(ParseCommandLine(text), true); }

void Shell::Interactive() {
  bool after_command = true;
  std::string last;  // DOS's template: F1 and F3 take from it
  while (!exit_requested_) {
    if (echo_) {
      // DOS puts a blank line between a command's output and the next
      // prompt; an empty line just gets the prompt again.
      if (after_command) OutLine();
      Out(Prompt());
    }
    auto typed = pc::dos::ReadCommandLine(kMaxInput, last);
    if (!typed) {
      // Given up with Ctrl-C: the prompt again, the template kept.
      after_command = true;
      continue;
    }
    std::string line = *typed;
    last = line;
    std::string_view l = Trim(line);
    after_command = !l.empty();
    if (!l.empty() && l.front() == ':') continue;  // a label at the prompt does nothing
    ForgetBreak();
    Run(line);
  }
}

void Shell::Execute(const CommandLine& line, bool call) {
  if (!line.error.empty()) {
    Message(line.error);
    return;
  }
  Redirection redirection;
  if (!redirection.Apply(line)) return;
  if (line.command.empty()) return;
  if (line.command.size() == 2 && line.command[1] == ':' && Trim(line.arguments).empty()) {
    builtins::ChangeDrive(line.command[0]);
    return;
  }
  if (auto builtin = builtins::Find(line.command, line.arguments)) {
    builtin->run(*this, builtin->arguments);
    return;
  }
  RunProgram(line, call);
}

void Shell::RunProgram(const CommandLine& line, bool call) {
  auto program = dos::FindProgram(line.command);
  if (!program) {
    Message(messages::kBadCommand);
    return;
  }
  if (program->batch) {
    RunBatch(program->path, line, call);
    return;
  }
  dos::Error error = dos::Exec(program->path, pc::Cut(line.arguments, kMaxTail));
  if (error != dos::Error::kNone) {
    ExecErrorMessage(error);
    return;
  }
  errorlevel_ = dos::ChildExitCode();
}

void Shell::RunBatch(const std::string& path, const CommandLine& line, bool call) {
  auto loaded = LoadBatch(path, line.command, line.arguments);
  if (!loaded) {
    Message(messages::kBatchFileMissing);
    return;
  }
  if (batch_ && !call) {
    *batch_ = std::move(*loaded);  // the running loop goes on with this file
    return;
  }
  // Each CALL holds the batch files that called it; DOS runs out of memory
  // for them at some depth, and so do we, before the stack does.
  if (batch_depth_ >= kMaxBatchDepth) {
    Message(messages::kInsufficientMemory);
    return;
  }
  BatchFile* outer = batch_;
  bool outer_echo = echo_;
  batch_ = &*loaded;
  ++batch_depth_;
  while (!exit_requested_ && !batches_terminated_ && batch_->next < batch_->lines.size()) {
    std::string raw = batch_->lines[batch_->next++];
    RunBatchLine(raw);
    // DOS looks for Ctrl-C between the lines, as on all its console work.
    if (TakeBreak()) batches_terminated_ = TerminateBatch();
  }
  --batch_depth_;
  if (batch_depth_ == 0) batches_terminated_ = false;
  batch_ = outer;
  // Echo comes back on when the outermost batch file ends.
  if (!outer) echo_ = outer_echo;
}

void Shell::RunBatchLine(const std::string& raw) {
  std::string text = ExpandBatchLine(raw, batch_->parameters,
                                     [](std::string_view name) { return dos::GetEnv(name); });
  std::string_view t = Trim(text);
  if (t.empty() || t.front() == ':') return;
  CommandLine line = ParseCommandLine(t);
  if (echo_ && !line.quiet) {
    OutLine();
    OutLine(Prompt() + std::string(t));
  }
  Execute(line, false);
}

}  // namespace command_processor

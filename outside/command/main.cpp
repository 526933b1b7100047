// COMMAND.COM: "/C LINE" (or "/c LINE") runs one command line and ends;
// without /C it is a prompt until EXIT. Every command is carried out here,
// never by a host shell. The exit code is the last program's.
#include "outside/command/critical_error.h"
#include "outside/command/shell.h"
#include "pc/dos/env.h"
#include "pc/runtime/runtime.h"

namespace {

int Body() {
  command_processor::InstallCriticalErrorHandler();
  command_processor::Shell shell;
  if (auto line = command_processor::CommandOfTail(pc::dos::CommandTail())) {
    shell.Run(*line);
  } else {
    shell.Interactive();
  }
  return shell.errorlevel();
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

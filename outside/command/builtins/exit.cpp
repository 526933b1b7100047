/*
 * Answers EXIT by asking the shell to end, ignoring any arguments.
 */
#include "outside/command/builtins/builtins.h"
#include "outside/command/shell.h"

namespace command_processor::builtins {

void Exit(Shell& shell, std::string_view) { shell.RequestExit(); }

}  // namespace command_processor::builtins

#include "outside/command/builtins/builtins.h"
#include "outside/command/shell.h"

namespace command_processor::builtins {

// CALL runs a batch file and comes back to the line after it.
void Call(Shell& shell, std::string_view arguments) { shell.Call(arguments); }

}  // namespace command_processor::builtins

/*
 * Erases the first of the batch's parameters; outside a batch file, or with none left, nothing
 * changes.
 */
#include "outside/command/builtins/builtins.h"
#include "outside/command/shell.h"

namespace command_processor::builtins {

// %1 becomes %0, %2 becomes %1, ...
void Shift(Shell& shell, std::string_view) {
  BatchFile* batch = shell.batch();
  if (batch && !batch->parameters.empty()) batch->parameters.erase(batch->parameters.begin());
}

}  // namespace command_processor::builtins

#include "outside/command/builtins/builtins.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "outside/command/shell.h"

namespace command_processor::builtins {

// Only a batch file has labels; a missing label ends the batch file.
void Goto(Shell& shell, std::string_view arguments) {
  BatchFile* batch = shell.batch();
  if (!batch) return;
  auto line = FindLabel(batch->lines, arguments);
  if (!line) {
    Message(messages::kLabelNotFound);
    batch->next = batch->lines.size();
    return;
  }
  batch->next = *line + 1;
}

}  // namespace command_processor::builtins

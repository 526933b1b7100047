#include "outside/command/builtins/builtins.h"
#include "outside/command/ctrl_c.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"

namespace command_processor::builtins {

void Pause(Shell&, std::string_view) {
  Out(messages::kPressAnyKey);
  // A Ctrl-C ends the line itself; the batch file then asks.
  if (ReadKeyUnlessBreak()) OutLine();
}

}  // namespace command_processor::builtins

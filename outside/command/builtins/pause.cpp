#include "outside/command/builtins/builtins.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/bios/keyboard.h"

namespace command_processor::builtins {

void Pause(Shell&, std::string_view) {
  Out(messages::kPressAnyKey);
  pc::bios::ReadKey();
  OutLine();
}

}  // namespace command_processor::builtins

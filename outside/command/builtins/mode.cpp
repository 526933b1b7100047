#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/bios/video.h"
#include "pc/machine/cp437.h"

namespace command_processor::builtins {

// MODE CO80 | BW80 | 80 | MONO: back to the 25-row text mode, e.g. after a
// font of another height was loaded.
void Mode(Shell&, std::string_view arguments) {
  auto words = Words(arguments);
  if (words.empty()) {
    Message(messages::kParameterMissing);
    return;
  }
  std::string mode = pc::cp437::ToUpper(words[0]);
  uint8_t number = mode == "CO80" || mode == "80" ? 3 : mode == "BW80" ? 2 : mode == "MONO" ? 7 : 0;
  if (words.size() > 1 || number == 0 || !pc::bios::SetVideoMode(number))
    Message(messages::kInvalidParameter);
}

}  // namespace command_processor::builtins

#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "pc/dos/env.h"

namespace command_processor::builtins {

// PROMPT TEXT sets the prompt; PROMPT alone goes back to the default.
void Prompt(Shell&, std::string_view arguments) {
  std::string_view text = Trim(arguments);
  if (!text.empty() && text.front() == '=') text = Trim(text.substr(1));
  SetVariable("PROMPT", text);
}

}  // namespace command_processor::builtins

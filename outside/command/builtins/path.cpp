#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos/env.h"
#include "pc/machine/cp437.h"

namespace command_processor::builtins {

// PATH shows the search path, PATH ; clears it, PATH DIRS (or PATH=DIRS)
// sets it in upper case, as DOS keeps it.
void Path(Shell&, std::string_view arguments) {
  std::string_view text = Trim(arguments);
  if (!text.empty() && text.front() == '=') text = Trim(text.substr(1));
  if (text.empty()) {
    std::string path = pc::dos::GetEnv("PATH");
    OutLine(path.empty() ? std::string(messages::kNoPath) : "PATH=" + path);
    return;
  }
  SetVariable("PATH", text == ";" ? std::string() : pc::cp437::ToUpper(text));
}

}  // namespace command_processor::builtins

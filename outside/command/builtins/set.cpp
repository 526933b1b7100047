#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos/env.h"
#include "pc/machine/cp437.h"

namespace command_processor::builtins {

// SET lists the environment; SET NAME=VALUE sets a variable (the name in
// upper case, the value as typed), SET NAME= removes it.
void Set(Shell&, std::string_view arguments) {
  std::string_view text = Trim(arguments);
  if (text.empty()) {
    for (const std::string& entry : pc::dos::Environment()) OutLine(entry);
    return;
  }
  std::size_t eq = text.find('=');
  std::string_view name =
      eq == std::string_view::npos ? std::string_view() : Trim(text.substr(0, eq));
  if (name.empty()) {
    Message(messages::kSyntaxError);
    return;
  }
  SetVariable(pc::cp437::ToUpper(name), text.substr(eq + 1));
}

}  // namespace command_processor::builtins

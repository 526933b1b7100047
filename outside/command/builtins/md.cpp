/*
 * Creates the one directory named in the tail and turns a DOS error into a message.
 */
#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos/dir.h"

namespace command_processor::builtins {

void Md(Shell&, std::string_view arguments) {
  auto parameters = Parameters(arguments, 1, 1);
  if (!parameters) return;
  const auto& words = *parameters;
  // Write protection and drive errors get their own texts; other failures show this one.
  if (pc::dos::Error e = pc::dos::MakeDirectory(words[0]); e != pc::dos::Error::kNone)
    FileErrorMessage(e, messages::kUnableToCreateDirectory);
}

}  // namespace command_processor::builtins

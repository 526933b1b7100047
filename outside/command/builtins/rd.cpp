/*
 * Removes the one directory named in the tail and reports a failure on the screen.
 */
#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos/dir.h"

namespace command_processor::builtins {

void Rd(Shell&, std::string_view arguments) {
  auto parameters = Parameters(arguments, 1, 1);
  if (!parameters) return;
  const auto& words = *parameters;
  pc::dos::Error e = pc::dos::RemoveDirectory(words[0]);
  // Told apart here because FileErrorMessage has no case for it and would show the general text
  // without the name.
  if (e == pc::dos::Error::kRemoveCurrentDirectory)
    Message(std::string(messages::kRemoveCurrentDirectory) + words[0]);
  else if (e != pc::dos::Error::kNone)
    FileErrorMessage(e, messages::kInvalidPathOrNotEmpty);
}

}  // namespace command_processor::builtins

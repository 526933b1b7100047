#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos_dir.h"

namespace command_processor::builtins {

void Rd(Shell&, std::string_view arguments) {
  auto words = Words(arguments);
  if (words.empty()) {
    Message(messages::kParameterMissing);
    return;
  }
  if (words.size() > 1) {
    Message(messages::kTooManyParameters);
    return;
  }
  pc::dos::Error e = pc::dos::RemoveDirectory(words[0]);
  if (e == pc::dos::Error::kRemoveCurrentDirectory)
    Message(std::string(messages::kRemoveCurrentDirectory) + words[0]);
  else if (e != pc::dos::Error::kNone)
    FileErrorMessage(e, messages::kInvalidPathOrNotEmpty);
}

}  // namespace command_processor::builtins

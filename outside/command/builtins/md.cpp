#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos_dir.h"

namespace command_processor::builtins {

void Md(Shell&, std::string_view arguments) {
  auto words = Words(arguments);
  if (words.empty()) {
    Message(messages::kParameterMissing);
    return;
  }
  if (words.size() > 1) {
    Message(messages::kTooManyParameters);
    return;
  }
  if (pc::dos::Error e = pc::dos::MakeDirectory(words[0]); e != pc::dos::Error::kNone)
    FileErrorMessage(e, messages::kUnableToCreateDirectory);
}

}  // namespace command_processor::builtins

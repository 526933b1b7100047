#include "outside/command/builtins/builtins.h"
#include "outside/command/builtins/name_pattern.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos/file.h"

namespace command_processor::builtins {

// REN SOURCE NEWNAME: the source may have a drive, a directory and
// wildcards; the new name is a name only, a pattern over the old ones.
void Ren(Shell&, std::string_view arguments) {
  auto parameters = Parameters(arguments, 2, 2);
  if (!parameters) return;
  const auto& words = *parameters;
  if (words[1].find_first_of("\\:") != std::string::npos) {
    Message(messages::kInvalidParameter);
    return;
  }
  FileList list = ListFiles(words[0], 0);
  if (list.files.empty()) {
    Message(messages::kDuplicateOrNotFound);
    return;
  }
  for (const auto& file : list.files) {
    std::string target = list.directory + ApplyNamePattern(file.name, words[1]);
    if (pc::dos::Rename(list.directory + file.name, target) != pc::dos::Error::kNone)
      Message(messages::kDuplicateOrNotFound);
  }
}

}  // namespace command_processor::builtins

#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos/file.h"
#include "pc/runtime/crt.h"

namespace command_processor::builtins {

namespace {

bool AllOf(std::string_view part, std::size_t question_marks) {
  return part == "*" ||
         (part.size() >= question_marks && part.find_first_not_of('?') == std::string_view::npos);
}

// "*.*" and its like: DOS asks before it empties a directory.
bool NamesAllFiles(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return name == "*";
  return AllOf(name.substr(0, dot), 8) && AllOf(name.substr(dot + 1), 3);
}

bool Confirmed() {
  Ask(messages::kAllFilesDeleted);
  std::string answer = pc::crt::ReadLine();
  return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

}  // namespace

// Deletes the files a pattern matches. The search does not find hidden and
// system files, and read-only ones are refused by DOS ("Access denied").
void Del(Shell&, std::string_view arguments) {
  auto parameters = Parameters(arguments, 1, 1, Switches::kSkip);
  if (!parameters) return;
  const auto& names = *parameters;
  FileList list = ListFiles(names[0], 0);
  if (NamesAllFiles(std::string_view(list.pattern).substr(list.directory.size())) && !Confirmed())
    return;
  if (list.files.empty()) {
    Message(messages::kFileNotFound);
    return;
  }
  for (const auto& file : list.files) {
    pc::dos::Error e = pc::dos::Delete(list.directory + file.name);
    if (e != pc::dos::Error::kNone) FileErrorMessage(e, messages::kAccessDenied);
  }
}

}  // namespace command_processor::builtins

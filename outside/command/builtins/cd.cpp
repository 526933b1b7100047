#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos/dir.h"
#include "pc/dos/path.h"

namespace command_processor::builtins {

// CD alone shows the current directory, CD D: that of drive D; CD DIR
// changes the directory of the drive DIR names (not the current drive).
void Cd(Shell&, std::string_view arguments) {
  auto parameters = Parameters(arguments, 0, 1);
  if (!parameters) return;
  const auto& words = *parameters;
  if (words.empty()) {
    OutLine(pc::dos::CurrentDirectory().value());
    return;
  }
  const std::string& target = words[0];
  if (target.size() >= 2 && target[1] == ':') {
    auto drive = DriveIndex(target[0]);
    if (!drive || !pc::dos::DriveExists(*drive)) {
      Message(messages::kInvalidDrive);
      return;
    }
    if (target.size() == 2) {
      OutLine(pc::dos::CurrentDirectory(*drive).value());
      return;
    }
  }
  if (pc::dos::Error e = pc::dos::ChangeDirectory(target); e != pc::dos::Error::kNone)
    FileErrorMessage(e, messages::kInvalidDirectory);
}

}  // namespace command_processor::builtins

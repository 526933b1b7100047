#include "screenlib/dos_command.h"

#include "pc/dos/env.h"
#include "pc/dos/exec.h"
#include "pc/machine/pstring.h"

namespace screenlib {

std::string ShellTail(std::string_view command) {
  return std::string(pc::Cut("/C " + std::string(command), 255));
}

pc::dos::Error TScreen::DosCommand(std::string_view command) {
  const std::string tail = ShellTail(command);
  // Under DOS the run-time's interrupt vectors are handed back around the
  // child and taken again after it; a child of the virtual PC takes over
  // none of ours, so there is nothing to hand over here.
  const std::string comspec = pc::dos::GetEnv("comspec");
  // The machine keeps the current drive and directories, so the child's
  // drive change or cd is in force for us when it returns.
  const pc::dos::Error error = pc::dos::Exec(comspec, tail);
  if (error != pc::dos::Error::kNone) ShowMessage(pc::dos::Code(error));
  return error;
}

}  // namespace screenlib

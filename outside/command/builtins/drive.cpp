#include "outside/command/builtins/builtins.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos/dir.h"
#include "pc/dos/path.h"

namespace command_processor::builtins {

// The current drive belongs to the machine, so the change holds for
// whoever started us too.
void ChangeDrive(char letter) {
  auto drive = DriveIndex(letter);
  if (!drive || !pc::dos::DriveExists(*drive)) {
    Message(messages::kInvalidDrive);
    return;
  }
  if (pc::dos::Error e = pc::dos::CheckDriveReady(*drive); e != pc::dos::Error::kNone) {
    FileErrorMessage(e, messages::kInvalidDrive);
    return;
  }
  // The drive exists and is ready: checked just above.
  pc::dos::IgnoreError(pc::dos::SetCurrentDrive(*drive));
}

}  // namespace command_processor::builtins

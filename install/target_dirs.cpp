// The target directory: made and entered on the target drive.
#include "install/config.h"
#include "install/installer.h"
#include "install/rules.h"
#include "pc/dos/dir.h"

namespace install {

void TInstaller::MakeTargetDirs() {
  // A target directory that cannot be made or entered is not reported: the
  // installation goes on where it stands, and its end checks what arrived.
  // DosCommand itself shows a command processor that cannot start.
  pc::dos::IgnoreError(DosCommand(std::string(1, TargetDrive) + ":"));
  pc::dos::IgnoreError(DosCommand("cd\\"));
  const std::string below_root(
      TargetDir.view().substr(TargetDir.size() < 3 ? TargetDir.size() : 3));
  pc::dos::IgnoreError(pc::dos::MakeDirectory(below_root));
  pc::dos::IgnoreError(pc::dos::ChangeDirectory(below_root));
  for (const std::string& name : SubDirNames(SubDirs))
    pc::dos::IgnoreError(pc::dos::MakeDirectory(name));
}

}  // namespace install

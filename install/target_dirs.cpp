// The target directory: made and entered on the target drive.
#include "install/config.h"
#include "install/installer.h"
#include "install/rules.h"
#include "pc/dos_dir.h"

namespace install {

void TInstaller::MakeTargetDirs() {
  DosCommand(std::string(1, TargetDrive) + ":");
  DosCommand("cd\\");
  // Our own directory calls, not the command processor's; their errors are
  // not reported, the installation goes on where it stands.
  const std::string below_root(
      TargetDir.view().substr(TargetDir.size() < 3 ? TargetDir.size() : 3));
  pc::dos::MakeDirectory(below_root);
  pc::dos::ChangeDirectory(below_root);
  for (const std::string& name : SubDirNames(SubDirs)) pc::dos::MakeDirectory(name);
}

}  // namespace install

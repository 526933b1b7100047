// INSTALL: installs the menu product from its distribution disk into the
// directory MENU of a hard disk.
#include "install/installer.h"
#include "install/rules.h"
#include "pc/dos/env.h"
#include "pc/runtime/runtime.h"

namespace {

install::TInstaller Installer;

int Body() {
  install::Selected = {};
  install::TempDir = std::string_view(install::TempOr(pc::dos::GetEnv("TEMP"), 100));
  install::SnapshotName = std::string_view(install::TempDir.str() + "\\install");
  Installer.Init(0, true, install::SnapshotName);
  Installer.RunSteps();
  Installer.Done(install::SnapshotName);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

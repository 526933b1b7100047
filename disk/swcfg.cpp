// sw-cfg.vex: stands in for the product's configuration program. INSTALL
// runs it from the target directory at the very end; it hands over to
// BOOTSET, which lies in that same directory.
#include "pc/dos/exec.h"
#include "pc/runtime/runtime.h"

namespace {

// Ends as BOOTSET ended, or with the DOS error when it cannot start.
int Body() {
  if (pc::dos::Error e = pc::dos::Exec("BOOTSET.EXE", ""); e != pc::dos::Error::kNone)
    return pc::dos::Code(e);
  return pc::dos::ChildExitCode();
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

// sw-cfg.vex: stands in for the product's configuration program. INSTALL
// runs it from the target directory at the very end; it hands over to
// BOOTSET, which lies in that same directory.
#include "pc/dos_exec.h"
#include "pc/runtime.h"

namespace {

int Body() {
  pc::dos::Exec("BOOTSET.EXE", "");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

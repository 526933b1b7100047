// Copies a file: the tail is "SOURCE TARGET".
#include "pc/dos/env.h"
#include "pc/runtime/runtime.h"
#include "screenlib/file_copy.h"

namespace {

int Body() {
  screenlib::CopyFile(pc::dos::ParamStr(1), pc::dos::ParamStr(2));
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

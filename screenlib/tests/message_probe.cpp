// Shows numbered messages, as its tail says:
//   message N;  checkio RESULT (set as the pending I/O result first)
// and the common actions of script.h.
#include "pc/runtime/runtime.h"
#include "screenlib/screen.h"
#include "screenlib/tests/script.h"

namespace {

int Body() {
  static screenlib::TScreen screen;
  for (const auto& a : screenlib::testing::Actions()) {
    if (screenlib::testing::CommonAction(a)) continue;
    if (a.verb == "message") {
      screen.ShowMessage(a.Int(0));
    } else if (a.verb == "checkio") {
      pc::rt::SetIoResult(a.Int(0));
      screen.CheckIO();
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

// Runs DOS commands through the command processor, as its tail says:
//   dos COMMAND (then writes "weiter");  pwd (reports the current directory)
// and the common actions of script.h.
#include "pc/dos/dir.h"
#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"
#include "screenlib/dos_command.h"
#include "screenlib/tests/script.h"

namespace {

int Body() {
  static screenlib::TScreen screen;
  for (const auto& a : screenlib::testing::Actions()) {
    if (screenlib::testing::CommonAction(a)) continue;
    if (a.verb == "dos") {
      // DosCommand shows its own failure.
      pc::dos::IgnoreError(screen.DosCommand(a.args));
      pc::crt::WriteLine("weiter");
    } else if (a.verb == "pwd") {
      auto dir = pc::dos::CurrentDirectory();
      screenlib::testing::Report("pwd " + (dir ? *dir : std::string("?")));
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

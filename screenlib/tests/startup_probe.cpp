// Runs the start-up object, as its tail says:
//   init CPU MOUSE NAME;  done NAME;  checkcpu N;  mousemode M
//   adapter (DetectAdapter alone);  report (adapter, colour, CPU class)
// and the common actions of script.h.
#include <string>

#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"
#include "screenlib/screen.h"
#include "screenlib/tests/script.h"

namespace {

int Body() {
  static screenlib::TScreen screen;
  for (const auto& a : screenlib::testing::Actions()) {
    if (screenlib::testing::CommonAction(a)) continue;
    if (a.verb == "init") {
      screen.Init(a.Int(0), a.Int(1) != 0, a.Text(2));
    } else if (a.verb == "done") {
      screen.Done(a.args);
    } else if (a.verb == "checkcpu") {
      screenlib::CheckCpu(a.Int(0));
      pc::crt::WriteLine("weiter");
    } else if (a.verb == "mousemode") {
      screenlib::MouseMode = static_cast<uint8_t>(a.Int(0));
    } else if (a.verb == "adapter") {
      screenlib::DetectAdapter();
    } else if (a.verb == "report") {
      screenlib::testing::Report(screenlib::AdapterName.str() + "|" +
                                 std::to_string(screenlib::ColourDisplay) + "|" +
                                 std::to_string(screenlib::CpuClass));
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

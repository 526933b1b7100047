// Takes and restores screen snapshots, as its tail says:
//   save NAME;  restore NAME;  saverows ROWS NAME;  restorerows ROWS NAME
// and the common actions of script.h.
#include "pc/runtime/runtime.h"
#include "screenlib/snapshot.h"
#include "screenlib/tests/script.h"

namespace {

int Body() {
  for (const auto& a : screenlib::testing::Actions()) {
    if (screenlib::testing::CommonAction(a)) continue;
    if (a.verb == "save")
      screenlib::ScreenSnapshot(a.args, true);
    else if (a.verb == "restore")
      screenlib::ScreenSnapshot(a.args, false);
    else if (a.verb == "saverows")
      screenlib::ScreenSnapshotRows(a.Text(1), true, a.Int(0));
    else if (a.verb == "restorerows")
      screenlib::ScreenSnapshotRows(a.Text(1), false, a.Int(0));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

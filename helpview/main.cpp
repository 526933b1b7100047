// HELPVIEW <name>: shows the help file <name>.hlf page by page.
#include "helpview/help_pager.h"
#include "pc/dos/env.h"
#include "pc/runtime/runtime.h"
#include "screenlib/screen.h"

namespace {

int Body() {
  static screenlib::TScreen screen;
  static helpview::THelpPager pager(screen);
  pager.Init(pc::dos::ParamStr(1));
  pager.Run();
  pager.Done();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

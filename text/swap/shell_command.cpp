#include "text/swap/shell_command.h"

#include "framework/heap.h"
#include "framework/screen.h"
#include "pc/dos/env.h"
#include "pc/machine/cp437.h"
#include "pc/machine/pstring.h"
#include "pc/runtime/crt.h"
#include "text/swap/swap_exec.h"

namespace text {

namespace {

using namespace pc::literals;

// At the cursor over the framework's screen as it stands; the lines go at
// the next flush.
void ReportNoSwapSpace() {
  fw::screen::Lend();
  pc::crt::WriteLine("Unable to allocate swap space");
  pc::crt::WriteLine("Programm kann nicht mehr ausgeführt werden !"_cp437.str());
  pc::crt::WriteLine("Bitte die HOTLINE verständigen. " SUPPORT_PHONE ""_cp437.str());
  pc::crt::ReadLine();
}

}  // namespace

std::string ShellTail(std::string_view command) {
  return std::string(pc::Cut("/c " + std::string(command), 255));
}

std::string SwapPath() { return pc::dos::GetEnv("TEMP") + "\\MENUSWAP.$$$"; }

void ShellCommand(fw::TApplication& app, std::string_view command) {
  const std::string tail = ShellTail(command);
  if (!swap::PrepareSwap(fw::heap::Used(), SwapPath())) {
    ReportNoSwapSpace();
    return;
  }
  // The framework lets go of the machine for the child, in this order: the
  // critical-error handler, keyboard and mouse, the screen (start mode,
  // cleared). It holds no DOS memory of its own here: the swap module lets
  // go of the image.
  app.Suspend();
  pc::crt::WriteLine("Ausgelagerte Bytes : " + std::to_string(swap::SwapByteCount) + " on disk");
  // A child here is a process of its own and takes over none of our
  // interrupt vectors, so there are none to hand back around it. The result
  // is not looked at: a command processor that cannot be started leaves the
  // viewer to come back as after a run.
  swap::RunSwapped(pc::dos::GetEnv("COMSPEC"), tail);
  swap::ReleaseSwap();
  app.Resume();
}

}  // namespace text

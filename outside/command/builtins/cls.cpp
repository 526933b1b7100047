#include "outside/command/builtins/builtins.h"
#include "pc/dos/file.h"
#include "pc/runtime/crt.h"

namespace command_processor::builtins {

void Cls(Shell&, std::string_view) {
  // Only the screen can be cleared; redirected, CLS writes nothing.
  if (pc::dos::IsConsole(pc::dos::kStdout)) pc::crt::ClrScr();
}

}  // namespace command_processor::builtins

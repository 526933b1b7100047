#include "outside/command/ctrl_c.h"

#include <cctype>
#include <string>

#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/bios_keyboard.h"

namespace command_processor {

namespace {

// Ctrl-C with any scan code; the BIOS stores Ctrl-Break as 0000h.
bool IsBreak(uint16_t key) { return (key & 0xFF) == 0x03 || key == 0x0000; }

}  // namespace

bool BreakPressed() {
  auto key = pc::bios::CheckKey();
  if (!key || !IsBreak(*key)) return false;
  pc::bios::ReadKey();
  Message("^C");
  return true;
}

bool TerminateBatch() {
  for (;;) {
    Ask(messages::kTerminateBatch);
    char answer = static_cast<char>(std::toupper(pc::bios::ReadKey() & 0xFF));
    if (answer == 'Y' || answer == 'N') {
      Message(std::string(1, answer));
      return answer == 'Y';
    }
    Message("");
  }
}

}  // namespace command_processor

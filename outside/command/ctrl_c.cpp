#include "outside/command/ctrl_c.h"

#include <cctype>
#include <string>

#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/bios/keyboard.h"

namespace command_processor {

namespace {

// Ctrl-C with any scan code; the BIOS stores Ctrl-Break as 0000h.
bool IsBreak(uint16_t key) { return (key & 0xFF) == 0x03 || key == 0x0000; }

bool g_taken = false;  // by a command, since the last TakeBreak

}  // namespace

bool BreakPressed() {
  auto key = pc::bios::CheckKey();
  if (!key || !IsBreak(*key)) return false;
  pc::bios::ReadKey();
  Message("^C");
  g_taken = true;
  return true;
}

bool ReadKeyUnlessBreak() {
  if (!IsBreak(pc::bios::ReadKey())) return true;
  Message("^C");
  g_taken = true;
  return false;
}

bool TakeBreak() {
  bool taken = g_taken || BreakPressed();
  g_taken = false;
  return taken;
}

void ForgetBreak() { g_taken = false; }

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

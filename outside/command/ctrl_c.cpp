/*
 * Takes break keys from the keyboard and remembers them in one flag, so that a command can stop at
 * once and TakeBreak can still report it afterwards.
 */
#include "outside/command/ctrl_c.h"

#include <cctype>
#include <string>

#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/bios/keyboard.h"
#include "pc/dos/console.h"

namespace command_processor {

namespace {

bool g_taken = false;  // by a command, since the last TakeBreak

}  // namespace

bool BreakPressed() {
  auto key = pc::bios::CheckKey();
  if (!key || !pc::dos::IsBreakKey(*key)) return false;
  pc::bios::ReadKey();
  Message("^C");
  g_taken = true;
  return true;
}

bool ReadKeyUnlessBreak() {
  if (!pc::dos::IsBreakKey(pc::bios::ReadKey())) return true;
  Message("^C");
  g_taken = true;
  return false;
}

bool TakeBreak() {
  // A remembered break is enough: the keyboard is then not looked at, and a key waiting there
  // stays.
  bool taken = g_taken || BreakPressed();
  // Cleared last, because BreakPressed sets the flag too.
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

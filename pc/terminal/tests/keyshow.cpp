// A program for the terminal tests: shows the BIOS word of every key it
// reads, and the mouse whenever it changes; Ctrl-Q ends.
#include <cstdio>
#include <string>

#include "pc/bios/keyboard.h"
#include "pc/bios/mouse.h"
#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"

namespace {

int Body() {
  pc::bios::MouseReset();
  pc::bios::MouseShow();
  pc::crt::WriteLine("Tasten:");
  pc::bios::MouseStatus last = pc::bios::MouseGetStatus();
  for (;;) {
    pc::bios::MouseStatus m = pc::bios::MouseGetStatus();
    if (m.x != last.x || m.y != last.y || m.buttons != last.buttons) {
      pc::crt::WriteLine("Maus " + std::to_string(m.x / 8 + 1) + " " + std::to_string(m.y / 8 + 1) +
                         " " + std::to_string(m.buttons));
      last = m;
    }
    if (!pc::bios::KeyWaiting()) continue;
    uint16_t code = pc::bios::ReadKey();
    if (code == 0x1011) return 0;
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", code);
    pc::crt::WriteLine("Taste " + std::string(hex));
  }
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

/*
 * Reads a line key by key from the BIOS keyboard, echoing to the screen as it edits, until Enter.
 */
#include "pc/dos_console.h"

#include "pc/bios_keyboard.h"
#include "pc/crt.h"

namespace pc::dos {

namespace {
constexpr std::size_t kMaxLine = 126;  // characters before CR LF: 128 bytes in all
constexpr char kCtrlZ = 0x1A;
constexpr uint8_t kF6Scan = 0x40;
}  // namespace

std::string ReadConsoleLine() {
  std::string line;
  for (;;) {
    uint16_t key = bios::ReadKey();
    char ch = static_cast<char>(key & 0xFF);
    if (ch == '\r') break;
    if (ch == '\b') {
      // Nothing typed, nothing to rub out: text before the input stays.
      if (line.empty()) continue;
      // "^Z" took two cells.
      crt::Write(line.back() == kCtrlZ ? "\b\b  \b\b" : "\b \b");
      line.pop_back();
      continue;
    }
    if (ch == 0 && key >> 8 == kF6Scan) ch = kCtrlZ;
    // Checked after Enter and Backspace, so a full line can still be ended or shortened.
    if (line.size() >= kMaxLine) continue;
    if (ch == kCtrlZ) {
      line += ch;
      crt::Write("^Z");
    } else if (static_cast<uint8_t>(ch) >= 0x20) {
      line += ch;
      crt::WriteChar(ch);
    }
  }
  crt::Write("\r\n");
  return line + "\r\n";
}

}  // namespace pc::dos

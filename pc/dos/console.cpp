/*
 * Provides console output with tab stops and line input with a template, both drawn through the
 * BIOS teletype. EditLine, ReadCommandLine and ReadConsoleLine share the editor Edit and differ in
 * whether Ctrl-Z goes into the line and whether a break key cancels it.
 */
#include "pc/dos/console.h"

#include <algorithm>

#include "pc/bios/keyboard.h"
#include "pc/bios/teletype.h"
#include "pc/bios/video.h"

namespace pc::dos {

namespace {
constexpr std::size_t kMaxLine = 126;  // characters before CR LF: 128 bytes in all
constexpr char kCtrlC = 0x03, kCtrlZ = 0x1A, kEsc = 0x1B;
constexpr uint8_t kF1 = 0x3B, kF3 = 0x3D, kF6 = 0x40, kRight = 0x4D;
constexpr int kTabStop = 8;
}  // namespace

void WriteConsole(std::string_view text) {
  for (std::size_t tab; (tab = text.find('\t')) != std::string_view::npos;) {
    bios::Teletype(text.substr(0, tab));
    // The text before the tab is already out, so the cursor column is current: column 5 gets 3
    // spaces and column 8 gets 8.
    bios::Teletype(std::string(kTabStop - bios::CursorColumn() % kTabStop, ' '));
    text.remove_prefix(tab + 1);
  }
  bios::Teletype(text);
}

// Either the character is Ctrl-C, whatever the scan code, or the whole code is zero.
bool IsBreakKey(uint16_t key) { return (key & 0xFF) == kCtrlC || key == 0x0000; }

namespace {
std::optional<std::string> Edit(std::size_t max, std::string_view line_template, bool keep_ctrl_z,
                                bool break_cancels) {
  std::string line;
  auto echo = [](char ch) { bios::Teletype(std::string_view(&ch, 1)); };
  auto take_back = [&] {
    if (line.empty()) return;
    // "^Z" took two cells.
    bios::Teletype(line.back() == kCtrlZ ? "\b\b  \b\b" : "\b \b");
    line.pop_back();
  };
  auto copy_until = [&](std::size_t end) {
    end = std::min({end, line_template.size(), max});
    while (line.size() < end) {
      line += line_template[line.size()];
      echo(line.back());
    }
  };
  for (;;) {
    uint16_t key = bios::ReadKey();
    // Tested before the key is split up, since code 0x0000 would otherwise pass as a key without a
    // character.
    if (break_cancels && IsBreakKey(key)) {
      bios::Teletype("^C\r\n");
      return std::nullopt;
    }
    char ch = static_cast<char>(key & 0xFF);
    uint8_t scan = static_cast<uint8_t>(key >> 8);
    if (ch == '\r') break;
    if (ch == '\b') {
      take_back();
      continue;
    }
    if (ch == kEsc) {
      // The line is cancelled where it stands (in a window too); the
      // template stays.
      while (!line.empty()) take_back();
      continue;
    }
    // F6 becomes Ctrl-Z here, ahead of the next test, which would discard it as a key without a
    // character.
    if (keep_ctrl_z && ch == 0 && scan == kF6) ch = kCtrlZ;
    if (ch == 0) {
      if (scan == kF1 || scan == kRight) copy_until(line.size() + 1);
      if (scan == kF3) copy_until(line_template.size());
      continue;
    }
    // A full line takes no more characters, but Enter, Backspace and Esc were handled above and
    // still work.
    if (line.size() >= max) continue;
    if (keep_ctrl_z && ch == kCtrlZ) {
      line += ch;
      bios::Teletype("^Z");
    } else if (static_cast<uint8_t>(ch) >= 0x20) {
      line += ch;
      echo(ch);
    }
  }
  bios::Teletype("\r\n");
  return line;
}
}  // namespace

std::string EditLine(std::size_t max, std::string_view line_template, bool keep_ctrl_z) {
  // Dereferencing is valid because Edit returns nullopt only when break_cancels is true.
  return *Edit(max, line_template, keep_ctrl_z, false);
}

std::optional<std::string> ReadCommandLine(std::size_t max, std::string_view line_template) {
  return Edit(max, line_template, false, true);
}

// The CR LF is added for the caller; Edit has echoed its own but leaves it out of the line.
std::string ReadConsoleLine() { return EditLine(kMaxLine, {}, true) + "\r\n"; }

}  // namespace pc::dos

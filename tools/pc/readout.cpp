// pc screen, pc state: what the machine shows and holds.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "pc/bios/keyboard.h"
#include "pc/bios/keys.h"
#include "pc/bios/screen_text.h"
#include "pc/machine/cp437.h"
#include "tools/pc/command.h"

namespace pc_tool {

// Checks all options before it opens the machine, then prints the text rows and, with --attr, the
// same number of attribute rows below them.
int Screen(const Args& a) {
  if (a.empty()) return Usage("screen", "pc screen needs a directory");
  bool attrs = false;
  std::optional<uint16_t> segment;
  for (std::size_t i = 1; i < a.size(); ++i) {
    if (a[i] == "--attr") {
      // A --segment in last place has no value and therefore ends up in the branch for unknown
      // options.
      attrs = true;
    } else if (a[i] == "--segment" && i + 1 < a.size()) {
      std::string s = a[++i];
      // Makes b800 as good as B800. The cast to unsigned char is needed because toupper is
      // undefined for negative values other than EOF.
      for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (s == "B000")
        segment = 0xB000;
      else if (s == "B800")
        segment = 0xB800;
      else
        return Usage("screen", "--segment is B000 or B800");
    } else {
      return Usage("screen", "unknown option " + a[i]);
    }
  }
  auto m = OpenMachine(a[0]);
  if (!m) return kUsageError;
  const pc::MachineState& s = m->state();
  // Without --segment the segment visible at this moment is read.
  auto memory = pc::SegmentOf(s, segment.value_or(pc::VisibleSegmentOf(s)));
  for (const auto& row : pc::ScreenRows(memory, s.bios.rows)) std::cout << row << "\n";
  if (attrs)
    for (const auto& row : pc::AttributeRows(memory, s.bios.rows)) std::cout << row << "\n";
  return 0;
}

// Prints one "name: value" line for each item. Positions are stored from 0 and printed from 1, as
// pc mouse takes them.
int State(const Args& a) {
  if (a.size() != 1) return Usage("state", "pc state needs a directory");
  auto m = OpenMachine(a[0]);
  if (!m) return kUsageError;
  const pc::MachineState& s = m->state();
  const pc::BiosState& b = s.bios;
  // Drives are numbered from 0 for A, so 2 prints as C.
  std::printf("drive: %c\n", 'A' + s.dos.current_drive);
  // Drives the machine is not configured with are left out, so there is a cwd line only for a
  // drive that exists.
  for (int d = 0; d < pc::kDriveCount; ++d)
    if (m->config().drives[static_cast<std::size_t>(d)])
      std::printf("cwd.%c: %c:%s\n", 'A' + d, 'A' + d, pc::cp437::ToUtf8Text(s.dos.cwd[d]).c_str());
  std::printf("cursor: %d %d\n", b.cursor_x + 1, b.cursor_y + 1);
  // The start byte carries two things: the low five bits are the first scan line, and bit 0x20
  // hides the cursor. 0x2D prints as 13 and hidden.
  std::printf("cursor.shape: %d %d %s\n", b.cursor_start & 0x1F, b.cursor_end,
              (b.cursor_start & 0x20) ? "hidden" : "shown");
  std::printf("rows: %d\n", b.rows);
  std::printf("blink: %s\n", b.blink ? "on" : "off");
  std::printf("adapter: %02X\n", b.adapter);
  std::printf("font: %s %d\n", b.user_font_loaded ? "user" : "rom", b.char_height);
  pc::KeyEntry keys[pc::kKeyRingSize];
  int n = pc::bios::CopyKeys(s, keys, pc::kKeyRingSize);
  std::string k;
  for (int i = 0; i < n; ++i) k += pc::keys::Format(keys[i].code);
  std::printf("keys: %s\n", k.c_str());
  // The mouse position is held in units of 8 to a cell: x = 632 is column 632 / 8 + 1 = 80, the
  // reverse of what Mouse stores.
  std::printf("mouse: %d %d %d\n", s.mouse.x / 8 + 1, s.mouse.y / 8 + 1, s.mouse.buttons);
  std::printf("mouse.driver: %s\n", s.mouse.installed ? "yes" : "no");
  std::printf("mouse.pointer: %s\n",
              s.mouse.installed && s.mouse.show_count == 0 ? "shown" : "hidden");
  std::printf("tones: %u\n", s.speaker.tone_count);
  if (s.speaker.tone_count) {
    // The log is a ring and tone_count keeps counting past its size, so the newest tone is at
    // count - 1 modulo the size: tone kToneLogSize + 1 is in slot 0. The test above keeps a count
    // of 0 from reaching this subtraction.
    const pc::Tone& t = s.speaker.log[(s.speaker.tone_count - 1) % pc::kToneLogSize];
    std::printf("tone.last: %u %u\n", t.hz, t.duration_ms);
  }
  return 0;
}

}  // namespace pc_tool

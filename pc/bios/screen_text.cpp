/*
 * Turns text video memory, pairs of character and attribute bytes, into printable rows, and finds
 * the part of a state's video memory that a segment names. Callers can pass the result of
 * VisibleSegmentOf to SegmentOf and that span to the row functions. Cells past the span's end read
 * as spaces or as 00.
 */
#include "pc/bios/screen_text.h"

#include <cstdio>

#include "pc/machine/cp437.h"

namespace pc {

std::vector<std::string> ScreenRows(std::span<const uint8_t> memory, int rows) {
  std::vector<std::string> out;
  for (int y = 0; y < rows; ++y) {
    std::string line;
    for (int x = 0; x < kColumns; ++x) {
      std::size_t at = static_cast<std::size_t>((y * kColumns + x) * 2);
      uint8_t ch = at < memory.size() ? memory[at] : ' ';
      cp437::AppendUtf8(line, cp437::kUnicode[ch]);
    }
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> AttributeRows(std::span<const uint8_t> memory, int rows) {
  std::vector<std::string> out;
  for (int y = 0; y < rows; ++y) {
    std::string line;
    for (int x = 0; x < kColumns; ++x) {
      std::size_t at = static_cast<std::size_t>((y * kColumns + x) * 2 + 1);
      char buf[4];
      std::snprintf(buf, sizeof buf, "%02X", at < memory.size() ? memory[at] : 0);
      line += buf;
    }
    out.push_back(line);
  }
  return out;
}

uint16_t VisibleSegmentOf(const MachineState& state) {
  switch (state.bios.adapter) {
    case 0x01:
    case 0x07:
    case 0x0B:
      return 0xB000;
    default:
      return 0xB800;
  }
}

// Segments count 16-byte paragraphs: B800h starts 8000h bytes into the array. `segment` must not
// lie below B000h.
std::span<const uint8_t> SegmentOf(const MachineState& state, uint16_t segment) {
  std::size_t offset = static_cast<std::size_t>(segment - 0xB000) * 16;
  return {state.video + offset, kVideoSize - offset};
}

}  // namespace pc

// The visible screen as a display shows it: cells with the mouse pointer
// drawn as the terminal draws it, and the VGA colours of the attributes.
// What `pc shot` and `pc record` share, so that they agree cell for cell.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/machine_state.h"

namespace pc_tool {

struct Rgb {
  uint8_t r, g, b;
};

inline constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

struct Cell {
  uint8_t ch = ' ', attr = 0x07;
  bool operator==(const Cell&) const = default;
};

struct ScreenCells {
  int rows = 25;
  bool blink = true;  // attribute bit 7 blinks; else it brightens the background
  int cursor_x = 0, cursor_y = 0;
  bool cursor_visible = true;
  std::vector<Cell> cells;  // rows x 80
  bool operator==(const ScreenCells&) const = default;
};

enum class Pointer { kShown, kLeftOut };

ScreenCells Capture(const pc::MachineState& state, Pointer pointer);

// Palette indices of a cell's colours as the display shows them.
inline uint8_t ForegroundOf(uint8_t attr) { return attr & 0x0F; }
inline uint8_t BackgroundOf(uint8_t attr, bool blink) {
  return static_cast<uint8_t>(((attr >> 4) & 7) | (!blink && (attr & 0x80) ? 8 : 0));
}

}  // namespace pc_tool

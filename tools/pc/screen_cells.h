// The visible screen as a display shows it: cells with the mouse pointer
// drawn as the terminal draws it, and the VGA colours of the attributes.
// What `pc shot` and `pc record` share, so that they agree cell for cell.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/machine/state.h"
#include "pc/terminal/colours.h"

namespace pc_tool {

// The machine's colours, as the terminal front end draws them.
using pc::terminal::Rgb;
inline constexpr const auto& kVgaPalette = pc::terminal::kVgaColours;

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

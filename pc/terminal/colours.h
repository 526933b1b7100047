// The machine's colours on the terminal: VGA's 16, as 256-colour indices
// close to them or as 24-bit colour, the terminal's 16 ANSI colours only
// where it has no more, and bold and reverse video on a terminal without
// colour. The terminal's own theme never decides what the PC's colours are.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "pc/terminal/capabilities.h"

namespace pc::terminal {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The VGA's default palette for the 16 text colours.
inline constexpr std::array<Rgb, 16> kVgaColours = {{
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

// The colour of an index of the 256-colour palette from 16 on (the 6 x 6 x
// 6 cube and the greys, the same in every terminal that has them).
Rgb PaletteColour(int index);
// The index from 16 on nearest to each VGA colour.
int NearestIndex(Rgb colour);

// The colours a cell shows: blink on, attribute bit 7 blinks and the
// background is one of 8; off, it brightens the background.
struct CellColours {
  int foreground = 7, background = 0;  // 0-15
  bool operator==(const CellColours&) const = default;
};
CellColours ColoursOf(uint8_t attr, bool blink_enabled);

// Appends SGR parameters (no CSI, no 'm') that set the terminal from
// `shown` (nullopt: unknown, so everything after a reset "0") to `want`.
// Appends nothing when they look the same.
void AppendColourChange(std::string& out, ColourDepth depth, std::optional<CellColours> shown,
                        CellColours want);

}  // namespace pc::terminal

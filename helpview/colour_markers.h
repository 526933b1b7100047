// Colour markers in help text: sixteen code page 437 characters that each
// select a foreground colour for the page lines from there on.
#pragma once

#include <array>
#include <cstdint>

#include "helpview/help_lines.h"

namespace helpview {

struct ColourMarker {
  char character;
  uint8_t colour;
};

// In the order they are tested.
inline constexpr std::array<ColourMarker, 16> ColourMarkers = {{
    {'\xFE', 0},  {'\xFD', 1},  {'\xFC', 2},  {'\xF5', 3},  {'\xF4', 4},  {'\xF0', 5},
    {'\xEF', 6},  {'\xEE', 7},  {'\xAD', 8},  {'\x9E', 9},  {'\xAA', 10}, {'\xA9', 11},
    {'\xA8', 12}, {'\xA7', 13}, {'\xA6', 14}, {'\x9D', 15},
}};

// Takes the markers out of `entry`, setting `LineColour` from each. A
// marker at position k deletes k + 1 characters from k on (not just
// itself): the help files of the product are written for that. The entry
// is changed in place, so a line shown again no longer changes the colour.
void ApplyColourMarkers(HelpEntry& entry, uint16_t& LineColour);

}  // namespace helpview

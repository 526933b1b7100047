// Colour markers in help text: sixteen code page 437 characters that each
// select a foreground colour for the page lines from there on.
#pragma once

#include <cstdint>

#include "helpview/help_lines.h"
#include "pc/machine/cp437.h"

namespace helpview {

using pc::literals::operator""_cp437;

// ■ black, ² blue, ⁿ green, ⌡ cyan, ⌠ red, ≡ magenta, ∩ brown, ε light grey,
// ¡ dark grey, ₧ light blue, ¬ light green, ⌐ light cyan, ¿ light red,
// º light magenta, ª yellow, ¥ white: each selects the colour of its
// position, and they are tested in this order.
inline constexpr auto ColourMarkers = "■²ⁿ⌡⌠≡∩ε¡₧¬⌐¿ºª¥"_cp437;
static_assert(ColourMarkers.size == 16);

// Takes the markers out of `entry`, setting `LineColour` from each. A
// marker at position k deletes k + 1 characters from k on, not just itself;
// in column 1 that takes the character after it along. The entry is changed
// in place, so a line shown again no longer changes the colour.
void ApplyColourMarkers(HelpEntry& entry, uint16_t& LineColour);

}  // namespace helpview

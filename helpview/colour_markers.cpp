#include "helpview/colour_markers.h"

namespace helpview {

void ApplyColourMarkers(HelpEntry& entry, uint16_t& LineColour) {
  for (std::size_t k = 1; k <= entry.size(); ++k) {
    // After a deletion the markers later in the table are tested against
    // the character that moved up to position k.
    for (uint16_t colour = 0; colour < ColourMarkers.size; ++colour) {
      if (entry.Nth(k) != ColourMarkers.view()[colour]) continue;
      LineColour = colour;
      entry.DeleteFromNth(k, k + 1);
    }
  }
}

}  // namespace helpview

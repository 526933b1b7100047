#include "helpview/colour_markers.h"

namespace helpview {

void ApplyColourMarkers(HelpEntry& entry, uint16_t& LineColour) {
  for (std::size_t k = 1; k <= entry.size(); ++k) {
    // After a deletion the markers later in the table are tested against
    // the character that moved up to position k.
    for (const ColourMarker& marker : ColourMarkers) {
      if (entry.At1(k) != marker.character) continue;
      LineColour = marker.colour;
      entry.Delete1(k, k + 1);
    }
  }
}

}  // namespace helpview

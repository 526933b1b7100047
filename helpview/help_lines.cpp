/*
 * Turns 1-based entry numbers into array positions; reads outside the table share one blank entry,
 * so a page may run past its end.
 */
#include "helpview/help_lines.h"

namespace helpview {

const HelpEntry& HelpLines::operator[](int index) const {
  static const HelpEntry kBlank;
  if (index < 1 || index > kTableSize) return kBlank;
  return entries_[static_cast<std::size_t>(index - 1)];
}

HelpEntry& HelpLines::At(int index) { return entries_[static_cast<std::size_t>(index - 1)]; }

void HelpLines::Clear() { entries_.fill(HelpEntry()); }

}  // namespace helpview

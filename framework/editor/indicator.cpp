/*
 * Draws the cursor's line and column, with a star for changed text, over a stretch of frame line.
 * SetValue stores a new position and redraws only on a difference; Draw reads the stored values
 * and the owner's state.
 */
#include "framework/editor/indicator.h"

#include <string>

#include "framework/group.h"

namespace fw {

namespace {
constexpr char kPalette[] = "\x01\x02";  // the window's frame passive and active
}

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) { growMode = gfGrowLoY | gfGrowHiY; }

TPalette TIndicator::GetPalette() const { return {kPalette, 2}; }

void TIndicator::Draw() {
  // It lies on the frame: the frame's line and colour as the window shows them.
  bool active = owner && (owner->state & sfActive) && !(owner->state & sfDragging);
  uint8_t color = MapColor(active ? 2 : 1);
  TDrawBuffer b;
  b.MoveChar(0, active ? '\xCD' : '\xC4', color, size.x);
  if (modified) b.MoveChar(0, '*', color, 1);
  // Positions count from 0 and are shown from 1: x 4, y 0 reads " 1:5 ". Column 0 is kept for the
  // star.
  std::string text =
      ' ' + std::to_string(location.y + 1) + ":" + std::to_string(location.x + 1) + " ";
  b.MoveStr(1, text.substr(0, static_cast<std::size_t>(std::max(0, size.x - 1))), color);
  WriteLine(0, 0, size.x, 1, b);
}

void TIndicator::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfDragging)) DrawView();
}

void TIndicator::SetValue(TPoint aLocation, bool aModified) {
  if (location == aLocation && modified == aModified) return;
  location = aLocation;
  modified = aModified;
  DrawView();
}

}  // namespace fw

/*
 * Keeps the time as text and draws it over a blanked line; Update may be called as often as
 * wished, since it redraws only on a new second.
 */
#include "text/clock_view.h"

#include <cstdio>

#include "pc/dos/time.h"

namespace text {

using namespace fw;

std::string ClockText(int hour, int minute, int second) {
  char s[16];
  std::snprintf(s, sizeof s, "%02d:%02d:%02d", hour, minute, second);
  return s;
}

TClockView::TClockView(const TRect& bounds) : TView(bounds) {}

// Colour 1 is the application's entry 2, the menu bar's normal text.
TPalette TClockView::GetPalette() const { return {"\x02", 1}; }

void TClockView::Draw() {
  TDrawBuffer b;
  uint8_t color = MapColor(1);
  b.MoveChar(0, ' ', color, size.x);
  b.MoveStr(0, text_, color);
  WriteLine(0, 0, size.x, 1, b);
}

void TClockView::Update() {
  pc::dos::TimeOfDay t = pc::dos::GetTime();
  auto second = static_cast<uint16_t>(t.second);
  // The difference wraps to 16 bits, so going from 59 to 0 gives 65477 and counts as a change.
  if (static_cast<uint16_t>(second - lastSecond_) < 1) return;
  lastSecond_ = second;
  text_ = ClockText(t.hour, t.minute, t.second);
  DrawView();
}

}  // namespace text

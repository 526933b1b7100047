/*
 * Draws a scroll bar and turns mouse presses into changes of its value. SetRange, SetStep and
 * SetValue all go through SetParams, which clamps, stores, redraws and lets ScrollDraw tell the
 * owner. ThumbPos serves both drawing and hit testing, so the two agree on where the thumb is.
 * HandleEvent stays in its own loop until MouseEvent returns false, then clears the event.
 */
#include "framework/scroll_bar.h"

#include <algorithm>

#include "framework/group.h"

namespace fw {

namespace {
constexpr char kPalette[] = "\x04\x05\x05";
enum Part { kArrowLess, kArrowMore, kPageLess, kPageMore, kThumb };
}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  // A vertical bar keeps to the owner's right edge and stretches in height; a horizontal one keeps
  // to the bottom and stretches in width.
  growMode = Vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

TPalette TScrollBar::GetPalette() const { return {kPalette, 3}; }

int TScrollBar::Length() const { return Vertical() ? size.y : size.x; }

// Scales the value onto the cells between the arrows. Length 10, range 0..100 and value 50 give 1
// + 50 * 7 / 100 = 4; value 100 gives 8, the last cell before the arrow. An empty range gives 1,
// which also avoids dividing by zero.
int TScrollBar::ThumbPos() const {
  int track = Length() - 3;
  if (maxVal <= minVal || track <= 0) return 1;
  return 1 + static_cast<int>(static_cast<long>(value - minVal) * track / (maxVal - minVal));
}

void TScrollBar::Draw() {
  TDrawBuffer b;
  int n = Length();
  uint8_t page = MapColor(1), controls = MapColor(2);
  b.MoveChar(0, Vertical() ? '\x1E' : '\x11', controls, 1);
  if (n > 2) b.MoveChar(1, '\xB1', page, n - 2);
  // With a single cell between the arrows, the thumb covers the page area only if there is a range
  // to scroll.
  if (n > 3 || (n == 3 && maxVal > minVal)) b.MoveChar(ThumbPos(), '\xFE', controls, 1);
  b.MoveChar(n - 1, Vertical() ? '\x1F' : '\x10', controls, 1);
  // The bar is composed as a row, so a vertical one is written out cell by cell.
  if (Vertical()) {
    for (int y = 0; y < n; ++y) {
      TDrawBuffer c;
      c.MoveBuf(0, b.data() + y, 1);
      WriteBuf(0, y, 1, 1, c);
    }
  } else {
    WriteBuf(0, 0, n, 1, b);
  }
}

void TScrollBar::ScrollDraw() { Message(owner, evBroadcast, cmScrollBarChanged, this); }

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
  // std::clamp needs its upper bound not below the lower one.
  aMax = std::max(aMax, aMin);
  aValue = std::clamp(aValue, aMin, aMax);
  bool changed = aValue != value;
  bool redraw = changed || aMin != minVal || aMax != maxVal;
  value = aValue, minVal = aMin, maxVal = aMax, pgStep = aPgStep, arStep = aArStep;
  if (redraw) DrawView();
  // Comes after the fields are stored, so an owner reading them sees the new values. New steps
  // alone neither redraw nor broadcast.
  if (changed) ScrollDraw();
}

void TScrollBar::SetRange(int aMin, int aMax) { SetParams(value, aMin, aMax, pgStep, arStep); }
void TScrollBar::SetStep(int aPgStep, int aArStep) {
  SetParams(value, minVal, maxVal, aPgStep, aArStep);
}
void TScrollBar::SetValue(int aValue) { SetParams(aValue, minVal, maxVal, pgStep, arStep); }

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what != evMouseDown) return;
  Message(owner, evBroadcast, cmScrollBarClicked, this);
  auto pos_of = [&](const TEvent& e) {
    TPoint p = MakeLocal(e.mouse.where);
    return Vertical() ? p.y : p.x;
  };
  auto part_at = [&](int pos) {
    if (pos <= 0) return kArrowLess;
    if (pos >= Length() - 1) return kArrowMore;
    int t = ThumbPos();
    return pos < t ? kPageLess : pos > t ? kPageMore : kThumb;
  };
  Part part = part_at(pos_of(event));
  if (part == kThumb) {
    // The reverse of ThumbPos, rounded down: cell 4 of a bar of length 10 over 0..100 gives 3 *
    // 100 / 7 = 42. Reaching the thumb takes a length of at least 3, so the clamp below has valid
    // bounds.
    int track = std::max(1, Length() - 3);
    do {
      int pos = std::clamp(pos_of(event), 1, Length() - 2) - 1;
      SetValue(minVal + static_cast<int>(static_cast<long>(pos) * (maxVal - minVal) / track));
    } while (MouseEvent(event, evMouseMove));
  } else {
    do {
      // Steps only while the pointer is on the part first pressed, so paging stops once the thumb
      // arrives under it.
      if (GetExtent().Contains(MakeLocal(event.mouse.where)) && part_at(pos_of(event)) == part) {
        switch (part) {
          case kArrowLess:
            SetValue(value - arStep);
            break;
          case kArrowMore:
            SetValue(value + arStep);
            break;
          case kPageLess:
            SetValue(value - pgStep);
            break;
          case kPageMore:
            SetValue(value + pgStep);
            break;
          default:
            break;
        }
      }
    } while (MouseEvent(event, evMouseAuto));
  }
  ClearEvent(event);
}

}  // namespace fw

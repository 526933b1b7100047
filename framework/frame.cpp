/*
 * Draws a window's border row by row through one draw buffer and turns presses on it into close
 * and zoom commands or into drags of the window. Draw and HandleEvent work out the icon cells
 * separately, so a change of position has to be made in both. SetState redraws when the active or
 * dragging state changes, because the line style, colours and icons depend on them.
 */
#include "framework/frame.h"

#include <algorithm>

#include "framework/window.h"

namespace fw {

namespace {
constexpr char kPalette[] = "\x01\x02\x03";
enum FrameColor : uint8_t { kPassive = 1, kActive, kIcons };

struct Lines {
  char tl, h, tr, v, bl, br;
};
constexpr Lines kDouble{'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'};
constexpr Lines kSingle{'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'};
constexpr int kCloseX = 2;  // "[■]" from here
}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

TPalette TFrame::GetPalette() const { return {kPalette, 3}; }

void TFrame::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfDragging)) DrawView();
}

void TFrame::Draw() {
  // Null when the owner is not a TWindow: the border is then drawn without title, number or icons,
  // and HandleEvent ignores presses.
  auto* w = dynamic_cast<TWindow*>(owner);
  bool active = owner && (owner->state & sfActive);
  bool dragging = owner && (owner->state & sfDragging);
  const Lines& l = active && !dragging ? kDouble : kSingle;
  uint8_t color = MapColor(active ? kActive : kPassive);
  uint8_t icons = MapColor(kIcons);
  uint8_t wflags = w ? w->flags : 0;
  TDrawBuffer b;

  b.MoveChar(0, l.tl, color, 1);
  b.MoveChar(1, l.h, color, size.x - 2);
  b.MoveChar(size.x - 1, l.tr, color, 1);
  if (w) {
    bool close = active && (wflags & wfClose);
    bool zoom = active && (wflags & wfZoom);
    // The title goes between the icons and the number, centred if it can.
    int left = close ? kCloseX + 3 : 1;
    // First column the title may not use. At width 40 with both icons and a number, left is 5 and
    // right 33, which leaves 26 characters and a space on either side.
    int right = zoom ? size.x - 5 : size.x - 1;
    if (w->number != wnNoNumber && w->number < 10) right = std::min(right, size.x - (zoom ? 7 : 3));
    std::string t = w->GetTitle(std::max(0, right - left - 2));
    if (!t.empty()) {
      int len = static_cast<int>(t.size());
      int x = std::max(left, (size.x - len - 2) / 2);
      // Centring ignores the icons, so a long title may run too far right. In the example, 26
      // characters centre at column 6 and end past 33, so x goes back to 5.
      if (x + len + 2 > right) x = right - len - 2;
      b.MoveChar(x, ' ', color, 1);
      b.MoveStr(x + 1, t, color);
      b.MoveChar(x + 1 + len, ' ', color, 1);
    }
    if (w->number != wnNoNumber && w->number < 10)
      b.MoveChar(size.x - (zoom ? 7 : 3), static_cast<char>('0' + w->number), color, 1);
    if (close) {
      b.MoveStr(kCloseX, "[ ]", color);
      b.MoveChar(kCloseX + 1, '\xFE', icons, 1);
    }
    if (zoom) {
      b.MoveStr(size.x - 5, "[ ]", color);
      b.MoveChar(size.x - 4, w->Zoomed() ? '\x12' : '\x18', icons, 1);
    }
  }
  WriteLine(0, 0, size.x, 1, b);

  // The buffer is used again for each row; these three calls cover the full width, so nothing of
  // the top line remains.
  b.MoveChar(0, l.v, color, 1);
  // The inside takes the passive colour: the window's plain background.
  b.MoveChar(1, ' ', MapColor(kPassive), size.x - 2);
  b.MoveChar(size.x - 1, l.v, color, 1);
  WriteLine(0, 1, size.x, size.y - 2, b);

  b.MoveChar(0, l.bl, color, 1);
  b.MoveChar(1, l.h, color, size.x - 2);
  b.MoveChar(size.x - 1, l.br, color, 1);
  if (active && !dragging && (wflags & wfGrow)) {
    b.MoveChar(size.x - 2, '\xC4', icons, 1);
    b.MoveChar(size.x - 1, '\xD9', icons, 1);
  }
  WriteLine(0, size.y - 1, size.x, 1, b);
}

void TFrame::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  auto* w = dynamic_cast<TWindow*>(owner);
  if (event.what != evMouseDown || !w) return;
  TPoint p = MakeLocal(event.mouse.where);
  // Tracking overwrites the event, so its position afterwards is that of the release. Letting go
  // outside the icon's three cells sends no command, but the press is used up either way.
  auto click_icon = [&](int x, uint16_t command) {
    // The command comes when the button goes up over the icon.
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    }
    TPoint up = MakeLocal(event.mouse.where);
    if (up.y == 0 && up.x >= x && up.x < x + 3) {
      TEvent c;
      c.what = evCommand;
      c.message.command = command;
      c.message.infoPtr = w;
      PutEvent(c);
    }
    ClearEvent(event);
  };
  // The icons are tested before the move, or a press on them would start a drag. A double click
  // zooms anywhere on the line except on the close icon. In an inactive window the icons do not
  // count, and a press there can move it.
  if (p.y == 0) {
    if ((w->flags & wfClose) && (w->state & sfActive) && p.x >= kCloseX && p.x < kCloseX + 3) {
      click_icon(kCloseX, cmClose);
    } else if ((w->flags & wfZoom) && (w->state & sfActive) &&
               (event.mouse.doubleClick || (p.x >= size.x - 5 && p.x < size.x - 2))) {
      if (event.mouse.doubleClick) {
        TEvent c;
        c.what = evCommand;
        c.message.command = cmZoom;
        c.message.infoPtr = w;
        PutEvent(c);
        ClearEvent(event);
      } else {
        click_icon(size.x - 5, cmZoom);
      }
    } else if (w->flags & wfMove) {
      TPoint min, max;
      w->SizeLimits(min, max);
      w->DragView(event, w->dragMode | dmDragMove, w->owner->GetExtent(), min, max);
      ClearEvent(event);
    }
  } else if (p.y == size.y - 1 && p.x >= size.x - 2 && (w->flags & wfGrow)) {
    TPoint min, max;
    w->SizeLimits(min, max);
    w->DragView(event, w->dragMode | dmDragGrow, w->owner->GetExtent(), min, max);
    ClearEvent(event);
  }
}

}  // namespace fw

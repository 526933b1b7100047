/*
 * Gives a group the behaviour of a window: a frame, a shadow, a palette and the commands to move,
 * size, zoom and close it. Events go to the subviews first, and the window acts only on what they
 * leave. `flags` decides both which commands the window obeys and which ones it enables in the
 * shared command set while it is selected.
 */
#include "framework/window.h"

#include "framework/frame.h"
#include "framework/scroll_bar.h"

namespace fw {

namespace {
// Each string is a palette of eight entries: MapColor reads window colour n at index n - 1 and
// looks up the result in the owner's palette.
constexpr char kBlue[] = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
constexpr char kCyan[] = "\x10\x11\x12\x13\x14\x15\x16\x17";
constexpr char kGray[] = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";
}  // namespace

TWindow::TWindow(const TRect& bounds, std::string_view aTitle, int aNumber)
    : TGroup(bounds), zoomRect(GetBounds()), number(aNumber), title(aTitle) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  frame = new TFrame(GetExtent());
  Insert(frame);
}

std::string TWindow::GetTitle(int maxSize) {
  // A negative width counts as zero and gives an empty title.
  return title.substr(0, static_cast<std::size_t>(std::max(0, maxSize)));
}

// Destroy deletes this object, so a caller must not use the window after Close().
void TWindow::Close() {
  if (Valid(cmClose)) Destroy(this);
}

bool TWindow::Zoomed() const { return owner && size == owner->size; }

// Switches between the largest size, placed at the owner's top left corner, and the bounds saved
// on the way there.
void TWindow::Zoom() {
  TPoint min, max;
  SizeLimits(min, max);
  if (!(size == max)) {
    zoomRect = GetBounds();
    Locate(TRect(0, 0, max.x, max.y));
  } else {
    Locate(zoomRect);
  }
}

// The bar lies on the window's edge and leaves the corners free. In a 40 by 12 window the vertical
// one takes column 39, rows 1..10, and the horizontal one row 11, columns 2..37.
TScrollBar* TWindow::StandardScrollBar(uint16_t aOptions) {
  TRect r = GetExtent();
  if (aOptions & sbVertical)
    r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
  else
    r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
  auto* s = new TScrollBar(r);
  Insert(s);
  return s;
}

TPalette TWindow::GetPalette() const {
  switch (palette) {
    case wpCyanWindow:
      return {kCyan, 8};
    case wpGrayWindow:
      return {kGray, 8};
    default:
      return {kBlue, 8};
  }
}

void TWindow::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  // A command without an infoPtr is for whichever window it reaches; otherwise it must name this
  // one.
  auto mine = [&] { return event.message.infoPtr == nullptr || event.message.infoPtr == this; };
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmResize:
        if ((flags & (wfMove | wfGrow)) && owner) {
          TPoint min, max;
          SizeLimits(min, max);
          uint8_t mode =
              dragMode | ((flags & wfMove) ? dmDragMove : 0) | ((flags & wfGrow) ? dmDragGrow : 0);
          ClearEvent(event);
          DragView(event, mode, owner->GetExtent(), min, max);
          // DragView leaves its last key in `event`; clearing it keeps that key from being handled
          // again as input.
          ClearEvent(event);
        }
        break;
      case cmClose:
        if ((flags & wfClose) && mine()) {
          ClearEvent(event);
          // A modal window is not deleted here; it queues cmCancel instead.
          if (state & sfModal) {
            TEvent c;
            c.what = evCommand;
            c.message.command = cmCancel;
            PutEvent(c);
          } else {
            Close();
          }
        }
        break;
      case cmZoom:
        if ((flags & wfZoom) && mine()) {
          ClearEvent(event);
          Zoom();
        }
        break;
      default:
        break;
    }
  } else if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbTab || event.keyDown.keyCode == kbShiftTab) {
      FocusNext(event.keyDown.keyCode == kbTab ? Direction::kForward : Direction::kBackward);
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
    // Here infoPtr carries a window number, not an address. Windows with wnNoNumber never match,
    // even when that number is sent.
    if (reinterpret_cast<intptr_t>(event.message.infoPtr) == number && (options & ofSelectable) &&
        number != wnNoNumber) {
      Select();
      ClearEvent(event);
    }
  }
}

void TWindow::SetState(uint16_t aState, bool enable) {
  TGroup::SetState(aState, enable);
  if (!(aState & sfSelected)) return;
  // This comes back into the same method, where the test above ends it because sfSelected is not
  // in the mask.
  SetState(sfActive, enable);
  // The command set is shared, so the last call wins: when the selection changes, the old window
  // has to be deselected before the new one is selected.
  auto set = [&](uint16_t c, bool on) { on ? EnableCommand(c) : DisableCommand(c); };
  set(cmNext, enable);
  set(cmPrev, enable);
  set(cmClose, enable && (flags & wfClose));
  set(cmZoom, enable && (flags & wfZoom));
  set(cmResize, enable && (flags & (wfMove | wfGrow)));
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
  TView::SizeLimits(min, max);
  // Replaces only the minimum; the maximum stays the owner's size.
  min = minWinSize;
}

}  // namespace fw

/*
 * Shows numbered items column by column, each filled from top to bottom, and keeps one of them
 * focused. Keys, mouse and the vertical scroll bar all go through FocusItemNum, which limits the
 * number to the range and hands it to FocusItem, which scrolls, moves the bar and repaints.
 * Derived classes supply the texts through GetText and must call SetRange when the number of items
 * changes. TListBox does both for a vector of strings.
 */
#include "framework/list_viewer.h"

#include <algorithm>

#include "framework/group.h"
#include "framework/scroll_bar.h"

namespace fw {

namespace {
enum Color : uint8_t { kActive = 1, kInactive, kFocused, kSelected, kDivider };
}

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar,
                         TScrollBar* aVScrollBar)
    : TView(bounds),
      numCols(std::max(1, aNumCols)),
      hScrollBar(aHScrollBar),
      vScrollBar(aVScrollBar) {
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast;
  if (vScrollBar) vScrollBar->SetStep(std::max(1, size.y * numCols - 1), 1);
  if (hScrollBar) hScrollBar->SetStep(std::max(1, size.x / numCols), 1);
}

// Dialog entries: list normal (active and inactive), focused, selected, divider.
TPalette TListViewer::GetPalette() const { return {"\x1A\x1A\x1B\x1C\x1D", 5}; }

// The extra 1 pushes the last divider out of the view: size.x 40 with 2 columns gives 21, so the
// divider is at 20 and the second column starts at 21. It also keeps the divisor in ItemAt above
// zero.
int TListViewer::ColumnWidth() const { return size.x / numCols + 1; }

std::string TListViewer::GetText(int, int) { return {}; }
bool TListViewer::IsSelected(int item) { return item == focused; }
void TListViewer::SelectItem(int) { Message(owner, evBroadcast, cmListItemSelected, this); }

// The item is not checked here, so a direct caller must pass one within the range. With several
// columns the list scrolls by whole columns: with 5 rows, 2 columns and topItem 0, item 12 gives
// 12 - 2 - 5 = 5, and items 5 to 14 are shown.
void TListViewer::FocusItem(int item) {
  focused = item;
  int page = size.y * numCols;
  if (item < topItem)
    topItem = numCols == 1 ? item : item - item % size.y;
  else if (item >= topItem + page)
    topItem = numCols == 1 ? item - size.y + 1 : item - item % size.y - (numCols - 1) * size.y;
  topItem = std::max(0, topItem);
  // focused and topItem are already set, so if the bar answers with cmScrollBarChanged,
  // FocusItemNum finds the item focused and visible and the exchange ends there.
  if (vScrollBar && vScrollBar->value != item) vScrollBar->SetValue(item);
  DrawView();
}

void TListViewer::FocusItemNum(int item) {
  if (range <= 0) return;
  item = std::clamp(item, 0, range - 1);
  if (item != focused || item < topItem || item >= topItem + size.y * numCols) FocusItem(item);
}

void TListViewer::SetRange(int aRange) {
  range = std::max(0, aRange);
  if (focused >= range) focused = std::max(0, range - 1);
  if (vScrollBar)
    vScrollBar->SetParams(focused, 0, std::max(0, range - 1), vScrollBar->pgStep,
                          vScrollBar->arStep);
  DrawView();
}

void TListViewer::Draw() {
  bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
  uint8_t normal = MapColor(active ? kActive : kInactive);
  int colWidth = ColumnWidth();
  int indent = hScrollBar ? hScrollBar->value : 0;
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, size.x);
    for (int c = 0; c < numCols; ++c) {
      // With 5 rows and topItem 5, row 2 of column 1 shows item 12.
      int item = c * size.y + y + topItem;
      int x = c * colWidth;
      uint8_t color = normal;
      if (item < range) {
        if (active && item == focused) {
          color = MapColor(kFocused);
          SetCursor(x + 1, y);
        } else if (IsSelected(item)) {
          // By default IsSelected is true for the focused item, so a list that is not active still
          // marks it, in this colour.
          color = MapColor(kSelected);
        }
      }
      b.MoveChar(x, ' ', color, colWidth);
      if (item < range) {
        std::string t = GetText(item, kMaxViewWidth);
        if (indent < static_cast<int>(t.size()))
          b.MoveStr(x + 1,
                    std::string_view(t).substr(static_cast<std::size_t>(indent),
                                               static_cast<std::size_t>(std::max(0, colWidth - 2))),
                    color);
      }
      if (numCols > 1 && c < numCols - 1)
        b.MoveChar(x + colWidth - 1, '\xB3', MapColor(kDivider), 1);
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

int TListViewer::ItemAt(TPoint p) const {
  int col = std::min(numCols - 1, p.x / ColumnWidth());
  return topItem + col * size.y + p.y;
}

void TListViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    // MouseEvent is handed the same event, so the double click is noted before the loop.
    bool dbl = event.mouse.doubleClick;
    do {
      TPoint p = MakeLocal(event.mouse.where);
      if (GetExtent().Contains(p)) {
        int item = ItemAt(p);
        if (item < range) FocusItemNum(item);
      } else if (p.y < 0) {
        // A pointer above or below the view moves the focus by one item per event, which scrolls
        // the list during a drag.
        FocusItemNum(focused - 1);
      } else if (p.y >= size.y) {
        FocusItemNum(focused + 1);
      }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    if (dbl && range > 0) SelectItem(focused);
    ClearEvent(event);
  } else if (event.what == evKeyDown && (state & sfFocused)) {
    int page = size.y * numCols;
    int item = focused;
    // The target may lie outside the list, since FocusItemNum clamps it: PgUp from item 3 with a
    // page of 10 gives -7 and then 0.
    switch (event.keyDown.keyCode) {
      case kbUp:
        item = focused - 1;
        break;
      case kbDown:
        item = focused + 1;
        break;
      case kbRight:
        if (numCols == 1) return;
        item = focused + size.y;
        break;
      case kbLeft:
        if (numCols == 1) return;
        item = focused - size.y;
        break;
      case kbPgUp:
        item = focused - page;
        break;
      case kbPgDn:
        item = focused + page;
        break;
      case kbHome:
        item = topItem;
        break;
      case kbEnd:
        item = topItem + page - 1;
        break;
      case kbCtrlPgUp:
        item = 0;
        break;
      case kbCtrlPgDn:
        item = range - 1;
        break;
      default:
        if (event.keyDown.charCode() == ' ' && range > 0) {
          SelectItem(focused);
          ClearEvent(event);
        }
        return;
    }
    FocusItemNum(item);
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmScrollBarChanged) {
    // The pointer itself is tested too, because a broadcast with a null infoPtr would otherwise
    // match a missing bar.
    if (event.message.infoPtr == vScrollBar && vScrollBar)
      FocusItemNum(vScrollBar->value);
    else if (event.message.infoPtr == hScrollBar && hScrollBar)
      DrawView();
  }
}

void TListViewer::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive | sfFocused)) DrawView();
}

void TListViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  if (vScrollBar) vScrollBar->SetStep(std::max(1, size.y * numCols - 1), 1);
}

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {}

void TListBox::NewList(std::vector<std::string> items) {
  items_ = std::move(items);
  // Reset before SetRange, which passes focused on to the scroll bar.
  focused = topItem = 0;
  SetRange(static_cast<int>(items_.size()));
}

std::string TListBox::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(items_.size())) return {};
  return items_[static_cast<std::size_t>(item)].substr(0, static_cast<std::size_t>(maxLen));
}

}  // namespace fw

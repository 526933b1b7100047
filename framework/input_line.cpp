/*
 * Edits one line of text held in data, with curPos as the insert position, selStart and selEnd as
 * a half-open selection and firstPos as the first character shown. HandleEvent changes these from
 * keys and mouse, then calls MakeVisible to scroll the cursor into view and DrawView to repaint.
 * SetText, SetData and a change of the selected state go through SelectAll, which resets all four
 * positions. The first and last columns are kept for the scroll arrows, so the text has size.x - 2
 * columns.
 */
#include "framework/input_line.h"

#include <algorithm>
#include <cstring>

namespace fw {

namespace {
enum Color : uint8_t { kPassive = 1, kActive, kSelected, kArrows };
}

// The limit of 255 keeps the length within the single length byte that GetData writes.
TInputLine::TInputLine(const TRect& bounds, int aMaxLen)
    : TView(bounds), maxLen(std::clamp(aMaxLen, 0, 255)) {
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick;
}

TPalette TInputLine::GetPalette() const { return {"\x13\x13\x14\x15", 4}; }

// Going right is possible while more characters remain from firstPos than the text columns hold.
// With size.x 12 and 15 characters, firstPos 4 leaves 11 and can scroll, firstPos 5 leaves 10 and
// cannot.
bool TInputLine::CanScroll(int delta) const {
  if (delta < 0) return firstPos > 0;
  return static_cast<int>(data.size()) - firstPos + 2 > size.x;
}

void TInputLine::Draw() {
  uint8_t color = MapColor((state & sfFocused) ? kActive : kPassive);
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  int width = std::max(0, size.x - 2);
  // substr throws when its start lies past the end, so text is drawn only while firstPos is inside
  // data.
  if (firstPos < static_cast<int>(data.size()))
    b.MoveStr(1,
              std::string_view(data).substr(static_cast<std::size_t>(firstPos),
                                            static_cast<std::size_t>(width)),
              color);
  if (CanScroll(1)) b.MoveChar(size.x - 1, '\x10', MapColor(kArrows), 1);
  if (state & sfFocused) {
    if (CanScroll(-1)) b.MoveChar(0, '\x11', MapColor(kArrows), 1);
    // The selection is cut to the visible part: with firstPos 4 and a selection of 2 to 7, i runs
    // from 0 to 2 and colours columns 1 to 3.
    int l = std::max(0, selStart - firstPos), r = std::min(width, selEnd - firstPos);
    for (int i = l; i < r; ++i) b.PutAttribute(1 + i, MapColor(kSelected));
  }
  WriteLine(0, 0, size.x, 1, b);
  SetCursor(curPos - firstPos + 1, 0);
}

// Scrolls no further than needed: size.x 12 gives a width of 10, so curPos 15 with firstPos 0
// moves firstPos to 6 and puts the cursor in column 10, the last before the arrow.
void TInputLine::MakeVisible() {
  int width = std::max(1, size.x - 2);
  if (curPos < firstPos) firstPos = curPos;
  if (curPos - firstPos >= width) firstPos = curPos - width + 1;
  firstPos = std::max(0, firstPos);
}

void TInputLine::SelectAll(bool enable) {
  selStart = 0;
  selEnd = enable ? static_cast<int>(data.size()) : 0;
  curPos = selEnd;
  firstPos = 0;
  MakeVisible();
  DrawView();
}

void TInputLine::SetText(std::string_view text) {
  data = text.substr(0, static_cast<std::size_t>(maxLen));
  SelectAll(state & sfSelected);
}

void TInputLine::DeleteSelection() {
  if (selStart < selEnd) {
    data.erase(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selEnd - selStart));
    curPos = selStart;
  }
  selStart = selEnd = 0;
}

void TInputLine::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & sfSelected)
    SelectAll(enable);
  else if (aState & (sfFocused | sfActive))
    DrawView();
}

void TInputLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!(state & sfSelected)) return;
  if (event.what == evMouseDown) {
    if (event.mouse.doubleClick) {
      SelectAll(true);
    } else {
      auto pos_at = [&](const TEvent& e) {
        int x = MakeLocal(e.mouse.where).x;
        return std::clamp(firstPos + x - 1, 0, static_cast<int>(data.size()));
      };
      anchor_ = curPos = pos_at(event);
      selStart = selEnd = curPos;
      do {
        curPos = pos_at(event);
        if (MakeLocal(event.mouse.where).x <= 0 && CanScroll(-1)) --firstPos;
        if (MakeLocal(event.mouse.where).x >= size.x - 1 && CanScroll(1)) ++firstPos;
        selStart = std::min(anchor_, curPos);
        selEnd = std::max(anchor_, curPos);
        MakeVisible();
        DrawView();
      } while (MouseEvent(event, evMouseMove | evMouseAuto));
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;
  uint16_t k = event.keyDown.keyCode;
  bool extend = (event.keyDown.controlKeyState & kbShift) &&
                (k == kbLeft || k == kbRight || k == kbHome || k == kbEnd);
  int len = static_cast<int>(data.size());
  // The anchor is the end of the selection that stays put. It is worked out again from curPos, so
  // a selection of 2 to 5 with the cursor at 5 gets anchor 2, and Shift+Left makes it 2 to 4.
  if (extend && selStart == selEnd) anchor_ = curPos;
  if (extend && selStart != selEnd) anchor_ = curPos == selStart ? selEnd : selStart;
  switch (k) {
    case kbLeft:
      curPos = std::max(0, curPos - 1);
      break;
    case kbRight:
      curPos = std::min(len, curPos + 1);
      break;
    case kbHome:
      curPos = 0;
      break;
    case kbEnd:
      curPos = len;
      break;
    case kbBack:
      if (selStart < selEnd)
        DeleteSelection();
      else if (curPos > 0)
        data.erase(static_cast<std::size_t>(--curPos), 1);
      break;
    case kbDel:
      if (selStart < selEnd)
        DeleteSelection();
      else if (curPos < len)
        data.erase(static_cast<std::size_t>(curPos), 1);
      break;
    case kbIns:
      SetState(sfCursorIns, !(state & sfCursorIns));
      break;
    case kbCtrlY:
      data.clear();
      curPos = 0;
      break;
    default: {
      uint8_t ch = event.keyDown.charCode();
      if (ch < ' ') return;  // not an editing key: others may want it
      // Removing the selection first makes room, so typing over selected text works even when the
      // line is full. With no room and no overwriting the key is still used up.
      DeleteSelection();
      if ((state & sfCursorIns) && curPos < static_cast<int>(data.size())) {
        data[static_cast<std::size_t>(curPos++)] = static_cast<char>(ch);
      } else if (static_cast<int>(data.size()) < maxLen) {
        data.insert(static_cast<std::size_t>(curPos++), 1, static_cast<char>(ch));
      }
      break;
    }
  }
  if (extend) {
    selStart = std::min(anchor_, curPos);
    selEnd = std::max(anchor_, curPos);
  } else if (k != kbIns) {
    selStart = selEnd = 0;
  }
  MakeVisible();
  DrawView();
  ClearEvent(event);
}

uint16_t TInputLine::DataSize() { return static_cast<uint16_t>(maxLen + 1); }

// rec must have room for DataSize bytes; those behind the text are zeroed.
void TInputLine::GetData(void* rec) {
  auto* p = static_cast<uint8_t*>(rec);
  std::memset(p, 0, static_cast<std::size_t>(maxLen) + 1);
  p[0] = static_cast<uint8_t>(data.size());
  std::memcpy(p + 1, data.data(), data.size());
}

void TInputLine::SetData(const void* rec) {
  auto* p = static_cast<const uint8_t*>(rec);
  int n = std::min<int>(p[0], maxLen);
  data.assign(reinterpret_cast<const char*>(p + 1), static_cast<std::size_t>(n));
  SelectAll(true);
}

}  // namespace fw

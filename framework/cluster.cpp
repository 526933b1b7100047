/*
 * Lays out labelled items in columns of size.y rows and moves a selection among them by mouse,
 * arrows and hot keys. Item i sits in column i / rows and row i % rows, a rule that Column, ItemAt
 * and DrawBox share. Input goes through MoveSel and, when an item is chosen, on to Press. Check
 * boxes and radio buttons differ in how they read value: one bit per item, or the index of the
 * chosen one.
 */
#include "framework/cluster.h"

#include <algorithm>
#include <cstring>

#include "framework/group.h"

namespace fw {

namespace {
enum Color : uint8_t { kNormal = 1, kSelected, kShortcut, kSelectedShortcut, kDisabled };
constexpr int kIconWidth = 5;  // " [X] "
}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> aStrings)
    : TView(bounds), strings(std::move(aStrings)) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  state |= sfCursorVis;
}

TPalette TCluster::GetPalette() const { return {"\x10\x11\x12\x12\x1F", 5}; }

// Adds up the columns to the left, each as wide as its longest label plus icon and gap: a longest
// label of 6 puts the second column at 6 + 5 + 1 = 12. DrawBox also passes items past the end to
// find where a column stops.
int TCluster::Column(int item) const {
  int rows = std::max(1, size.y);
  int x = 0;
  for (int c = 0; c < item / rows; ++c) {
    int w = 0;
    for (int i = c * rows; i < (c + 1) * rows && i < static_cast<int>(strings.size()); ++i)
      w = std::max(w, CStrLen(strings[static_cast<std::size_t>(i)]));
    x += w + kIconWidth + 1;
  }
  return x;
}

// A point right of a row's last item still finds that item: with 5 items in 3 rows, row 2 gives
// item 2 at any x from 0 on.
int TCluster::ItemAt(TPoint p) const {
  int rows = std::max(1, size.y);
  // Later items of a row lie in columns further right.
  for (int i = static_cast<int>(strings.size()) - 1; i >= 0; --i)
    if (p.y == i % rows && p.x >= Column(i)) return i;
  return -1;
}

void TCluster::DrawBox(std::string_view icon, char marker) {
  bool disabled = state & sfDisabled;
  uint16_t normal =
      disabled ? GetColor(kDisabled | kDisabled << 8) : GetColor(kNormal | kShortcut << 8);
  uint16_t selected = GetColor(kSelected | kSelectedShortcut << 8);
  int rows = std::max(1, size.y);
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(normal), size.x);
    for (int i = y; i < static_cast<int>(strings.size()); i += rows) {
      uint16_t colors = (state & sfFocused) && i == sel && !disabled ? selected : normal;
      int x = Column(i);
      int w = Column(i + rows) - x;
      if (i + rows >= static_cast<int>(strings.size())) w = size.x - x;
      b.MoveChar(x, ' ', static_cast<uint8_t>(colors), w);
      b.MoveStr(x, icon, static_cast<uint8_t>(colors));
      if (Mark(i)) b.PutChar(x + 2, marker);
      b.MoveCStr(x + kIconWidth, strings[static_cast<std::size_t>(i)], colors);
    }
    WriteBuf(0, y, size.x, 1, b);
  }
  SetCursor(Column(sel) + 2, sel % rows);
}

void TCluster::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfFocused | sfActive)) DrawView();
}

void TCluster::MovedTo(int item) { sel = item; }

void TCluster::MoveSel(int item) {
  int n = static_cast<int>(strings.size());
  if (n == 0) return;
  // Wraps both ways; adding n keeps the remainder from being negative, so -1 among 5 items becomes
  // 4.
  item = (item % n + n) % n;
  MovedTo(item);
  // The radio button override of MovedTo sets only value, so sel must be set here.
  sel = item;
  DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evMouseDown) {
    int item = ItemAt(MakeLocal(event.mouse.where));
    if (item >= 0) {
      MoveSel(item);
      while (MouseEvent(event, evMouseMove)) {
      }
      // The item is pressed only if the mouse is released on the item where it went down.
      if (ItemAt(MakeLocal(event.mouse.where)) == item) {
        Press(item);
        DrawView();
      }
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;
  int rows = std::max(1, size.y);
  int n = static_cast<int>(strings.size());
  if (state & sfFocused) {
    switch (event.keyDown.keyCode) {
      case kbUp:
        MoveSel(sel - 1);
        ClearEvent(event);
        return;
      case kbDown:
        MoveSel(sel + 1);
        ClearEvent(event);
        return;
      case kbRight:
        // Left and Right stop at the outer columns, while Up and Down wrap and run on into the
        // neighboring column.
        if (sel + rows < n) MoveSel(sel + rows);
        ClearEvent(event);
        return;
      case kbLeft:
        if (sel - rows >= 0) MoveSel(sel - rows);
        ClearEvent(event);
        return;
      default:
        break;
    }
    if (event.keyDown.charCode() == ' ') {
      Press(sel);
      DrawView();
      ClearEvent(event);
      return;
    }
  }
  for (int i = 0; i < n; ++i) {
    char c = HotKey(strings[static_cast<std::size_t>(i)]);
    if (c == 0) continue;
    // Without Alt, a letter counts only when the cluster has focus or the owner is
    // post-processing.
    bool plain = (owner && owner->phase == Phase::kPostProcess) || (state & sfFocused);
    if (event.keyDown.keyCode == GetAltCode(c) ||
        (plain && UpCase(static_cast<char>(event.keyDown.charCode())) == c)) {
      Select();
      MoveSel(i);
      Press(i);
      DrawView();
      ClearEvent(event);
      return;
    }
  }
}

uint16_t TCluster::DataSize() { return sizeof(uint16_t); }
void TCluster::GetData(void* rec) { std::memcpy(rec, &value, sizeof value); }
void TCluster::SetData(const void* rec) {
  std::memcpy(&value, rec, sizeof value);
  DrawView();
}

void TCheckBoxes::Draw() { DrawBox(" [ ] ", 'X'); }
bool TCheckBoxes::Mark(int item) { return item < 16 && (value >> item & 1); }
void TCheckBoxes::Press(int item) {
  // Flips one bit: value 5 marks items 0 and 2, and pressing item 1 makes it 7. Items from 16 up
  // have no bit and stay unmarked.
  if (item < 16) value = static_cast<uint16_t>(value ^ (1u << item));
}

void TRadioButtons::Draw() { DrawBox(" ( ) ", '\x07'); }
bool TRadioButtons::Mark(int item) { return item == value; }
void TRadioButtons::Press(int item) { value = static_cast<uint16_t>(item); }
// Moving the selection chooses the item at once, so the arrow keys need no Space after them.
void TRadioButtons::MovedTo(int item) { value = static_cast<uint16_t>(item); }
void TRadioButtons::SetData(const void* rec) {
  TCluster::SetData(rec);
  sel = value;
}

}  // namespace fw

/*
 * Edits a text held in one buffer and keeps cursor, selection, scroll position and screen in step
 * with it. Places in the text are byte positions; the selection lies between anchor_ and curPtr_.
 * Edits go through ReplaceRange, which makes sure of the room, changes the buffer and then calls
 * ComputeLimits and Update in that order, since Update scrolls within the new limits. Cursor moves
 * go through SetCurPtr or SetSelect, which also close the undo record. The clipboard is another
 * TEditor, filled and read by the same calls.
 */
#include "framework/editor/editor.h"

#include "framework/editor/buffer_memory.h"
#include "framework/editor/indicator.h"
#include "framework/editor/text_chars.h"
#include "framework/group.h"
#include "framework/scroll_bar.h"

namespace fw {

namespace {
using text::IsBreak;
using text::IsWordChar;
constexpr char kPalette[] = "\x06\x07";  // the window's text normal and selected
enum EditorColor : uint8_t { kNormal = 1, kSelected };
constexpr char kCR = '\r', kLF = '\n';
constexpr int kTabSize = 8;

// A tab reaches to the next multiple of 8: at column 3 it is 5 wide, at column 8 it is 8.
int Width(char c, int column) { return c == '\t' ? kTabSize - column % kTabSize : 1; }
}  // namespace

uint16_t DefEditorDialog(int, void*) { return cmCancel; }

TEditor::TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                 TIndicator* aIndicator, int bufSize)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), indicator(aIndicator) {
  growMode = gfGrowHiX | gfGrowHiY;
  options |= ofSelectable;
  eventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;
  ShowCursor();
  // Without a buffer the object still exists, but Valid refuses cmValid and ReplaceRange refuses
  // edits.
  if (!ResizeBuffer(bufSize)) {
    EditorDialog(edOutOfMemory, nullptr);
    isValid = false;
  }
  ComputeLimits();
}

TEditor::~TEditor() {
  buffers::Resize(static_cast<std::size_t>(buffer_.Capacity()), 0);
  if (Clipboard == this) Clipboard = nullptr;
}

TPalette TEditor::GetPalette() const { return {kPalette, 2}; }

bool TEditor::Valid(uint16_t command) { return command != cmValid || isValid; }

bool TEditor::ResizeBuffer(int capacity) {
  // A buffer cannot shrink below the text it holds.
  if (capacity < BufLen() || capacity > kMaxBufferSize) return false;
  if (capacity == buffer_.Capacity()) return true;
  if (!buffers::Resize(static_cast<std::size_t>(buffer_.Capacity()),
                       static_cast<std::size_t>(capacity)))
    return false;
  buffer_.Reallocate(capacity);
  return true;
}

// Nothing grows here; the answer is only whether the present capacity will do.
bool TEditor::SetBufSize(int newSize) { return newSize <= buffer_.Capacity(); }

// ---- Lines

int TEditor::LineEndLength(int p) const {
  if (p >= BufLen() || !IsBreak(CharAt(p))) return 0;
  // CR LF counts as one break of two bytes, a lone CR or LF as one byte.
  return CharAt(p) == kCR && p + 1 < BufLen() && CharAt(p + 1) == kLF ? 2 : 1;
}

int TEditor::LineStart(int p) const {
  while (p > 0 && !IsBreak(CharAt(p - 1))) --p;
  return p;
}

int TEditor::LineEnd(int p) const {
  while (p < BufLen() && !IsBreak(CharAt(p))) ++p;
  return p;
}

int TEditor::NextChar(int p) const {
  if (p >= BufLen()) return BufLen();
  return p + std::max(1, LineEndLength(p));
}

int TEditor::PrevChar(int p) const {
  if (p <= 0) return 0;
  if (p >= 2 && CharAt(p - 1) == kLF && CharAt(p - 2) == kCR) return p - 2;
  return p - 1;
}

int TEditor::NextLine(int p) const {
  int e = LineEnd(p);
  return e + LineEndLength(e);
}

int TEditor::PrevLine(int p) const {
  int s = LineStart(p);
  // PrevChar steps back over the whole break, so LineStart begins its search on the line before.
  return s == 0 ? 0 : LineStart(PrevChar(s));
}

int TEditor::Column(int lineStart, int p) const {
  int column = 0;
  for (int i = lineStart; i < p; ++i) column += Width(CharAt(i), column);
  return column;
}

int TEditor::PtrAtColumn(int lineStart, int column) const {
  int p = lineStart, c = 0, end = LineEnd(lineStart);
  while (p < end) {
    int next = c + Width(CharAt(p), c);
    // A column inside a tab gives the tab's own position: in "a\tb" column 5 gives 1. A column
    // past the text gives the line's end.
    if (next > column) break;
    c = next;
    ++p;
  }
  return p;
}

int TEditor::LineStartOfLine(int line) const {
  int p = 0;
  for (int i = 0; i < line && p < BufLen(); ++i) {
    int e = LineEnd(p);
    // The last line has no break, so a line number that is too high ends at its start.
    if (e >= BufLen()) break;
    p = e + LineEndLength(e);
  }
  return p;
}

int TEditor::WordLeft(int p) const {
  while (p > 0 && !IsWordChar(CharAt(p - 1))) p = PrevChar(p);
  while (p > 0 && IsWordChar(CharAt(p - 1))) --p;
  return p;
}

int TEditor::WordRight(int p) const {
  while (p < BufLen() && IsWordChar(CharAt(p))) ++p;
  while (p < BufLen() && !IsWordChar(CharAt(p))) p = NextChar(p);
  return p;
}

int TEditor::Align(int p) const {
  p = std::clamp(p, 0, BufLen());
  // A position between CR and LF moves in front of the pair, so no edit or cursor can split it.
  if (p > 0 && p < BufLen() && CharAt(p - 1) == kCR && CharAt(p) == kLF) --p;
  return p;
}

void TEditor::ComputeLimits() {
  int lines = 1, width = 0, column = 0;
  for (int p = 0; p < BufLen();) {
    int n = LineEndLength(p);
    if (n > 0) {
      ++lines;
      width = std::max(width, column);
      column = 0;
      p += n;
    } else {
      column += Width(CharAt(p), column);
      ++p;
    }
  }
  // The last line has no break and is measured here. The extra column leaves room for the cursor
  // behind the longest line; an empty text has one line.
  limit = {std::max(width, column) + 1, lines};
}

// ---- Cursor, selection, scrolling

void TEditor::SetSelect(int from, int to, bool cursorAtStart) {
  from = Align(from);
  to = Align(to);
  anchor_ = cursorAtStart ? to : from;
  curPtr_ = cursorAtStart ? from : to;
  // Closing the record makes typing after a move start a new undo step.
  CloseUndo();
  Update();
}

void TEditor::SetCurPtr(int p, bool extend) {
  curPtr_ = Align(p);
  if (!extend) anchor_ = curPtr_;
  CloseUndo();
  Update();
}

void TEditor::ScrollTo(int x, int y) {
  x = std::clamp(x, 0, std::max(0, limit.x - size.x));
  y = std::clamp(y, 0, std::max(0, limit.y - size.y));
  if (x == delta.x && y == delta.y) return;
  delta = {x, y};
  // Without tracking, as the view would otherwise jump straight back to the cursor.
  Update(false);
}

void TEditor::TrackCursor(bool center) {
  int w = std::max(size.x, 1), h = std::max(size.y, 1);
  TPoint d;
  // Scrolls no further than needed: with width 10, delta 0 and the cursor at column 25, delta
  // becomes 16.
  d.x = std::clamp(delta.x, curPos_.x - w + 1, curPos_.x);
  d.y = center ? curPos_.y - h / 2 : std::clamp(delta.y, curPos_.y - h + 1, curPos_.y);
  delta.x = std::clamp(d.x, 0, std::max(0, limit.x - size.x));
  delta.y = std::clamp(d.y, 0, std::max(0, limit.y - size.y));
}

void TEditor::Update(bool track) {
  int start = LineStart(curPtr_);
  int line = 0;
  for (int p = 0; p < start;) {
    int n = LineEndLength(p);
    line += n > 0 ? 1 : 0;
    p += std::max(n, 1);
  }
  // Set before TrackCursor, which scrolls by it; the bars and the screen cursor then use the new
  // delta.
  curPos_ = {Column(start, curPtr_), line};
  if (track) {
    TrackCursor(false);
    // Plain scrolling leaves goal_ as it was.
    goal_ = curPos_.x;
  }
  if (hScrollBar)
    hScrollBar->SetParams(delta.x, 0, std::max(0, limit.x - size.x), std::max(1, size.x / 2), 1);
  if (vScrollBar)
    vScrollBar->SetParams(delta.y, 0, std::max(0, limit.y - size.y), std::max(1, size.y - 1), 1);
  if (indicator) indicator->SetValue(curPos_, modified);
  SetCursor(curPos_.x - delta.x, curPos_.y - delta.y);
  SetState(sfCursorIns, overwrite);
  DrawView();
}

void TEditor::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  TrackCursor(false);
  Update(false);
}

// ---- Drawing

void TEditor::Draw() {
  uint8_t normal = MapColor(kNormal), selected = MapColor(kSelected);
  int p = LineStartOfLine(delta.y);
  int line = delta.y;
  int lastLine = limit.y - 1;
  for (int y = 0; y < size.y; ++y, ++line) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, size.x);
    if (line <= lastLine) {
      int end = LineEnd(p), column = 0;
      // Starts at the line's first character even when scrolled sideways, because the width of a
      // tab depends on the column before it.
      for (int i = p; i < end && column < delta.x + size.x; ++i) {
        char c = CharAt(i);
        int w = Width(c, column);
        uint8_t attr = i >= SelStart() && i < SelEnd() ? selected : normal;
        // Each column of a tab is tested by itself, so one cut by the left edge still shows its
        // visible part.
        for (int k = 0; k < w; ++k, ++column)
          if (column >= delta.x && column < delta.x + size.x)
            b.MoveChar(column - delta.x, c == '\t' ? ' ' : c, attr, 1);
      }
      p = end + LineEndLength(end);
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

// ---- Edits

TEditor::UndoRecord TEditor::Recorded(int from, int to, std::string_view text) const {
  UndoRecord u = undo_;
  int n = static_cast<int>(text.size());
  int tail = u.pos + u.inserted;
  if (u.open && from == tail && to == from) {  // typing on
    u.inserted += n;
  } else if (u.open && text.empty() && to == tail && from >= u.pos) {  // back over own typing
    u.inserted -= to - from;
  } else if (u.open && text.empty() && to == tail) {  // back beyond it
    u.deleted = buffer_.Text(from, u.pos) + u.deleted;
    u.pos = from;
    u.inserted = 0;
  } else if (u.open && text.empty() && from == tail) {  // deleting forwards
    u.deleted += buffer_.Text(from, to);
  } else {
    u = {from, n, buffer_.Text(from, to), true};
  }
  return u;
}

bool TEditor::ReplaceRange(int from, int to, std::string_view text, bool selectText, bool record) {
  if (!isValid) return false;
  int n = static_cast<int>(text.size());
  int length = BufLen() - (to - from) + n;
  UndoRecord next = record && canUndo ? Recorded(from, to, text) : UndoRecord{};
  auto fits = [&](const UndoRecord& u) {
    // The undo text shares the buffer's room: replacing 20 of 100 bytes with 5 needs 85 for the
    // text and 20 for the undo.
    int need = length + static_cast<int>(u.deleted.size());
    return need <= BufSize() || SetBufSize(need);
  };
  if (!fits(next)) {
    // The undo text gives way before the edit does.
    next = UndoRecord{};
    if (!fits(next)) {
      EditorDialog(edOutOfMemory, nullptr);
      return false;
    }
  }
  buffer_.Erase(from, to - from);
  buffer_.Insert(from, text);
  // Undo passes record as false and sets undo_ itself.
  if (record) undo_ = std::move(next);
  if (this != Clipboard) modified = true;
  ComputeLimits();
  // Aligned again because the new text may end in a CR right before an LF.
  anchor_ = Align(selectText ? from : from + n);
  curPtr_ = Align(from + n);
  selecting_ = false;
  Update();
  return true;
}

bool TEditor::InsertText(std::string_view text, bool selectText) {
  return ReplaceRange(SelStart(), SelEnd(), text, selectText, true);
}

bool TEditor::InsertFrom(TEditor* editor) { return InsertText(editor->Selection(), false); }

void TEditor::DeleteRange(int from, int to) {
  // An empty range leaves the undo record and the modified flag alone.
  if (from < to) ReplaceRange(from, to, {}, false, true);
}

void TEditor::DeleteSelect() { DeleteRange(SelStart(), SelEnd()); }

bool TEditor::ClipCopy() {
  if (!Clipboard || Clipboard == this || !HasSelection()) return false;
  // The clipboard holds the last block alone, all of it selected.
  Clipboard->SetSelect(0, Clipboard->BufLen(), false);
  selecting_ = false;
  // The block stays selected in the clipboard, which ClipPaste requires.
  return Clipboard->InsertText(Selection(), true);
}

void TEditor::ClipCut() {
  // The text is deleted only after the copy succeeded, so a clipboard without room costs nothing.
  if (ClipCopy()) DeleteSelect();
}

void TEditor::ClipPaste() {
  if (Clipboard && Clipboard != this && Clipboard->HasSelection()) InsertFrom(Clipboard);
}

void TEditor::Undo() {
  if (!canUndo || (undo_.inserted == 0 && undo_.deleted.empty())) return;
  UndoRecord u = std::move(undo_);
  // Read before the range is replaced, as this text is gone afterwards. After typing "ab" at 5,
  // undo removes it and leaves a record with inserted 0 and deleted "ab", so the next undo puts it
  // back.
  std::string redo = buffer_.Text(u.pos, u.pos + u.inserted);
  if (!ReplaceRange(u.pos, u.pos + u.inserted, u.deleted, false, false)) {
    undo_ = std::move(u);
    return;
  }
  // A second undo takes the first back.
  undo_ = {u.pos, static_cast<int>(u.deleted.size()), std::move(redo), false};
}

// ---- State

void TEditor::UpdateCommands(bool enable) {
  for (uint16_t c : {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmFind, cmReplace, cmSearchAgain})
    enable ? EnableCommand(c) : DisableCommand(c);
}

void TEditor::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // The editing commands are on only while an editor has the focus.
  if (aState & sfFocused) UpdateCommands(enable);
}

}  // namespace fw

/*
 * Remembers texts typed into input lines and offers them again in a modal list. All history ids
 * share one static list, newest first, whose total cost stays within HistorySize. THistory records
 * its line's text, then runs a THistoryWindow over the line; the viewer inside ends that with cmOK
 * or cmCancel, and only cmOK copies the focused entry back.
 */
#include "framework/history.h"

#include <deque>
#include <utility>

#include "framework/heap.h"
#include "framework/input_line.h"
#include "framework/scroll_bar.h"

namespace fw {

namespace {
struct Entry {
  uint8_t id;
  std::string text;
};
// Newest at the front.
std::deque<Entry>& Entries() {
  static std::deque<Entry> e;
  return e;
}
// The sum of Cost over all entries. It changes together with heap::Reserve and heap::Release, so
// every insertion and removal must do both.
std::size_t used = 0;
// Two bytes on top of the text: "abc" costs 5.
std::size_t Cost(const Entry& e) { return e.text.size() + 2; }

// Needs a non-empty list. The cost is taken before pop_back, while the entry still exists, and the
// entry may belong to any id.
void DropOldest() {
  auto& e = Entries();
  used -= Cost(e.back());
  heap::Release(Cost(e.back()));
  e.pop_back();
}
}  // namespace

void HistoryAdd(uint8_t id, std::string_view text) {
  if (text.empty()) return;
  auto& e = Entries();
  for (auto it = e.begin(); it != e.end(); ++it)
    if (it->id == id && it->text == text) {
      // A repeated text only moves to the front, so `used` stays as it is. The entry is moved out
      // before erase destroys it, and the return matters because erase invalidates the iterators.
      Entry moved = std::move(*it);
      e.erase(it);
      e.push_front(std::move(moved));
      return;
    }
  Entry n{id, std::string(text)};
  // Checked before the loop below, which would otherwise drop every entry for a text that can
  // never fit.
  if (Cost(n) > HistorySize) return;
  while (!e.empty() && used + Cost(n) > HistorySize) DropOldest();
  used += Cost(n);
  heap::Reserve(Cost(n));
  // Last, because Cost(n) is no longer reliable once the text has been moved out.
  e.push_front(std::move(n));
}

int HistoryCount(uint8_t id) {
  int n = 0;
  for (const Entry& x : Entries()) n += x.id == id;
  return n;
}

// Index 0 is the newest entry of this id. The index counts down only at entries whose id matches,
// and one past the end gives an empty string.
std::string HistoryStr(uint8_t id, int index) {
  for (const Entry& x : Entries())
    if (x.id == id && index-- == 0) return x.text;
  return {};
}

void ClearHistory() {
  while (!Entries().empty()) DropOldest();
}

// ---- viewer and window

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar,
                               TScrollBar* aVScrollBar, uint8_t aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
  SetRange(HistoryCount(aHistoryId));
  // Item 0 is normally the text THistory has just recorded from the line, so the focus starts on
  // the one before it.
  if (range > 1) FocusItem(1);
}

// The window's text colours.
TPalette THistoryViewer::GetPalette() const { return {"\x06\x06\x07\x06\x06", 5}; }

std::string THistoryViewer::GetText(int item, int maxLen) {
  return HistoryStr(historyId, item).substr(0, static_cast<std::size_t>(maxLen));
}

void THistoryViewer::HandleEvent(TEvent& event) {
  if ((event.what == evMouseDown && event.mouse.doubleClick) ||
      (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
    EndModal(cmOK);
    ClearEvent(event);
  } else if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
             (event.what == evCommand && event.message.command == cmCancel)) {
    EndModal(cmCancel);
    ClearEvent(event);
  } else {
    TListViewer::HandleEvent(event);
  }
}

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t historyId)
    : TWindow(bounds, "", wnNoNumber) {
  flags = wfClose;
  TRect r = GetExtent();
  r.Grow(-1, -1);
  viewer = new THistoryViewer(r, nullptr, StandardScrollBar(sbVertical), historyId);
  Insert(viewer);
}

// Into the dialog's colours: frame as the input line, scroll bar of the
// history, text normal and selected as the input line.
TPalette THistoryWindow::GetPalette() const { return {"\x13\x13\x15\x18\x19\x13\x14\x00", 8}; }

std::string THistoryWindow::GetSelection() { return viewer->GetText(viewer->focused, 255); }

// ---- the button

THistory::THistory(const TRect& bounds, TInputLine* aLink, uint8_t aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
  // Post-processing lets the button see a Down key that the focused input line left unused.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

// Dialog entries: arrow, sides.
TPalette THistory::GetPalette() const { return {"\x16\x17", 2}; }

void THistory::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, '\xDE', MapColor(2), 1);
  b.MoveChar(1, '\x19', MapColor(1), 1);
  b.MoveChar(2, '\xDD', MapColor(2), 1);
  WriteLine(0, 0, size.x, size.y, b);
}

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds) {
  auto* w = new THistoryWindow(bounds, historyId);
  w->helpCtx = link->helpCtx;
  return w;
}

void THistory::RecordHistory(std::string_view text) { HistoryAdd(historyId, text); }

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (!link || !owner) return;
  bool open =
      event.what == evMouseDown ||
      (event.what == evKeyDown && event.keyDown.keyCode == kbDown && (link->state & sfFocused));
  if (open) {
    link->Select();
    // Must come before the window is built, as the viewer counts the entries in its constructor.
    RecordHistory(link->data);
    // A line at (10,5)-(30,6) gives (9,4)-(31,13), cut to the owner's extent; the bottom then
    // moves up one, leaving rows 4 to 11.
    TRect r = link->GetBounds();
    r.a.x--;
    r.b.x++;
    r.b.y += 7;
    r.a.y--;
    TRect limit = owner->GetExtent();
    r.Intersect(limit);
    r.b.y--;
    ClearEvent(event);
    // Under three rows the frame leaves no room for an entry; the event is already used up by
    // then.
    if (r.b.y - r.a.y < 3) return;
    THistoryWindow* w = InitHistoryWindow(r);
    if (!w) return;
    if (owner->ExecView(w) == cmOK) {
      // The selection is read from the viewer, so this has to precede Destroy.
      link->SetText(w->GetSelection());
      link->DrawView();
    }
    Destroy(w);
  } else if (event.what == evBroadcast) {
    // Losing the focus counts only for the linked line, while cmRecordHistory makes every history
    // button record.
    if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link) ||
        event.message.command == cmRecordHistory)
      RecordHistory(link->data);
  }
}

}  // namespace fw

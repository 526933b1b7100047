/*
 * Shows one help topic at a time, with scrolling and a selected keyword. Topics arrive through
 * Show, which resets the selection and position, lays out and draws. Keys and clicks go to Select,
 * ScrollTo or FollowSelected, and the last of these loads the target topic. The position `delta`
 * is shared with the scroll bars, which report their changes back by broadcast, so it has to be
 * kept in step with them.
 */
#include "framework/help/help_viewer.h"

#include <algorithm>

#include "framework/scroll_bar.h"

namespace fw {

namespace {
// Entries 6 to 8 of the help window's palette: text, keyword and selected keyword. The colour
// numbers below count from 1, as palette entries do.
constexpr char kPalette[] = "\x06\x07\x08";
enum Color : uint8_t { kNormal = 1, kKeyword, kSelected };
}  // namespace

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         THelpFile* aFile, uint16_t context)
    : TView(bounds), hFile(aFile), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
  options |= ofSelectable;
  growMode = gfGrowHiX | gfGrowHiY;
  // The scroll bars' change messages are broadcasts and would not arrive without this.
  eventMask |= evBroadcast;
  Show(hFile->GetTopic(context));
}

TPalette THelpViewer::GetPalette() const { return {kPalette, 3}; }

void THelpViewer::Show(std::unique_ptr<THelpTopic> t) {
  topic = std::move(t);
  // -1 means that there is no keyword to select, and FollowSelected then does nothing.
  selected = topic->NumCrossRefs() > 0 ? 0 : -1;
  delta = {};
  Layout();
  DrawView();
}

void THelpViewer::SwitchToTopic(int number) {
  auto t = hFile->ReadTopic(number);
  // A number without a readable topic shows the no-help text, so `topic` is not left null.
  Show(t ? std::move(t) : THelpFile::InvalidTopic());
}

TPoint THelpViewer::Limit() const {
  // The furthest position: 50 lines in a view of 20 rows give 30, and a topic that fits gives 0.
  return {std::max(0, topic->MaxLineWidth() - size.x), std::max(0, topic->NumLines() - size.y)};
}

void THelpViewer::Layout() {
  // The width comes first, since the limits depend on the lines it produces.
  topic->SetWidth(size.x);
  TPoint limit = Limit();
  // After a resize there may be fewer lines or more room, so the old position can lie beyond the
  // new limit.
  delta = {std::clamp(delta.x, 0, limit.x), std::clamp(delta.y, 0, limit.y)};
  if (hScrollBar) hScrollBar->SetParams(delta.x, 0, limit.x, std::max(1, size.x - 1), 1);
  // A page is one row less than the view, which keeps one line in sight as context, but at least
  // 1.
  if (vScrollBar) vScrollBar->SetParams(delta.y, 0, limit.y, std::max(1, size.y - 1), 1);
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  Layout();
  DrawView();
}

void THelpViewer::ScrollTo(int x, int y) {
  TPoint limit = Limit();
  TPoint d{std::clamp(x, 0, limit.x), std::clamp(y, 0, limit.y)};
  if (d == delta) return;
  delta = d;
  // The bars tell us of their new values; delta is already there then.
  if (hScrollBar) hScrollBar->SetValue(delta.x);
  if (vScrollBar) vScrollBar->SetValue(delta.y);
  DrawView();
}

void THelpViewer::Select(int ref) {
  if (topic->NumCrossRefs() == 0) return;
  selected = ref;
  int line = topic->LineOf(ref);
  int column = 0;
  for (const auto& s : topic->Spans(line))
    if (s.ref == ref) column = s.column;
  int x = delta.x, y = delta.y;
  if (line < y) y = line;
  if (line >= y + size.y) y = line - size.y + 1;
  if (column < x) x = column;
  if (column >= x + size.x) x = column - size.x + 1;
  ScrollTo(x, y);
  // ScrollTo draws only if the position changes, but the selection's colour has to be redrawn in
  // either case.
  DrawView();
}

void THelpViewer::FollowSelected() {
  if (selected >= 0) SwitchToTopic(topic->CrossRefTarget(selected));
}

int THelpViewer::RefAt(TPoint local) const {
  int column = local.x + delta.x;
  for (const auto& s : topic->Spans(local.y + delta.y))
    if (column >= s.column && column < s.column + s.length) return s.ref;
  return -1;
}

void THelpViewer::Draw() {
  const uint8_t normal = MapColor(kNormal), keyword = MapColor(kKeyword),
                chosen = MapColor(kSelected);
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    // Filling the row first leaves rows below the topic's last line blank, as GetLine gives empty
    // text there.
    b.MoveChar(0, ' ', normal, size.x);
    int line = delta.y + y;
    std::string_view text = topic->GetLine(line);
    // substr throws when its start lies beyond the text, which happens once the view is scrolled
    // past a short line.
    if (static_cast<int>(text.size()) > delta.x)
      b.MoveStr(0, text.substr(static_cast<size_t>(delta.x), static_cast<size_t>(size.x)), normal);
    for (const auto& s : topic->Spans(line))
      for (int c = s.column - delta.x; c < s.column - delta.x + s.length; ++c)
        if (c >= 0 && c < size.x) b.PutAttribute(c, s.ref == selected ? chosen : keyword);
    WriteLine(0, y, size.x, 1, b);
  }
}

void THelpViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  const int refs = topic->NumCrossRefs();
  switch (event.what) {
    case evKeyDown: {
      const int page = std::max(1, size.y - 1);
      switch (event.keyDown.keyCode) {
        case kbTab:
          // Goes round at the end: with 3 references, 2 is followed by 0. The test on `refs` also
          // prevents a division by zero.
          if (refs > 0) Select((selected + 1) % refs);
          break;
        case kbShiftTab:
          // Adding `refs` first keeps the value from going negative: from 0 of 3 it goes to 2.
          if (refs > 0) Select((selected + refs - 1) % refs);
          break;
        case kbEnter:
          FollowSelected();
          break;
        case kbUp:
          ScrollTo(delta.x, delta.y - 1);
          break;
        case kbDown:
          ScrollTo(delta.x, delta.y + 1);
          break;
        case kbLeft:
          ScrollTo(delta.x - 1, delta.y);
          break;
        case kbRight:
          ScrollTo(delta.x + 1, delta.y);
          break;
        case kbPgUp:
          ScrollTo(delta.x, delta.y - page);
          break;
        case kbPgDn:
          ScrollTo(delta.x, delta.y + page);
          break;
        case kbHome:
          ScrollTo(0, delta.y);
          break;
        case kbEnd:
          ScrollTo(Limit().x, delta.y);
          break;
        case kbCtrlPgUp:
          ScrollTo(0, 0);
          break;
        case kbCtrlPgDn:
          ScrollTo(0, Limit().y);
          break;
        default:
          // Returns without clearing the event, so keys not used here stay available to other
          // views.
          return;
      }
      ClearEvent(event);
      break;
    }
    case evMouseDown: {
      int ref = RefAt(MakeLocal(event.mouse.where));
      if (ref >= 0) {
        Select(ref);
        // Select has already made the clicked keyword the selected one, so this follows the
        // keyword under the mouse.
        if (event.mouse.doubleClick) FollowSelected();
      }
      ClearEvent(event);
      break;
    }
    case evBroadcast:
      if (event.message.command == cmScrollBarChanged && event.message.infoPtr) {
        TPoint d = delta;
        // infoPtr is not null here, so a viewer without this bar cannot match by accident.
        if (event.message.infoPtr == hScrollBar) d.x = hScrollBar->value;
        if (event.message.infoPtr == vScrollBar) d.y = vScrollBar->value;
        // Values that the viewer itself set come back equal to `delta` and end here, without a
        // second drawing.
        if (!(d == delta)) {
          delta = d;
          DrawView();
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace fw

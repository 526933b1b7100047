/*
 * Draws views, tracks their state and serves their events by following owner links. A write
 * becomes row spans that WriteSpan and ClipInFront hand up the tree, cutting them at each owner's
 * edges and at the siblings in front, until the screen view is reached and the cells go into the
 * screen buffer. Colours take the same way up through the palettes, and events are fetched through
 * the owner chain. The screen view, the top view and the enabled commands are shared by the whole
 * program. A tree that does not end at the screen view keeps its state but draws nothing.
 */
#include "framework/view.h"

#include <algorithm>

#include "framework/group.h"
#include "framework/screen.h"
#include "framework/view_screen.h"

namespace fw {

namespace {
TView* screen_view = nullptr;
TView* top_view = nullptr;

// The span x1..x2 (x2 excluded) is in `v`'s own coordinates. `srcX` is the column that src[0]
// belongs to, and it moves with the span, so clipping never has to touch `src`. For a span 2..7 in
// a view at column 10, both shift: 12..17 with srcX 12, and column 14 still reads src[2].
void WriteSpan(const TView* v, int y, int x1, int x2, const uint16_t* src, int srcX, bool shadow);

// Clips a span of row y of `g`'s coordinates by the subviews from index
// `from` on (those in front of the writer), then passes what is left up.
void ClipInFront(const TGroup* g, std::size_t from, int y, int x1, int x2, const uint16_t* src,
                 int srcX, bool shadow) {
  const auto& subs = g->Subviews();
  for (std::size_t i = from; i < subs.size(); ++i) {
    const TView* s = subs[i];
    if (!(s->state & sfVisible)) continue;
    int sx1 = s->origin.x, sx2 = sx1 + s->size.x, sy1 = s->origin.y, sy2 = sy1 + s->size.y;
    if (y >= sy1 && y < sy2 && x1 < sx2 && x2 > sx1) {
      // No shadow falls left of a view, so this part is done with view i and goes on to the next
      // one.
      if (x1 < sx1) ClipInFront(g, i + 1, y, x1, sx1, src, srcX, shadow);
      // What lies right of the view may still be under its shadow.
      if (x2 > sx2) ClipInFront(g, i, y, sx2, x2, src, srcX, shadow);
      // The recursive calls have dealt with the parts on either side; what lies under the view is
      // dropped.
      return;
    }
    // The shadow is the view's rectangle moved by shadowSize, less the view itself. For a view in
    // columns 10..19 and rows 5..9 with size {2, 1}, rows 6..9 are shaded in columns 20..21 and
    // row 10 in columns 12..21.
    if ((s->state & sfShadow) && TView::shadowSize.x > 0) {
      int shx = TView::shadowSize.x, shy = TView::shadowSize.y;
      int hx1 = 0, hx2 = 0;
      if (y >= sy1 + shy && y < sy2)
        hx1 = sx2, hx2 = sx2 + shx;
      else if (y >= sy2 && y < sy2 + shy)
        hx1 = sx1 + shx, hx2 = sx2 + shx;
      if (hx1 < hx2 && x1 < hx2 && x2 > hx1) {
        if (x1 < hx1) ClipInFront(g, i + 1, y, x1, hx1, src, srcX, shadow);
        // Shaded cells are still written, and views further in front may still hide them. The flag
        // stays set all the way up, so a cell under two shadows is darkened just once.
        ClipInFront(g, i + 1, y, std::max(x1, hx1), std::min(x2, hx2), src, srcX, true);
        if (x2 > hx2) ClipInFront(g, i + 1, y, hx2, x2, src, srcX, shadow);
        return;
      }
    }
  }
  // Nothing in front touches the span any more, so it goes on as a write of the group itself, to
  // be cut by the group's own extent.
  WriteSpan(g, y, x1, x2, src, srcX, shadow);
}

void WriteSpan(const TView* v, int y, int x1, int x2, const uint16_t* src, int srcX, bool shadow) {
  // This test runs again for each owner on the way up, so one hidden ancestor is enough to stop
  // the write.
  if (!(v->state & sfVisible) || y < 0 || y >= v->size.y) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, v->size.x);
  if (x1 >= x2) return;
  y += v->origin.y, x1 += v->origin.x, x2 += v->origin.x, srcX += v->origin.x;
  const TGroup* g = v->owner;
  if (g) {
    ClipInFront(g, static_cast<std::size_t>(g->IndexOf(v) + 1), y, x1, x2, src, srcX, shadow);
    return;
  }
  // A root other than the screen view has no place on the screen, as with a group that is not
  // inserted yet.
  if (v != screen_view || y < 0 || y >= screen::Rows()) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, screen::kColumns);
  uint16_t* row = screen::Row(y);
  for (int x = x1; x < x2; ++x) {
    // The low byte is the character and the high byte its attribute. A shadow keeps the character
    // and replaces the attribute: with shadowAttr 0x08, 0x1F41 becomes 0x0841.
    uint16_t c = src[x - srcX];
    row[x] = shadow ? static_cast<uint16_t>((c & 0xFF) | TView::shadowAttr << 8) : c;
  }
  screen::MarkChanged();
}

// Whether the cell at `p` of `v` shows on the screen.
bool CellShows(const TView* v, TPoint p) {
  while (v) {
    if (!(v->state & sfVisible) || !v->GetExtent().Contains(p)) return false;
    p = p + v->origin;
    const TGroup* g = v->owner;
    if (!g) return v == screen_view;
    const auto& subs = g->Subviews();
    for (std::size_t i = static_cast<std::size_t>(g->IndexOf(v) + 1); i < subs.size(); ++i)
      if ((subs[i]->state & sfVisible) && subs[i]->GetBounds().Contains(p)) return false;
    v = g;
  }
  return false;
}
}  // namespace

void SetScreenView(TView* view) { screen_view = view; }
TView* ScreenView() { return screen_view; }

// Follows `current` from the screen view down to the innermost view, the only one whose cursor can
// show. That view must be focused, want a cursor and have the cursor's cell uncovered.
void UpdateScreenCursor() {
  TView* v = screen_view;
  while (v) {
    auto* g = dynamic_cast<TGroup*>(v);
    if (!g || !g->current) break;
    v = g->current;
  }
  if (v && v != screen_view &&
      (v->state & (sfCursorVis | sfFocused)) == (sfCursorVis | sfFocused) &&
      CellShows(v, v->cursor)) {
    TPoint p = v->MakeGlobal(v->cursor);
    screen::SetCursor(p.x, p.y, v->state & sfCursorIns);
  } else {
    screen::HideCursor();
  }
}

void SetTopView(TView* view) { top_view = view; }

TView::TView(const TRect& bounds) { SetBounds(bounds); }

// A destructor calls no virtual operation: what is left of the view is no
// longer the view that was made. Destroy() takes it out of its owner first.
TView::~TView() {
  if (owner) owner->Unlink(this);
  // TopView() would otherwise go on returning a deleted view.
  if (top_view == this) top_view = nullptr;
}

TRect TView::GetBounds() const { return TRect(origin, origin + size); }
TRect TView::GetExtent() const { return TRect(0, 0, size.x, size.y); }

// Only stores the rectangle, with no size limits and no redraw; Locate is the way to move a view
// that is on the screen.
void TView::SetBounds(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
}

void TView::ChangeBounds(const TRect& bounds) {
  SetBounds(bounds);
  DrawView();
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  max = owner ? owner->size : TPoint{kMaxViewWidth, 255};
}

// Limits the size but not the position, then lets the virtual ChangeBounds do the change.
void TView::Locate(TRect bounds) {
  TPoint min, max;
  SizeLimits(min, max);
  TPoint s = bounds.b - bounds.a;
  // std::clamp needs its low bound to be no greater than its high one. Where the two conflict the
  // minimum wins: a minimum of 16 in an owner 10 wide gives 16.
  s.x = std::clamp(s.x, min.x, std::max(min.x, max.x));
  s.y = std::clamp(s.y, min.y, std::max(min.y, max.y));
  bounds.b = bounds.a + s;
  TRect old = GetBounds();
  if (bounds == old) return;
  ChangeBounds(bounds);
  // ChangeBounds has drawn the view in its new place; the cells it left, and its shadow, need the
  // owner's redraw.
  if (owner && (state & sfVisible)) {
    TRect under = old;
    under.Union(bounds);
    if (state & sfShadow) under.b = under.b + shadowSize;
    DrawUnderRect(under);
  }
}

void TView::DrawUnderRect(const TRect&) {
  // The owner's redraw goes through the clipping; only what changed reaches
  // the video memory.
  if (owner) owner->DrawView();
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + size.x, y + size.y)); }
void TView::GrowTo(int x, int y) { Locate(TRect(origin.x, origin.y, origin.x + x, origin.y + y)); }

// Expects the owner to have its new size already, so s - delta is the old one. Only the edges
// named in growMode move.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
  bounds = GetBounds();
  TPoint s = owner ? owner->size : TPoint{};
  // Relative: the edges keep their share of the owner's size.
  auto grow = [&](int& i, int total, int d) {
    // Rounds to the nearest cell: edge 30 in an owner that grows from 80 to 100 becomes (3000 +
    // 40) / 80 = 38, while a fixed edge would become 50. The test of `total` keeps the division
    // from zero.
    if ((growMode & gfGrowRel) && total > 0)
      i = (i * (total + d) + total / 2) / total;
    else
      i += d;
  };
  if (growMode & gfGrowLoX) grow(bounds.a.x, s.x - delta.x, delta.x);
  if (growMode & gfGrowHiX) grow(bounds.b.x, s.x - delta.x, delta.x);
  if (growMode & gfGrowLoY) grow(bounds.a.y, s.y - delta.y, delta.y);
  if (growMode & gfGrowHiY) grow(bounds.b.y, s.y - delta.y, delta.y);
  TPoint min, max;
  SizeLimits(min, max);
  // The size limits move the far edge; the near edge stays where growing put it.
  bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
}

// Adds the origins of the view and all its owners, the root included; MakeLocal subtracts the same
// ones.
TPoint TView::MakeGlobal(TPoint p) const {
  for (const TView* v = this; v; v = v->owner) p = p + v->origin;
  return p;
}

TPoint TView::MakeLocal(TPoint p) const {
  for (const TView* v = this; v; v = v->owner) p = p - v->origin;
  return p;
}

bool TView::MouseInView(TPoint global) const { return GetExtent().Contains(MakeLocal(global)); }
// Looks only at this view's own rectangle, so a point that an owner cuts off or a sibling covers
// still counts.
bool TView::ContainsMouse(const TEvent& e) const {
  return (state & sfVisible) && MouseInView(e.mouse.where);
}

void TView::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

// Siblings in front are not considered; a fully covered view still draws, and its spans are
// clipped away.
bool TView::Exposed() const {
  for (const TView* v = this; v; v = v->owner) {
    if (!(v->state & sfVisible)) return false;
    if (!v->owner) return v == screen_view;
  }
  return false;
}

void TView::DrawView() {
  if (Exposed()) Draw();
}

// Row i starts at cell i * w of the buffer, whereas WriteLine repeats the same cells on each row.
void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& b) {
  for (int i = 0; i < h; ++i)
    WriteSpan(this, y + i, x, x + w, b.data() + static_cast<std::ptrdiff_t>(i * w), x, false);
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& b) {
  for (int i = 0; i < h; ++i) WriteSpan(this, y + i, x, x + w, b.data(), x, false);
}

void TView::WriteChar(int x, int y, char c, uint8_t color, int count) {
  TDrawBuffer b;
  b.MoveChar(0, c, MapColor(color), count);
  WriteLine(x, y, count, 1, b);
}

void TView::WriteStr(int x, int y, std::string_view s, uint8_t color) {
  TDrawBuffer b;
  int n = b.MoveStr(0, s, MapColor(color));
  WriteLine(x, y, n, 1, b);
}

// An empty palette makes MapColor skip this view, so its colour numbers are those of its owner.
TPalette TView::GetPalette() const { return {}; }

// Colour numbers count from 1. Each palette on the way up turns the number into one for the next
// owner, and what the last palette gives is the attribute. Zero, or a number past the end of a
// palette, gives errorAttr.
uint8_t TView::MapColor(uint8_t color) const {
  if (color == 0) return errorAttr;
  for (const TView* v = this; v; v = v->owner) {
    TPalette p = v->GetPalette();
    if (p.empty()) continue;
    if (color > p.size()) return errorAttr;
    color = static_cast<uint8_t>(p[color - 1]);
    if (color == 0) return errorAttr;
  }
  return color;
}

uint16_t TView::GetColor(uint16_t colors) const {
  uint16_t r = MapColor(static_cast<uint8_t>(colors));
  // A high byte of zero means no second colour and stays zero, rather than becoming errorAttr.
  if (colors >> 8) r = static_cast<uint16_t>(r | MapColor(static_cast<uint8_t>(colors >> 8)) << 8);
  return r;
}

// A click on a selectable view that is not yet selected selects it. The click is used up by that
// unless ofFirstClick is set, in which case a derived class can still act on it.
void TView::HandleEvent(TEvent& event) {
  if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) &&
      (options & ofSelectable)) {
    Select();
    if (!(options & ofFirstClick)) ClearEvent(event);
  }
}

void TView::ClearEvent(TEvent& event) {
  event.what = evNothing;
  // Message() returns this pointer, which is how a sender learns who handled its event.
  event.message.infoPtr = this;
}

void TView::GetEvent(TEvent& event) {
  if (owner)
    owner->GetEvent(event);
  else
    event.what = evNothing;
}

void TView::PutEvent(const TEvent& event) {
  if (owner) owner->PutEvent(event);
}

// Events outside the mask, keys included, are read and dropped while waiting. Only a matching
// event or the button going up ends the loop.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
  do {
    GetEvent(event);
  } while (!(event.what & (mask | evMouseUp)));
  return event.what != evMouseUp;
}

// Peeks by taking an event and putting it back, so it relies on an owner that keeps what PutEvent
// gives it.
bool TView::EventAvail() {
  TEvent e;
  GetEvent(e);
  if (e.what != evNothing) PutEvent(e);
  return e.what != evNothing;
}

// The bits change first, so the redraws and messages below see the new state. Without an owner
// nothing else happens.
void TView::SetState(uint16_t aState, bool enable) {
  if (enable)
    state |= aState;
  else
    state &= static_cast<uint16_t>(~aState);
  if (!owner) return;
  if (aState & sfVisible) {
    // A shadow falls on the views behind: they draw it.
    if (enable && !(state & sfShadow))
      DrawView();
    else
      owner->DrawView();
    // A hidden view must not stay its owner's current one.
    if (!enable && owner->current == this) owner->SetCurrent(nullptr, SelectMode::kNormal);
  }
  if (aState & sfShadow) owner->DrawView();
  if (aState & sfFocused)
    Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
}

void TView::Select() {
  if (!(options & ofSelectable)) return;
  // Moves to the front before becoming current.
  if (options & ofTopSelect) MakeFirst();
  if (owner) owner->SetCurrent(this, SelectMode::kNormal);
}

void TView::Show() {
  if (!(state & sfVisible)) SetState(sfVisible, true);
}
void TView::Hide() {
  if (state & sfVisible) SetState(sfVisible, false);
}

// Climbs to the root first and selects on the way back, so each owner is current in its own group
// before the view inside it is.
void TView::Focus() {
  if (owner) {
    owner->Focus();
    Select();
  }
}

bool TView::Valid(uint16_t) { return true; }

uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(uint16_t command) {
  TView* p = TopView();
  // Passes the command to the modal view. When that is this view, nothing is done here, which also
  // keeps the call from repeating itself.
  if (p && p != this) p->EndModal(command);
}

// A view given to SetTopView goes first; otherwise it is the nearest modal view, starting with
// this one, or null if there is none.
TView* TView::TopView() {
  if (top_view) return top_view;
  TView* p = this;
  while (p && !(p->state & sfModal)) p = p->owner;
  return p;
}

uint16_t TView::GetHelpCtx() {
  if (state & sfDragging) return hcDragging;
  return helpCtx;
}

void TView::MakeFirst() { MoveBehind(nullptr); }

void TView::MoveBehind(TView* target) {
  if (!owner || target == this) return;
  TGroup* g = owner;
  bool visible = state & sfVisible;
  g->MoveSubview(this, target);
  if (visible) g->DrawView();
}

// Subviews are kept from back to front, so the next view is the one directly in front and PrevView
// the one behind; both return null at the end of the list.
TView* TView::NextView() const {
  if (!owner) return nullptr;
  int i = owner->IndexOf(this);
  const auto& s = owner->Subviews();
  return i + 1 < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(i + 1)] : nullptr;
}

TView* TView::PrevView() const {
  if (!owner) return nullptr;
  int i = owner->IndexOf(this);
  return i > 0 ? owner->Subviews()[static_cast<std::size_t>(i - 1)] : nullptr;
}

uint16_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}

void TView::SetCursor(int x, int y) { cursor = {x, y}; }
// The cursor calls only change this view's state; UpdateScreenCursor brings it to the screen.
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }
void TView::ResetCursor() { UpdateScreenCursor(); }

namespace {
// The size is settled first because the position limits depend on it. With limits 0..80 and width
// 20, the dmLimit flags keep the origin in 0..60; without them it may range over -19..79, which
// leaves one column inside. The low limit is applied last and so wins when the view is larger than
// the limits.
void MoveGrow(TView* v, TPoint o, TPoint s, uint8_t mode, const TRect& limits, TPoint minSize,
              TPoint maxSize) {
  s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
  s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
  o.x = (mode & dmLimitHiX) ? std::min(o.x, limits.b.x - s.x) : std::min(o.x, limits.b.x - 1);
  o.x = (mode & dmLimitLoX) ? std::max(o.x, limits.a.x) : std::max(o.x, limits.a.x - s.x + 1);
  o.y = (mode & dmLimitHiY) ? std::min(o.y, limits.b.y - s.y) : std::min(o.y, limits.b.y - 1);
  o.y = (mode & dmLimitLoY) ? std::max(o.y, limits.a.y) : std::max(o.y, limits.a.y - s.y + 1);
  v->Locate(TRect(o, o + s));
}
}  // namespace

// Runs its own event loop until the drag ends; sfDragging is set meanwhile, which also switches
// the help context.
void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
  SetState(sfDragging, true);
  if (event.what == evMouseDown) {
    if (mode & dmDragMove) {
      // The distance from the mouse to the origin stays fixed: origin 10 and mouse 35 give -25, so
      // mouse 38 moves the view to 13. Sizing below does the same with the size.
      TPoint offset = origin - event.mouse.where;
      do {
        MoveGrow(this, event.mouse.where + offset, size, mode, limits, minSize, maxSize);
      } while (MouseEvent(event, evMouseMove));
    } else {
      TPoint offset = size - event.mouse.where;
      do {
        MoveGrow(this, origin, event.mouse.where + offset, mode, limits, minSize, maxSize);
      } while (MouseEvent(event, evMouseMove));
    }
  } else {
    TRect saved = GetBounds();
    bool done = false;
    while (!done) {
      GetEvent(event);
      if (event.what != evKeyDown) continue;
      TPoint o = origin, s = size;
      // Shift sizes only where dmDragGrow allows it; otherwise Shift with an arrow moves the view
      // like the plain arrow.
      bool grow = (event.keyDown.controlKeyState & kbShift) && (mode & dmDragGrow);
      bool move = !grow && (mode & dmDragMove);
      switch (event.keyDown.keyCode) {
        case kbLeft:
          grow ? --s.x : move ? --o.x : 0;
          break;
        case kbRight:
          grow ? ++s.x : move ? ++o.x : 0;
          break;
        case kbUp:
          grow ? --s.y : move ? --o.y : 0;
          break;
        case kbDown:
          grow ? ++s.y : move ? ++o.y : 0;
          break;
        case kbCtrlLeft:
          if (move) o.x -= 8;
          break;
        case kbCtrlRight:
          if (move) o.x += 8;
          break;
        case kbHome:
          if (move) o.x = limits.a.x;
          break;
        case kbEnd:
          if (move) o.x = limits.b.x - s.x;
          break;
        case kbPgUp:
          if (move) o.y = limits.a.y;
          break;
        case kbPgDn:
          if (move) o.y = limits.b.y - s.y;
          break;
        case kbEnter:
          done = true;
          break;
        case kbEsc:
          Locate(saved);
          done = true;
          break;
        default:
          break;
      }
      // After Esc, `o` and `s` still hold the bounds from before the restore, so applying them
      // would undo it.
      if (!done) MoveGrow(this, o, s, mode, limits, minSize, maxSize);
    }
  }
  SetState(sfDragging, false);
}

bool TView::CommandEnabled(uint16_t command) { return curCommandSet.Has(command); }

void TView::EnableCommand(uint16_t command) {
  // Only a real change raises the flag, so enabling a command twice causes no needless broadcast.
  if (!curCommandSet.Has(command)) commandSetChanged = true;
  curCommandSet.Enable(command);
}

void TView::DisableCommand(uint16_t command) {
  if (curCommandSet.Has(command)) commandSetChanged = true;
  curCommandSet.Disable(command);
}

void TView::EnableCommands(std::initializer_list<uint16_t> commands) {
  for (uint16_t c : commands) EnableCommand(c);
}
void TView::DisableCommands(std::initializer_list<uint16_t> commands) {
  for (uint16_t c : commands) DisableCommand(c);
}
void TView::GetCommands(TCommandSet& commands) { commands = curCommandSet; }
void TView::SetCommands(const TCommandSet& commands) {
  if (!(commands == curCommandSet)) commandSetChanged = true;
  curCommandSet = commands;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent e;
  e.what = what;
  e.message.command = command;
  e.message.infoPtr = infoPtr;
  receiver->HandleEvent(e);
  return e.what == evNothing ? e.message.infoPtr : nullptr;
}

void Destroy(TView* view) {
  if (!view) return;
  // Out of its owner while it is still whole, so that losing the focus
  // runs its own SetState.
  if (view->owner) view->owner->Delete(view);
  delete view;
}

}  // namespace fw

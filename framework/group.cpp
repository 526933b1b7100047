/*
 * Keeps subviews in drawing order and handles them as a set: the current view, event routing,
 * state, resizing, data transfer and modal loops. ExecView makes a view modal and calls its
 * Execute; for a group, that loop fetches events and hands them to HandleEvent until EndModal sets
 * endState. A handler may remove views while an event is being passed on, so ForEach and Valid
 * walk a copy of the list and skip those that have left.
 */
#include "framework/group.h"

#include <algorithm>

#include "framework/view_screen.h"

namespace fw {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable;
  eventMask = 0xFFFF;
}

TGroup::~TGroup() {
  current = nullptr;
  // Each view is taken off the list and loses its owner before it is deleted, so its destructor
  // finds no group to work on.
  while (!subviews_.empty()) {
    TView* v = subviews_.back();
    subviews_.pop_back();
    v->owner = nullptr;
    delete v;
  }
}

void TGroup::Insert(TView* p) { InsertBefore(p, nullptr); }

void TGroup::InsertBefore(TView* p, TView* target) {
  if (!p) return;
  if (p->options & ofCenterX) p->origin.x = (size.x - p->size.x) / 2;
  if (p->options & ofCenterY) p->origin.y = (size.y - p->size.y) / 2;
  // A target that is not in the group gives -1, and the view goes to the front as with no target.
  int i = target ? IndexOf(target) : -1;
  if (i < 0)
    subviews_.push_back(p);
  else
    subviews_.insert(subviews_.begin() + i, p);
  p->owner = this;
  if (state & sfActive) p->SetState(sfActive, true);
  if (!(p->state & sfVisible)) return;
  // A shadow falls outside the view's own area, so the whole group is drawn.
  if (p->state & sfShadow)
    DrawView();
  else
    p->DrawView();
  if ((p->options & ofSelectable) && !target) SetCurrent(p, SelectMode::kNormal);
}

// Takes the view out without destroying it; the caller owns it afterwards. It is deselected while
// still in the list, and a successor is chosen only once it has gone, so that it can't be picked
// again.
void TGroup::Delete(TView* p) {
  int i = IndexOf(p);
  if (i < 0) return;
  if (current == p) SetCurrent(nullptr, SelectMode::kNormal);
  subviews_.erase(subviews_.begin() + i);
  p->owner = nullptr;
  if (p->state & sfVisible) DrawView();
  if (!current) ResetCurrent();
}

void TGroup::Unlink(TView* p) {
  int i = IndexOf(p);
  if (i < 0) return;
  if (current == p) current = nullptr;
  subviews_.erase(subviews_.begin() + i);
  p->owner = nullptr;
}

int TGroup::IndexOf(const TView* p) const {
  auto it = std::find(subviews_.begin(), subviews_.end(), p);
  return it == subviews_.end() ? -1 : static_cast<int>(it - subviews_.begin());
}

void TGroup::MoveSubview(TView* p, TView* target) {
  int i = IndexOf(p);
  if (i < 0) return;
  subviews_.erase(subviews_.begin() + i);
  // Looked up after the erase, which shifts the places behind it. Moving A before C in A, B, C
  // finds C at 1 and gives B, A, C.
  int t = target ? IndexOf(target) : -1;
  if (t < 0)
    subviews_.push_back(p);
  else
    subviews_.insert(subviews_.begin() + t, p);
}

void TGroup::ResetCurrent() {
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
    if (((*it)->state & sfVisible) && ((*it)->options & ofSelectable)) {
      SetCurrent(*it, SelectMode::kNormal);
      return;
    }
}

void TGroup::ForEach(const std::function<void(TView*)>& action) {
  std::vector<TView*> copy = subviews_;
  for (TView* v : copy)
    if (IndexOf(v) >= 0) action(v);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) {
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
    if (test(*it)) return *it;
  return nullptr;
}

// The old view gives up focus before selection, and the new one gains them in the reverse order.
// Focus is touched only while this group has it. kEnter leaves the old view's state alone, kLeave
// the new one's.
void TGroup::SetCurrent(TView* p, SelectMode mode) {
  if (current == p) return;
  TView* old = current;
  if (old && mode != SelectMode::kEnter) {
    if (state & sfFocused) old->SetState(sfFocused, false);
    old->SetState(sfSelected, false);
  }
  current = p;
  if (p && mode != SelectMode::kLeave) {
    p->SetState(sfSelected, true);
    if (state & sfFocused) p->SetState(sfFocused, true);
  }
}

bool TGroup::FocusNext(Direction direction) {
  if (subviews_.empty()) return false;
  const bool forwards = direction == Direction::kForward;
  int n = static_cast<int>(subviews_.size());
  // With nothing current, the start is chosen so that the first step lands on the rearmost view
  // going forwards and on the front one going backwards.
  int start = current ? IndexOf(current) : (forwards ? n - 1 : 0);
  for (int k = 1; k <= n; ++k) {
    // The second modulo keeps a negative step in range: of 3 views, one back from 0 is -1, then 2.
    // At k == n the search is back at its start, so a sole candidate that is already current
    // counts as success.
    int i = ((start + (forwards ? k : -k)) % n + n) % n;
    TView* v = subviews_[static_cast<std::size_t>(i)];
    if ((v->state & sfVisible) && (v->options & ofSelectable) && !(v->state & sfDisabled)) {
      if (v == current) return true;
      if (current && !current->Valid(cmReleasedFocus)) return false;
      v->Select();
      return true;
    }
  }
  return false;
}

void TGroup::SelectNext(Direction direction) { FocusNext(direction); }

void TGroup::Draw() {
  for (TView* v : subviews_)
    if (v->state & sfVisible) v->Draw();
}

void TGroup::Redraw() { DrawView(); }

void TGroup::ChangeBounds(const TRect& bounds) {
  // Taken before SetBounds replaces the size. A pure move gives zero and leaves the subviews'
  // bounds as they are.
  TPoint delta = (bounds.b - bounds.a) - size;
  SetBounds(bounds);
  if (delta.x != 0 || delta.y != 0)
    for (TView* v : subviews_) {
      TRect r;
      v->CalcBounds(r, delta);
      v->ChangeBounds(r);
    }
  DrawView();
}

namespace {
void DoHandle(TView* v, TEvent& e) {
  if (!v || e.what == evNothing) return;
  // Disabled views still receive commands and broadcasts.
  if ((v->state & sfDisabled) && (e.what & (evMouse | evKeyboard))) return;
  if (!(e.what & v->eventMask)) return;
  v->HandleEvent(e);
}
}  // namespace

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evNothing) return;
  if (event.what & (evKeyboard | evCommand)) {
    phase = Phase::kPreProcess;
    ForEach([&](TView* v) {
      if (v->options & ofPreProcess) DoHandle(v, event);
    });
    phase = Phase::kFocused;
    // A pre-processing view may have removed the current one or used up the event; DoHandle passes
    // nothing on once the event is evNothing.
    if (current && IndexOf(current) >= 0) DoHandle(current, event);
    phase = Phase::kPostProcess;
    ForEach([&](TView* v) {
      if (v->options & ofPostProcess) DoHandle(v, event);
    });
    phase = Phase::kFocused;
  } else if (event.what & evMouse) {
    TView* hit = FirstThat([&](TView* v) { return v->ContainsMouse(event); });
    DoHandle(hit, event);
  } else if (event.what & evBroadcast) {
    ForEach([&](TView* v) { DoHandle(v, event); });
  }
}

void TGroup::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  // Active and dragging go to all subviews, focus only to the current one.
  if (aState & (sfActive | sfDragging))
    for (TView* v : subviews_) v->SetState(aState & (sfActive | sfDragging), enable);
  if ((aState & sfFocused) && current) current->SetState(sfFocused, enable);
}

bool TGroup::Valid(uint16_t command) {
  std::vector<TView*> copy = subviews_;
  for (TView* v : copy)
    if (IndexOf(v) >= 0 && !v->Valid(command)) return false;
  return true;
}

uint16_t TGroup::Execute() {
  do {
    endState = 0;
    do {
      TEvent e;
      GetEvent(e);
      HandleEvent(e);
      if (e.what != evNothing) EventError(e);
    } while (endState == 0);
  } while (!Valid(endState));
  return endState;
}

void TGroup::EndModal(uint16_t command) {
  if (state & sfModal)
    endState = command;
  else
    TView::EndModal(command);
}

void TGroup::EventError(TEvent& event) {
  if (owner) owner->EventError(event);
}

uint16_t TGroup::ExecView(TView* p) {
  if (!p) return cmCancel;
  TGroup* saveOwner = p->owner;
  TView* saveTop = TopView();
  TView* saveCurrent = current;
  TCommandSet saveCommands;
  GetCommands(saveCommands);
  SetTopView(p);
  p->SetState(sfModal, true);
  // Only a view without an owner is inserted here and taken out again below; one that already has
  // a group stays in it.
  if (!saveOwner) Insert(p);
  SetCurrent(p, SelectMode::kNormal);
  uint16_t r = p->Execute();
  if (!saveOwner) Delete(p);
  if (saveCurrent && IndexOf(saveCurrent) >= 0) SetCurrent(saveCurrent, SelectMode::kNormal);
  p->SetState(sfModal, false);
  SetTopView(saveTop);
  // Undoes whatever the modal view enabled or disabled.
  SetCommands(saveCommands);
  return r;
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t h = current ? current->GetHelpCtx() : hcNoContext;
  return h != hcNoContext ? h : TView::GetHelpCtx();
}

uint16_t TGroup::DataSize() {
  uint16_t n = 0;
  for (TView* v : subviews_) n = static_cast<uint16_t>(n + v->DataSize());
  return n;
}

// The record is the subviews' data end to end, back to front: sizes 2, 1 and 4 start at offsets 0,
// 2 and 3. SetData reads the same layout, so changing the order of the views changes the record.
void TGroup::GetData(void* rec) {
  auto* p = static_cast<uint8_t*>(rec);
  for (TView* v : subviews_) {
    v->GetData(p);
    p += v->DataSize();
  }
}

void TGroup::SetData(const void* rec) {
  auto* p = static_cast<const uint8_t*>(rec);
  for (TView* v : subviews_) {
    v->SetData(p);
    p += v->DataSize();
  }
}

}  // namespace fw

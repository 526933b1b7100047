// A group owns its subviews in Z-order (the last is in front), keeps one
// of them current (selected), and passes events on: keys and commands to
// the pre-processing views, the current one and the post-processing ones;
// mouse events to the front-most view under the mouse; broadcasts to all.
#pragma once

#include <functional>
#include <vector>

#include "framework/view.h"

namespace fw {

enum class Phase { kFocused, kPreProcess, kPostProcess };
enum class SelectMode { kNormal, kEnter, kLeave };
// Through the subviews from back to front, the order Insert gives them (Tab),
// or the other way (Shift-Tab).
enum class Direction { kForward, kBackward };

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  TView* current = nullptr;
  Phase phase = Phase::kFocused;
  uint16_t endState = 0;

  // Back to front.
  const std::vector<TView*>& Subviews() const { return subviews_; }
  TView* First() const { return subviews_.empty() ? nullptr : subviews_.back(); }

  // Puts `p` in front of all others (or in front of `target`'s place).
  void Insert(TView* p);
  void InsertBefore(TView* p, TView* target);
  void Delete(TView* p);
  // Forgets `p` without drawing or changing states: for a view that is
  // being destroyed while it is still in the group.
  void Unlink(TView* p);
  int IndexOf(const TView* p) const;
  // Moves `p` to just behind `target` (null: to the front).
  void MoveSubview(TView* p, TView* target);
  // Selects the front-most visible selectable view.
  void ResetCurrent();
  void ForEach(const std::function<void(TView*)>& action);
  TView* FirstThat(const std::function<bool(TView*)>& test);

  void SetCurrent(TView* p, SelectMode mode);
  // Moves the focus to the next selectable view in `direction`; false when
  // there is none or the current view does not let go.
  bool FocusNext(Direction direction);
  // The same without the answer: SelectNext(Direction::kForward) after
  // building a dialog focuses its first control.
  void SelectNext(Direction direction);

  void Draw() override;
  void Redraw();
  void ChangeBounds(const TRect& bounds) override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  bool Valid(uint16_t command) override;
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;
  virtual void EventError(TEvent& event);
  // Runs `p` modally; returns the command that ended it.
  uint16_t ExecView(TView* p);
  uint16_t GetHelpCtx() override;

  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

 private:
  std::vector<TView*> subviews_;
};

}  // namespace fw

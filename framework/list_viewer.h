// A list of items in one or more columns with a focused item, scrolled by
// the keyboard, the mouse and its scroll bars. Derived classes give the
// texts; a double click or Space selects the focused item.
#pragma once

#include <string>
#include <vector>

#include "framework/view.h"

namespace fw {

class TScrollBar;

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

  int numCols;
  int topItem = 0, focused = 0, range = 0;
  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;

  virtual std::string GetText(int item, int maxLen);
  virtual bool IsSelected(int item);
  virtual void SelectItem(int item);
  virtual void FocusItem(int item);
  void FocusItemNum(int item);
  void SetRange(int aRange);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;
  TPalette GetPalette() const override;

 private:
  int ItemAt(TPoint local) const;
  int ColumnWidth() const;
};

// A list viewer of a list of strings.
class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);
  void NewList(std::vector<std::string> items);
  std::string GetText(int item, int maxLen) override;
  const std::vector<std::string>& List() const { return items_; }

 private:
  std::vector<std::string> items_;
};

}  // namespace fw

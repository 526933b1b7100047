// The text of a help topic in a window: wrapped to the view's width,
// scrolled by the cursor keys, PgUp/PgDn and two scroll bars, its cross
// references coloured as keywords. Tab and Shift-Tab select the next or
// previous keyword, Enter or a double click follows it to its topic.
// Colours: 1 text, 2 keyword, 3 selected keyword.
#pragma once

#include <memory>

#include "framework/help/help_file.h"
#include "framework/view.h"

namespace fw {

class TScrollBar;

class THelpViewer : public TView {
 public:
  // Shows the topic of `context` from `file`, which stays the caller's.
  THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
              THelpFile* aFile, uint16_t context);

  THelpFile* hFile;
  std::unique_ptr<THelpTopic> topic;
  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  TPoint delta;       // first column and line shown
  int selected = -1;  // the selected cross reference, -1 for none

  // Shows topic `number` from its start, its first keyword selected.
  void SwitchToTopic(int number);
  void ScrollTo(int x, int y);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;
  TPalette GetPalette() const override;

 private:
  void Show(std::unique_ptr<THelpTopic> t);
  void Layout();
  void Select(int ref);
  void FollowSelected();
  // The cross reference drawn at a point of the view, or -1.
  int RefAt(TPoint local) const;
  TPoint Limit() const;
};

}  // namespace fw

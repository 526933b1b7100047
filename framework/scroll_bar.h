// A scroll bar: arrows, page areas and the thumb; tells its owner of every
// change of its value by the broadcast cmScrollBarChanged.
#pragma once

#include "framework/view.h"

namespace fw {

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  int value = 0, minVal = 0, maxVal = 0, pgStep = 1, arStep = 1;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  // Called when the value changed.
  virtual void ScrollDraw();
  void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
  void SetRange(int aMin, int aMax);
  void SetStep(int aPgStep, int aArStep);
  void SetValue(int aValue);
  bool Vertical() const { return size.x == 1; }

 private:
  int Length() const;
  int ThumbPos() const;
};

}  // namespace fw

// The editor's position indicator on a window's bottom edge: " line:column "
// on the frame line, a "*" in front while the text is changed.
#pragma once

#include "framework/view.h"

namespace fw {

class TIndicator : public TView {
 public:
  explicit TIndicator(const TRect& bounds);

  TPoint location;  // column x and line y, from 0
  bool modified = false;

  void Draw() override;
  TPalette GetPalette() const override;
  void SetState(uint16_t aState, bool enable) override;
  void SetValue(TPoint aLocation, bool aModified);
};

}  // namespace fw

// A window's frame: the border with the title, the close and zoom icons and
// the window number; double lines while the window is active. Dragging its
// top line moves the window, its bottom-right corner sizes it.
#pragma once

#include "framework/view.h"

namespace fw {

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  TPalette GetPalette() const override;
};

}  // namespace fw

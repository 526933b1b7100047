// Dialogs: grey windows that end modally by cmOK, cmCancel, cmYes or cmNo;
// Esc cancels, Enter presses the default button.
#pragma once

#include "framework/window.h"

namespace fw {

inline constexpr int dpBlueDialog = 0;
inline constexpr int dpCyanDialog = 1;
inline constexpr int dpGrayDialog = 2;

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);

  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
};

}  // namespace fw

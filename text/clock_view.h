// The clock in the top right corner: "hh:mm:ss" in the menu bar's normal
// colour, redrawn from the idle work when the seconds change.
#pragma once

#include <string>

#include "framework/framework.h"

namespace text {

// "09:05:00": two digits each, with leading zeros.
std::string ClockText(int hour, int minute, int second);

class TClockView : public fw::TView {
 public:
  explicit TClockView(const fw::TRect& bounds);

  void Draw() override;
  fw::TPalette GetPalette() const override;
  // Reads the time of day and redraws when the seconds differ from those shown.
  void Update();

 private:
  uint16_t lastSecond_ = 0xFFFF;  // so that the first update always draws
  std::string text_;
};

}  // namespace text

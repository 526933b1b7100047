// A push button with a shadow: pressed by the mouse, by Space while
// focused, by its hot letter, and by Enter when it is the default button.
// Pressing puts its command (or broadcasts it with bfBroadcast).
#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

namespace fw {

inline constexpr uint8_t bfNormal = 0x00;
inline constexpr uint8_t bfDefault = 0x01;
inline constexpr uint8_t bfLeftJust = 0x02;
inline constexpr uint8_t bfBroadcast = 0x04;

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view aTitle, uint16_t aCommand, uint8_t aFlags);

  std::string title;
  uint16_t command;
  uint8_t flags;
  bool amDefault;

  void Draw() override;
  void DrawState(bool down);
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  TPalette GetPalette() const override;
  virtual void Press();
  void MakeDefault(bool enable);
};

}  // namespace fw

// Mouse driver (interrupt 33h). Positions are pixels, 8 x 8 a text cell.
#pragma once

#include <cstdint>

#include "pc/machine_state.h"

namespace pc::bios {

namespace button {
inline constexpr uint16_t kLeft = 1;
inline constexpr uint16_t kRight = 2;
inline constexpr uint16_t kMiddle = 4;
}  // namespace button

struct MouseStatus {
  uint16_t buttons;
  int16_t x, y;
};

// 0000h: AX = FFFFh when a driver is installed, else 0. Hides the pointer.
uint16_t MouseReset();
// 0001h / 0002h.
void MouseShow();
void MouseHide();
bool MousePointerShown();
// 0003h: buttons and position; zeros without a driver.
MouseStatus MouseGetStatus();

// For producers: set position (pixels) and buttons.
void SetMouse(MachineState& state, int x, int y, uint16_t buttons);

}  // namespace pc::bios

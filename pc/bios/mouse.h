// Mouse driver (interrupt 33h). Positions are pixels, 8 x 8 a text cell.
//
// A PC mouse driver counts presses and releases as the hardware reports
// them, so that a program polling now and then still learns of a quick
// click. Ours keeps the transitions in order with their positions, and the
// status call reports them one per call before the present state: a press
// and its release that arrive together (a tap, a terminal over a slow
// line) are seen as a press and then a release.
#pragma once

#include <cstdint>

#include "pc/machine/state.h"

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

// 0000h: AX = FFFFh when a driver is installed, else 0. Hides the pointer
// and forgets the transitions not yet reported.
uint16_t MouseReset();
// 0001h / 0002h.
void MouseShow();
void MouseHide();
bool MousePointerShown();
// 0003h: buttons and position; the oldest transition not yet reported when
// there is one, else the present state; zeros without a driver.
MouseStatus MouseGetStatus();

// For producers (the terminal, the harness): the pointer is at `x`, `y`
// (pixels) with `buttons` held. A change of the buttons is queued; a full
// queue (a program that does not read the mouse) drops its oldest, so that
// clicks never hold up the keys behind them.
void SetMouse(MachineState& state, int x, int y, uint16_t buttons);
// Transitions not yet reported.
int MouseTransitionsWaiting(const MachineState& state);

}  // namespace pc::bios

/*
 * Keeps the mouse state that producers set through SetMouse and programs query. The pointer is
 * visible only while show_count is 0; hiding counts down from there and showing counts back up.
 */
#include "pc/bios_mouse.h"

#include "pc/process.h"

namespace pc::bios {

uint16_t MouseReset() {
  MachineState& s = State();
  Machine::Lock lock(s);
  if (!s.mouse.installed) return 0;
  s.mouse.show_count = -1;
  s.mouse.buttons = 0;
  s.mouse.x = 320;
  // The middle of the screen: 25 rows of 8 pixels give 100.
  s.mouse.y = static_cast<int16_t>(s.bios.rows * 8 / 2);
  return 0xFFFF;
}

void MouseShow() {
  MachineState& s = State();
  Machine::Lock lock(s);
  // The count stops at 0, so surplus shows do not add up, but after two hides it takes two shows.
  if (s.mouse.installed && s.mouse.show_count < 0) ++s.mouse.show_count;
}

void MouseHide() {
  MachineState& s = State();
  Machine::Lock lock(s);
  if (s.mouse.installed) --s.mouse.show_count;
}

bool MousePointerShown() {
  const MachineState& s = State();
  return s.mouse.installed && s.mouse.show_count == 0;
}

MouseStatus MouseGetStatus() {
  MachineState& s = State();
  Machine::Lock lock(s);
  if (!s.mouse.installed) return {0, 0, 0};
  return {s.mouse.buttons, s.mouse.x, s.mouse.y};
}

void SetMouse(MachineState& s, int x, int y, uint16_t buttons) {
  Machine::Lock lock(s);
  // Positions are clamped to the screen, 0 to 639 across and, with 25 rows, 0 to 199 down.
  int max_y = s.bios.rows * 8 - 1;
  s.mouse.x = static_cast<int16_t>(x < 0 ? 0 : x > 639 ? 639 : x);
  s.mouse.y = static_cast<int16_t>(y < 0 ? 0 : y > max_y ? max_y : y);
  s.mouse.buttons = buttons;
  // Wake a program waiting for a key: a click is input too.
  s.keyboard.pushed.fetch_add(1, std::memory_order_release);
}

}  // namespace pc::bios

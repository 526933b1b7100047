/*
 * Keeps the mouse state shared by producers and the program. SetMouse stores the position and
 * queues button changes in a ring; MouseGetStatus takes them out one a call before it reports the
 * present state. Head and tail count on and are reduced modulo the ring size only as an index, so
 * their difference is the number waiting.
 */
#include "pc/bios/mouse.h"

#include "pc/bios/keyboard.h"
#include "pc/machine/process.h"

namespace pc::bios {

uint16_t MouseReset() {
  MachineState& s = State();
  Machine::Lock lock(s);
  if (!s.mouse.installed) return 0;
  // The pointer shows at 0 only: two hides need two shows, and further shows do not count up.
  s.mouse.show_count = -1;
  s.mouse.buttons = 0;
  s.mouse.head = s.mouse.tail;
  s.mouse.x = 320;
  s.mouse.y = static_cast<int16_t>(s.bios.rows * 8 / 2);
  return 0xFFFF;
}

void MouseShow() {
  MachineState& s = State();
  Machine::Lock lock(s);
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
  MouseState& m = s.mouse;
  if (!m.installed) return {0, 0, 0};
  if (m.head != m.tail) {
    MouseTransition t = m.ring[m.head % kMouseRingSize];
    m.head = m.head + 1;
    return {t.buttons, t.x, t.y};
  }
  return {m.buttons, m.x, m.y};
}

void SetMouse(MachineState& s, int x, int y, uint16_t buttons) {
  {
    // Held for this block only; it is released before WakeWaiter runs.
    Machine::Lock lock(s);
    MouseState& m = s.mouse;
    int max_y = s.bios.rows * 8 - 1;
    auto px = static_cast<int16_t>(x < 0 ? 0 : x > 639 ? 639 : x);
    auto py = static_cast<int16_t>(y < 0 ? 0 : y > max_y ? max_y : y);
    if (m.installed && buttons != m.buttons) {
      if (m.tail - m.head >= kMouseRingSize) m.head = m.head + 1;
      m.ring[m.tail % kMouseRingSize] = {px, py, buttons, 0};
      m.tail = m.tail + 1;
    }
    m.buttons = buttons;
    m.x = px;
    m.y = py;
  }
  // A program waiting for a key wakes: a click is input too.
  WakeWaiter(s);
}

int MouseTransitionsWaiting(const MachineState& s) {
  return static_cast<int>(s.mouse.tail - s.mouse.head);
}

}  // namespace pc::bios

#include "framework/event_source.h"

#include "pc/bios/keyboard.h"
#include "pc/bios/mouse.h"
#include "pc/bios/timer.h"

namespace fw::events {

namespace {
struct MouseTrack {
  bool present = false;
  uint8_t buttons = 0;
  TPoint where;
  int64_t last_down_time = -1000000;
  TPoint last_down_where{-1, -1};
  uint8_t last_down_buttons = 0;
  int64_t auto_time = 0;
};
MouseTrack mouse;
constexpr uint8_t kButtons = mbLeftButton | mbRightButton | mbMiddleButton;
}  // namespace

void Init() {
  mouse = MouseTrack{};
  mouse.present = pc::bios::MouseReset() == 0xFFFF;
  if (!mouse.present) return;
  auto st = pc::bios::MouseGetStatus();
  mouse.buttons = static_cast<uint8_t>(st.buttons & kButtons);
  mouse.where = {st.x / 8, st.y / 8};
  pc::bios::MouseShow();
}

void Done() {
  if (mouse.present) pc::bios::MouseHide();
  mouse.present = false;
}

bool MousePresent() { return mouse.present; }

bool GetMouseEvent(TEvent& event) {
  if (!mouse.present) return false;
  auto st = pc::bios::MouseGetStatus();
  auto buttons = static_cast<uint8_t>(st.buttons & kButtons);
  TPoint where{st.x / 8, st.y / 8};
  // The clock only when a button needs it: a program that reads it waits
  // for the timer's ticks, one that does not sleeps until input.
  int64_t now = buttons ? pc::bios::MachineMilliseconds() : 0;
  event.mouse = {where, buttons, false};
  bool result = true;
  if (buttons == 0 && mouse.buttons != 0) {
    event.what = evMouseUp;
    event.mouse.buttons = mouse.buttons;
  } else if (buttons & ~mouse.buttons) {
    // A press carries every button held, so that two at once can be told
    // from one; letting go of one of several is no press.
    event.what = evMouseDown;
    event.mouse.doubleClick = buttons == mouse.last_down_buttons &&
                              where == mouse.last_down_where &&
                              now - mouse.last_down_time <= doubleDelay;
    // A third press starts a new pair.
    mouse.last_down_time = event.mouse.doubleClick ? -1000000 : now;
    mouse.last_down_where = where;
    mouse.last_down_buttons = buttons;
    mouse.auto_time = now + repeatDelay;
  } else if (!(where == mouse.where)) {
    event.what = evMouseMove;
  } else if (buttons && now >= mouse.auto_time) {
    event.what = evMouseAuto;
    mouse.auto_time = now + autoDelay;
  } else {
    result = false;
  }
  mouse.buttons = buttons;
  mouse.where = where;
  return result;
}

bool GetKeyEvent(TEvent& event) {
  if (!pc::bios::PeekKey()) return false;
  uint16_t code = pc::bios::ReadKey();
  uint8_t shift = pc::bios::ShiftFlags();
  if (shift & kbShift) {
    if (code == kbDel)
      code = kbShiftDel;
    else if (code == kbIns)
      code = kbShiftIns;
  }
  event.what = evKeyDown;
  event.keyDown.keyCode = code;
  event.keyDown.controlKeyState = shift;
  return true;
}

void WaitForEvent() { pc::bios::KeyWaiting(); }

}  // namespace fw::events

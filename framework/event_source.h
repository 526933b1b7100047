// Events from the machine: the mouse driver's status turned into down, up,
// move, auto-repeat and double-click events; keys from the keyboard BIOS.
#pragma once

#include "framework/event.h"

namespace fw::events {

// Milliseconds between two presses that make a double click, and before
// and between auto-repeat events while a button is held.
inline int doubleDelay = 400;
inline int repeatDelay = 400;
inline int autoDelay = 100;

void Init();
void Done();
bool MousePresent();
// A mouse event when the status changed (or a held button repeats).
bool GetMouseEvent(TEvent& event);
// A key when one is waiting.
bool GetKeyEvent(TEvent& event);
// The keyboard BIOS's idle wait: returns when input may be there, which
// keeps the event loop's idle CPU low. Call it after drawing.
void WaitForEvent();

}  // namespace fw::events

// Events: a mouse action, a key, a command or a broadcast.
#pragma once

#include <cstdint>

#include "framework/commands.h"
#include "framework/objects.h"

namespace fw {

struct MouseEventType {
  TPoint where;  // screen cell, 0-based
  uint8_t buttons = 0;
  bool doubleClick = false;
};

struct KeyDownEvent {
  uint16_t keyCode = 0;         // scan << 8 | character
  uint8_t controlKeyState = 0;  // BIOS shift flags
  uint8_t charCode() const { return static_cast<uint8_t>(keyCode & 0xFF); }
  uint8_t scanCode() const { return static_cast<uint8_t>(keyCode >> 8); }
};

struct MessageEvent {
  uint16_t command = 0;
  void* infoPtr = nullptr;
  long infoLong = 0;
};

struct TEvent {
  uint16_t what = evNothing;
  MouseEventType mouse;
  KeyDownEvent keyDown;
  MessageEvent message;
};

// The letter of an Alt + letter key word (Alt-X 2D00h gives 'X'), or 0.
char GetAltChar(uint16_t keyCode);
// The Alt + letter key word of a letter, or 0.
uint16_t GetAltCode(char c);
// A CP437 character in upper case (umlauts included).
char UpCase(char c);

}  // namespace fw

// Colour, cursor and direct screen access: the attribute rules, the blink
// switch, and rectangle copies between video memory and a buffer. The
// TScreen twins (SetColors, MoveTo, ShowCursor, RestoreVideo, MouseIn,
// PollKey) are declared in screen.h and behave as these.
#pragma once

#include <cstdint>
#include <span>

#include "pc/bios/mouse.h"
#include "screenlib/globals.h"

namespace screenlib {

// Sets the current attribute. A background of 8-15 switches blinking off and
// is shown through attribute bit 7; blinking then stays off until SetBlink.
void SetColorsPlain(int fg, int bg);
// Moves the cursor; a position outside the screen is ignored.
void MoveToPlain(int x, int y);
// On: attribute bit 7 blinks; off: bit 7 gives bright backgrounds.
void SetBlink(bool on);

// 1 if the mouse lies in the cell rectangle (inclusive) with exactly the
// button state `button`, else 0. Compared as the driver's pixels (8 x 8 a
// cell), signed.
int MouseHit(const pc::bios::MouseStatus& mouse, int x1, int y1, int x2, int y2, int button);

// Whole-row copies of a screen rectangle. The screen offset starts at
// (x - 1) * 2 + stride * (y - 1); the buffer holds the rows without gaps.
// Stride 0 means 160. Copies stop at the end of video memory or the buffer.
void SaveRect(int x, int y, int width, int height, int stride, std::span<uint8_t> buffer);
void LoadRect(int x, int y, int width, int height, int stride, std::span<const uint8_t> buffer);
// The same with RectBuffer, on the page the display shows (set anew into
// VideoSegment on every call).
void KeepRect(int x, int y, int width, int height, int stride, bool save);

// The segment the library's direct screen access uses: the visible page,
// B000h on monochrome adapters and B800h on all others (CGA too, which the
// colour scheme treats as monochrome).
uint16_t LibrarySegment();

}  // namespace screenlib

// The screen the framework draws into: a back buffer of cells that views
// write, brought to the machine's visible video memory in one pass that
// writes only the cells that changed.
#pragma once

#include <cstdint>

namespace fw::screen {

inline constexpr int kColumns = 80;

// Takes the screen over: remembers the start mode (cursor, blink), turns
// blink off for bright backgrounds and hides the cursor.
void Init();
// Gives the screen back: the start mode, cleared.
void Done();
// Takes the screen again after Done (after a child program), with the rows
// the BIOS reports now, all to redraw.
void Resume();
bool Active();

int Rows();
// Cells of one row, for the views' writes.
uint16_t* Row(int y);
void MarkChanged();
// Writes the changed cells and the cursor to the machine.
void Flush();
// For plain text written over the framework's screen (a message and a line
// read): what the views drew goes to the screen first, and the cursor shows
// as at the start. The next Flush takes the cursor back and puts back every
// cell the text covered.
void Lend();

// The cursor the focused view asks for (0-based), or hidden.
void SetCursor(int x, int y, bool insert);
void HideCursor();

// Display kinds (the values of AppPalette).
enum DisplayKind : int { kColor = 0, kBlackWhite = 1, kMonochrome = 2 };
// What the machine's display combination says.
DisplayKind DetectDisplay();

}  // namespace fw::screen

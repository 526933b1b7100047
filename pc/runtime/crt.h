// The run-time's text channel: output at the cursor in the current
// attribute, with wrap after column 80 and scroll after the last cell, on
// the visible page; line input with echo. Coordinates are 1-based.
//
// Like the run-time's, it acts on carriage return, line feed, backspace and
// bell; every other byte is a glyph of code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc::crt {

uint8_t TextAttr();
void SetTextAttr(uint8_t attr);
// Above 15, c becomes (c and 15) or 80h; then attr := (attr and 70h) or c.
void TextColor(uint8_t c);
// attr := (attr and 8Fh) or ((c and 7) shl 4).
void TextBackground(uint8_t c);

void Write(std::string_view cp437);
void WriteChar(char c);
void WriteLine(std::string_view cp437 = {});
// Moves the cursor; a position outside the screen is ignored.
void GotoXY(int x, int y);
int WhereX();
int WhereY();
// Spaces in the current attribute; cursor to 1, 1.
void ClrScr();
// Spaces in the current attribute from the cursor to the end of its row.
void ClrEol();

// A line typed with echo at the cursor, as DOS's buffered input edits it
// (pc/dos/console.h), control characters left out: Backspace removes the
// last character, Enter ends it (and moves to the next line). At most `max`
// chars. With a template (the line entered before), F1 or Right copies its
// character where the line stands, F3 all the rest from there; Esc takes
// back the whole line.
std::string ReadLine(std::size_t max = 127, std::string_view line_template = {});
// Read(ch) then ReadLn: the first character of a typed line, CR for an
// empty one; the rest of the line is dropped.
char ReadChar();

}  // namespace pc::crt

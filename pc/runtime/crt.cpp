/*
 * Puts text output and line input on top of the BIOS cursor, console attribute and visible page,
 * keeping no state of its own. Written text goes through the teletype, while the clearing routines
 * store straight into the page's cells.
 */
#include "pc/runtime/crt.h"

#include "pc/bios/teletype.h"
#include "pc/bios/video.h"
#include "pc/dos/console.h"
#include "pc/machine/state.h"

namespace pc::crt {

namespace {
// Takes 0-based positions and checks no bounds. A cell is two bytes, character then attribute:
// column 79, row 24 gives (24 * 80 + 79) * 2 = 3998.
uint8_t* Cell(int column, int row) {
  return bios::VisiblePage().data() + (row * kColumns + column) * 2;
}
}  // namespace

uint8_t TextAttr() { return bios::ConsoleAttribute(); }
void SetTextAttr(uint8_t attr) { bios::SetConsoleAttribute(attr); }

void TextColor(uint8_t c) {
  if (c > 15) c = static_cast<uint8_t>((c & 15) | 0x80);
  // The mask 70h drops the old bit 7 too, so a colour up to 15 ends blinking: 9Fh with colour 4
  // gives 14h.
  SetTextAttr(static_cast<uint8_t>((TextAttr() & 0x70) | c));
}

void TextBackground(uint8_t c) {
  SetTextAttr(static_cast<uint8_t>((TextAttr() & 0x8F) | ((c & 7) << 4)));
}

void Write(std::string_view text) { bios::Teletype(text); }

void WriteChar(char c) { Write(std::string_view(&c, 1)); }

void WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void GotoXY(int x, int y) {
  if (x < 1 || x > kColumns || y < 1 || y > bios::Rows()) return;
  bios::SetCursorPosition(x - 1, y - 1);
}

int WhereX() { return bios::CursorColumn() + 1; }
int WhereY() { return bios::CursorRow() + 1; }

void ClrScr() {
  int rows = bios::Rows();
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < kColumns; ++x) {
      uint8_t* c = Cell(x, y);
      c[0] = ' ';
      c[1] = TextAttr();
    }
  bios::SetCursorPosition(0, 0);
}

void ClrEol() {
  int y = bios::CursorRow();
  for (int x = bios::CursorColumn(); x < kColumns; ++x) {
    uint8_t* c = Cell(x, y);
    c[0] = ' ';
    c[1] = TextAttr();
  }
}

std::string ReadLine(std::size_t max, std::string_view line_template) {
  return dos::EditLine(max, line_template, false);
}

char ReadChar() {
  std::string line = ReadLine();
  return line.empty() ? '\r' : line[0];
}

}  // namespace pc::crt

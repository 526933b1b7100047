/*
 * Writes text into the visible page at the cursor, handling control characters, wrapping and
 * scrolling. Teletype works on local copies of the cursor position and stores them at the end, so
 * it is moved once per call unless a bell comes between. The console attribute is shared by
 * written characters and scrolled-in rows.
 */
#include "pc/bios/teletype.h"

#include <cstring>

#include "pc/bios/timer.h"
#include "pc/bios/video.h"
#include "pc/machine/process.h"

namespace pc::bios {

namespace {
uint8_t g_attr = 0x07;

uint8_t* Cell(int column, int row) { return VisiblePage().data() + (row * kColumns + column) * 2; }

void ScrollUp() {
  int rows = Rows();
  uint8_t* page = VisiblePage().data();
  std::memmove(page, page + kColumns * 2, static_cast<std::size_t>((rows - 1) * kColumns * 2));
  for (int x = 0; x < kColumns; ++x) {
    uint8_t* c = Cell(x, rows - 1);
    c[0] = ' ';
    c[1] = g_attr;
  }
}

void LineFeed(int& row) {
  // Once the last row is reached the text moves up and the row stays there.
  if (++row >= Rows()) {
    ScrollUp();
    row = Rows() - 1;
  }
}

void Beep() {
  Sound(800);
  Delay(50);
  NoSound();
}
}  // namespace

uint8_t ConsoleAttribute() { return g_attr; }
void SetConsoleAttribute(uint8_t attr) { g_attr = attr; }

void Teletype(std::string_view text) {
  int x = CursorColumn(), y = CursorRow();
  int rows = Rows();
  if (y >= rows) y = rows - 1;
  for (char ch : text) {
    switch (ch) {
      case '\r':
        x = 0;
        break;
      case '\n':
        LineFeed(y);
        break;
      case '\b':
        if (x > 0) --x;
        break;
      case '\a':
        // The beep takes 50 ms, so the cursor is brought up to date first.
        SetCursorPosition(x, y);
        Beep();
        break;
      default: {
        uint8_t* c = Cell(x, y);
        c[0] = static_cast<uint8_t>(ch);
        c[1] = g_attr;
        if (++x >= kColumns) {
          x = 0;
          LineFeed(y);
        }
      }
    }
  }
  SetCursorPosition(x, y);
}

}  // namespace pc::bios

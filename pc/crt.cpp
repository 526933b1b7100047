/*
 * Writes text straight into the visible video page, with the current attribute, and reads edited
 * lines from the keyboard. Output goes through Write, which interprets control characters, wraps
 * at the last column and scrolls at the bottom. The cursor lives in the BIOS state, 0-based, while
 * GotoXY, WhereX and WhereY count from 1.
 */
#include "pc/crt.h"

#include <algorithm>
#include <cstring>

#include "pc/bios_keyboard.h"
#include "pc/bios_timer.h"
#include "pc/bios_video.h"
#include "pc/process.h"

namespace pc::crt {

namespace {
uint8_t g_attr = 0x07;

// A cell is two bytes, character then attribute. Nothing is checked here, so callers must keep
// column and row on the screen.
uint8_t* Cell(int column, int row) {
  return bios::VisiblePage().data() + (row * kColumns + column) * 2;
}

void ScrollUp() {
  int rows = bios::Rows();
  uint8_t* page = bios::VisiblePage().data();
  std::memmove(page, page + kColumns * 2, static_cast<std::size_t>((rows - 1) * kColumns * 2));
  for (int x = 0; x < kColumns; ++x) {
    uint8_t* c = Cell(x, rows - 1);
    c[0] = ' ';
    c[1] = g_attr;
  }
}

void LineFeed(int& row) {
  if (++row >= bios::Rows()) {
    ScrollUp();
    row = bios::Rows() - 1;
  }
}

void Beep() {
  bios::Sound(800);
  bios::Delay(50);
  bios::NoSound();
}
}  // namespace

uint8_t TextAttr() { return g_attr; }
void SetTextAttr(uint8_t attr) { g_attr = attr; }

void TextColor(uint8_t c) {
  // Colours above 15 blink: 20 becomes 4 with bit 7 set, which turns attribute 0x17 into 0x94. The
  // mask below drops an earlier blink bit and keeps the background.
  if (c > 15) c = static_cast<uint8_t>((c & 15) | 0x80);
  g_attr = static_cast<uint8_t>((g_attr & 0x70) | c);
}

void TextBackground(uint8_t c) { g_attr = static_cast<uint8_t>((g_attr & 0x8F) | ((c & 7) << 4)); }

void Write(std::string_view text) {
  int x = bios::CursorColumn(), y = bios::CursorRow();
  int rows = bios::Rows();
  // The row count can change with the font, so a cursor below the last row is brought back before
  // cells are written.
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
        // The delay in Beep draws the screen, so the cursor must already stand behind the text
        // written so far.
        bios::SetCursorPosition(x, y);
        Beep();
        break;
      default: {
        uint8_t* c = Cell(x, y);
        c[0] = static_cast<uint8_t>(ch);
        c[1] = g_attr;
        // Wrapping happens as soon as the last column is filled, so a character in the bottom
        // right cell scrolls the screen.
        if (++x >= kColumns) {
          x = 0;
          LineFeed(y);
        }
      }
    }
  }
  bios::SetCursorPosition(x, y);
}

void WriteChar(char c) { Write(std::string_view(&c, 1)); }

void WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void GotoXY(int x, int y) {
  // Positions off the screen are ignored and the cursor stays.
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
      c[1] = g_attr;
    }
  bios::SetCursorPosition(0, 0);
}

void ClrEol() {
  int y = bios::CursorRow();
  for (int x = bios::CursorColumn(); x < kColumns; ++x) {
    uint8_t* c = Cell(x, y);
    c[0] = ' ';
    c[1] = g_attr;
  }
}

std::string ReadLine(std::size_t max, std::string_view line_template) {
  constexpr uint8_t kF1 = 0x3B, kF3 = 0x3D, kRight = 0x4D;
  std::string line;
  // The next template character is the one at the line's current length, so typing replaces
  // template characters: with "DIR A:", typing C and then F3 gives "CIR A:".
  auto copy_until = [&](std::size_t end) {
    end = std::min({end, line_template.size(), max});
    while (line.size() < end) {
      line += line_template[line.size()];
      WriteChar(line.back());
    }
  };
  for (;;) {
    uint16_t key = bios::ReadKey();
    char ch = static_cast<char>(key & 0xFF);
    if (ch == '\r') break;
    if (ch == '\b') {
      if (!line.empty()) {
        line.pop_back();
        Write("\b \b");
      }
      continue;
    }
    // A zero low byte marks a key without a character; its scan code is in the high byte.
    if (ch == 0) {
      uint8_t scan = static_cast<uint8_t>(key >> 8);
      if (scan == kF1 || scan == kRight) copy_until(line.size() + 1);
      if (scan == kF3) copy_until(line_template.size());
      continue;
    }
    if (static_cast<uint8_t>(ch) < 0x20 || line.size() >= max) continue;
    line += ch;
    WriteChar(ch);
  }
  Write("\r\n");
  return line;
}

// Reads a whole line and drops all but its first character; an empty line counts as a carriage
// return.
char ReadChar() {
  std::string line = ReadLine();
  return line.empty() ? '\r' : line[0];
}

void ConsoleWrite(std::string_view text) { Write(text); }

}  // namespace pc::crt

/*
 * Keeps one back buffer of character cells and copies it to the visible video page. Cells are
 * written through Row and announced by MarkChanged; Flush then compares buffer and page, and
 * afterwards brings the cursor to the state last asked for. Init saves the cursor and blink
 * setting that Done restores, while Resume retakes the screen without saving them again. Outside
 * the active span Flush and Lend do nothing.
 */
#include "framework/screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pc/bios/video.h"

namespace fw::screen {

namespace {
// What the framework holds of the screen between Init and Done.
struct ScreenState {
  bool active = false;
  int rows = 25;
  // Row after row, kColumns cells each: the character in the low byte, the attribute in the high
  // byte.
  std::vector<uint16_t> cells;
  bool changed = true;
  uint8_t start_cursor_start = 6, start_cursor_end = 7;
  int start_x = 0, start_y = 0;
  bool start_blink = true;
  bool cursor_visible = false;
  bool cursor_insert = false;
  int cursor_x = 0, cursor_y = 0;
};
ScreenState& Screen() {
  static ScreenState screen;
  return screen;
}
constexpr uint8_t kHidden = 0x20;
}  // namespace

void Init() {
  ScreenState& s = Screen();
  const pc::bios::CursorLines cursor = pc::bios::CursorShape();
  s.start_cursor_start = cursor.start;
  s.start_cursor_end = cursor.end;
  s.start_x = pc::bios::CursorColumn();
  s.start_y = pc::bios::CursorRow();
  s.start_blink = pc::bios::Blink();
  s.rows = pc::bios::Rows();
  s.cells.assign(static_cast<std::size_t>(s.rows * kColumns), 0x0720);
  pc::bios::SetBlink(false);
  s.active = true;
  s.changed = true;
  s.cursor_visible = false;
}

void Done() {
  ScreenState& s = Screen();
  // Suspend and the program's release can both come here; the second call must not clear the
  // screen again.
  if (!s.active) return;
  s.active = false;
  auto page = pc::bios::VisiblePage();
  for (std::size_t i = 0;
       i + 1 < page.size() && i < static_cast<std::size_t>(s.rows * kColumns * 2); i += 2) {
    page[i] = ' ';
    page[i + 1] = 0x07;
  }
  pc::bios::SetBlink(s.start_blink);
  // Without the hidden bit the cursor shows afterwards, even if it was hidden at the start.
  uint8_t start = static_cast<uint8_t>(s.start_cursor_start & ~kHidden);
  pc::bios::SetCursorShape(start, s.start_cursor_end);
  pc::bios::SetCursorPosition(0, 0);
}

void Resume() {
  ScreenState& s = Screen();
  // A child may have changed the rows (a 33-row font).
  s.rows = pc::bios::Rows();
  // The old picture is dropped, so the views have to draw again before a Flush shows them.
  s.cells.assign(static_cast<std::size_t>(s.rows * kColumns), 0x0720);
  pc::bios::SetBlink(false);
  s.active = true;
  s.changed = true;
}

bool Active() { return Screen().active; }
int Rows() { return Screen().rows; }

// y is not checked and must lie in 0..Rows()-1. Init and Resume refill the vector, so don't keep
// the pointer across them.
uint16_t* Row(int y) { return Screen().cells.data() + static_cast<std::ptrdiff_t>(y * kColumns); }
void MarkChanged() { Screen().changed = true; }

void Flush() {
  ScreenState& s = Screen();
  if (!s.active) return;
  if (s.changed) {
    auto page = pc::bios::VisiblePage();
    // The page and the buffer may differ in size; only the cells both have are copied.
    std::size_t n = std::min(page.size() / 2, s.cells.size());
    for (std::size_t i = 0; i < n; ++i) {
      uint8_t ch = static_cast<uint8_t>(s.cells[i]);
      uint8_t attr = static_cast<uint8_t>(s.cells[i] >> 8);
      if (page[2 * i] != ch) page[2 * i] = ch;
      if (page[2 * i + 1] != attr) page[2 * i + 1] = attr;
    }
    s.changed = false;
  }
  uint8_t end = s.start_cursor_end;
  uint8_t start =
      s.cursor_visible
          ? (s.cursor_insert ? 0 : static_cast<uint8_t>(s.start_cursor_start & ~kHidden))
          : static_cast<uint8_t>(s.start_cursor_start | kHidden);
  const pc::bios::CursorLines shown = pc::bios::CursorShape();
  if (shown.start != start || shown.end != end) pc::bios::SetCursorShape(start, end);
  if (s.cursor_visible &&
      (pc::bios::CursorColumn() != s.cursor_x || pc::bios::CursorRow() != s.cursor_y))
    pc::bios::SetCursorPosition(s.cursor_x, s.cursor_y);
}

void Lend() {
  ScreenState& s = Screen();
  if (!s.active) return;
  Flush();
  pc::bios::SetCursorShape(static_cast<uint8_t>(s.start_cursor_start & ~kHidden),
                           s.start_cursor_end);
  // Text written straight to the page leaves the buffer as it was, so only this flag makes the
  // next Flush compare and restore the cells.
  s.changed = true;
}

void SetCursor(int x, int y, bool insert) {
  ScreenState& s = Screen();
  s.cursor_visible = true;
  s.cursor_x = x;
  s.cursor_y = y;
  s.cursor_insert = insert;
}

void HideCursor() { Screen().cursor_visible = false; }

DisplayKind DetectDisplay() {
  switch (pc::bios::DisplayCombination()) {
    case 0x01:
    case 0x07:
    case 0x0B:
      return kMonochrome;
    default:
      return kColor;
  }
}

}  // namespace fw::screen

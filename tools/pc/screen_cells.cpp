/*
 * Copies the visible video memory and cursor into a ScreenCells of its own, so a caller can
 * compare two moments while the machine goes on.
 */
#include "tools/pc/screen_cells.h"

#include "pc/bios/screen_text.h"
#include "pc/terminal/screen_diff.h"

namespace pc_tool {

ScreenCells Capture(const pc::MachineState& s, Pointer pointer) {
  ScreenCells out;
  out.rows = s.bios.rows;
  out.blink = s.bios.blink != 0;
  out.cursor_x = s.bios.cursor_x;
  out.cursor_y = s.bios.cursor_y;
  out.cursor_visible = !(s.bios.cursor_start & 0x20);
  auto video = pc::SegmentOf(s, pc::VisibleSegmentOf(s));
  out.cells.resize(static_cast<std::size_t>(out.rows * pc::kColumns));
  // Video memory holds character and attribute in turn, so cell 3 is bytes 6 and 7.
  for (std::size_t i = 0; i < out.cells.size(); ++i)
    out.cells[i] = {video[i * 2], video[i * 2 + 1]};
  int x = s.mouse.x / 8, y = s.mouse.y / 8;
  if (pointer == Pointer::kShown && s.mouse.installed && s.mouse.show_count == 0 && x >= 0 &&
      x < pc::kColumns && y >= 0 && y < out.rows) {
    // Changes only the copy. The bounds tested above keep the index inside cells.
    Cell& c = out.cells[static_cast<std::size_t>(y * pc::kColumns + x)];
    c.attr = pc::terminal::PointerAttr(c.attr);
  }
  return out;
}

}  // namespace pc_tool

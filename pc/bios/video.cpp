/*
 * Keeps the text mode, cursor, blink setting and fonts in the machine's BIOS state and gives
 * access to its video memory. Character height and row count belong together: SetVideoMode picks
 * the height from the scan lines for 25 rows, and LoadUserFont derives the rows from the height of
 * the loaded font. ActiveFont then supplies the glyphs that fit the current height.
 */
#include "pc/bios/video.h"

#include <cstring>

#include "pc/bios/screen_text.h"
#include "pc/machine/process.h"
#include "pc/machine/rom_font.h"

namespace pc::bios {

// A segment step is 16 bytes, so B800h starts 0x800 x 16 = 32768 bytes into the area. Segments
// outside B000h to BFFFh give an empty span, which callers must check before indexing.
std::span<uint8_t> VideoMemory(uint16_t segment) {
  if (segment < kMonoSegment || segment > 0xBFFF) return {};
  std::size_t offset = static_cast<std::size_t>(segment - kMonoSegment) * 16;
  return {State().video + offset, kVideoSize - offset};
}

uint16_t VisibleSegment() { return VisibleSegmentOf(State()); }
std::span<uint8_t> VisiblePage() { return VideoMemory(VisibleSegment()); }

bool SetVideoMode(uint8_t mode) {
  if (mode != 2 && mode != 3 && mode != 7) return false;
  BiosState& b = State().bios;
  b.user_font_loaded = 0;
  // Each height makes 25 rows at its scan-line count: 400 / 16, 350 / 14 and 200 / 8.
  b.char_height = static_cast<uint8_t>(b.scan_lines >= 400 ? 16 : b.scan_lines >= 350 ? 14 : 8);
  b.rows = 25;
  b.blink = 1;
  b.cursor_start = 6;
  b.cursor_end = 7;
  b.cursor_x = b.cursor_y = 0;
  std::span<uint8_t> page = VisiblePage();
  // All kMaxRows rows are cleared, not just the 25 shown, so that rows which a smaller font brings
  // into view later are blank.
  for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(kMaxRows * kColumns * 2); i += 2) {
    page[i] = ' ';
    page[i + 1] = 0x07;
  }
  return true;
}

void SetCursorShape(uint8_t start, uint8_t end) {
  State().bios.cursor_start = start;
  State().bios.cursor_end = end;
}

void SetCursorPosition(int column, int row) {
  State().bios.cursor_x = static_cast<uint8_t>(column);
  State().bios.cursor_y = static_cast<uint8_t>(row);
}

int CursorColumn() { return State().bios.cursor_x; }
int CursorRow() { return State().bios.cursor_y; }
CursorLines CursorShape() { return {State().bios.cursor_start, State().bios.cursor_end}; }

void SetBlink(bool on) { State().bios.blink = on ? 1 : 0; }
bool Blink() { return State().bios.blink != 0; }

uint8_t DisplayCombination() { return State().bios.adapter; }

int Rows() { return State().bios.rows; }

bool HasFontServices() {
  switch (State().bios.adapter) {
    case 0x04:
    case 0x05:
    case 0x07:
    case 0x08:
    case 0x0A:
    case 0x0B:
    case 0x0C:
      return true;
    default:
      return false;
  }
}

const uint8_t* RomFontAddress(uint8_t which) {
  if (!HasFontServices()) return nullptr;
  switch (which) {
    case 0x02:
      return State().bios.rom_font14;
    case 0x06:
      return State().bios.rom_font16;
    case 0x03:
      return RomFont(8);
    default:
      return nullptr;
  }
}

void LoadUserFont(const uint8_t* font, int count, int first, int block, int bytes_per_char) {
  BiosState& b = State().bios;
  if (!HasFontServices() || block != 0 || bytes_per_char < 1 || bytes_per_char > 32) return;
  // This must run before user_font_loaded is set: ActiveFont then still returns the ROM font,
  // whereas afterwards it would read the very buffer being filled. A second load skips the copy
  // and so adds to the first.
  if (!b.user_font_loaded) {
    // Characters not loaded keep the glyphs of the current font.
    int height = 0;
    const uint8_t* current = ActiveFont(height);
    for (int c = 0; c < 256; ++c)
      std::memcpy(b.user_font + c * 32, current + c * height,
                  static_cast<std::size_t>(std::min(height, 32)));
  }
  for (int i = 0; i < count && first + i < 256; ++i) {
    uint8_t* glyph = b.user_font + (first + i) * 32;
    // A slot is 32 bytes whatever the height, so the lines below a shorter glyph are zeroed.
    std::memset(glyph, 0, 32);
    std::memcpy(glyph, font + i * bytes_per_char, static_cast<std::size_t>(bytes_per_char));
  }
  b.user_font_loaded = 1;
  b.char_height = static_cast<uint8_t>(bytes_per_char);
  // 400 scan lines give 50 rows at 8 lines a character and 28 at 14, with the partial row dropped.
  int rows = b.scan_lines / bytes_per_char;
  b.rows = static_cast<uint8_t>(rows > kMaxRows ? kMaxRows : rows);
  // With fewer rows the cursor could lie below the screen, so it moves up to the last one.
  if (b.cursor_y >= b.rows) b.cursor_y = static_cast<uint8_t>(b.rows - 1);
}

// With a user font loaded, the result points to a buffer of the calling thread that the next call
// on that thread overwrites. Glyphs follow each other every `height` bytes, as in the ROM fonts.
const uint8_t* ActiveFont(int& height) {
  BiosState& b = State().bios;
  if (b.user_font_loaded) {
    // The user font is kept 32 bytes a character; hand out a packed copy.
    static thread_local uint8_t packed[256 * 32];
    height = b.char_height;
    for (int c = 0; c < 256; ++c)
      std::memcpy(packed + c * height, b.user_font + c * 32, static_cast<std::size_t>(height));
    return packed;
  }
  height = b.char_height == 14 ? 14 : b.char_height == 8 ? 8 : 16;
  if (height == 14) return b.rom_font14;
  if (height == 16) return b.rom_font16;
  return RomFont(8);
}

}  // namespace pc::bios

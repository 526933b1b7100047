// Video BIOS (interrupt 10h) and the text video memory.
#pragma once

#include <cstdint>
#include <span>

namespace pc::bios {

inline constexpr uint16_t kMonoSegment = 0xB000;
inline constexpr uint16_t kColourSegment = 0xB800;

// Video memory from `segment`:0000 to the end of the video area; B000h and
// B800h are distinct and both real.
std::span<uint8_t> VideoMemory(uint16_t segment);
// The segment the display shows: B000h on monochrome adapters, else B800h.
uint16_t VisibleSegment();
std::span<uint8_t> VisiblePage();

// 00h: sets a text mode of 80 columns (2, 3 or 7): 25 rows in the ROM font,
// the screen cleared, cursor home with its normal shape, blinking on.
// Other modes are not supported and change nothing (false).
bool SetVideoMode(uint8_t mode);
// 01h: cursor shape; bit 5 of `start` hides the cursor.
void SetCursorShape(uint8_t start, uint8_t end);
// 02h / 03h: the cursor, 0-based.
void SetCursorPosition(int column, int row);
int CursorColumn();
int CursorRow();
// 03h: the cursor shape (CH start, CL end scan line).
struct CursorLines {
  uint8_t start, end;
};
CursorLines CursorShape();
// 1003h: true: attribute bit 7 blinks; false: bright backgrounds.
void SetBlink(bool on);
bool Blink();
// 1A00h: the display-combination code (BL) of the configured adapter.
uint8_t DisplayCombination();
// Text rows of the current mode (25, 28, 33, ...).
int Rows();

// Whether the adapter's BIOS has the font services (EGA, VGA, MCGA).
bool HasFontServices();
// 1130h: the ROM font of `which` (BH = 02h 8 x 14, 06h 8 x 16, 03h 8 x 8);
// null without font services.
const uint8_t* RomFontAddress(uint8_t which);
// 1110h: loads `count` characters from `first` of `bytes_per_char` lines
// into the user font, sets the character height and with it the rows.
void LoadUserFont(const uint8_t* font, int count, int first, int block, int bytes_per_char);
// The font the display draws with: the loaded user font or the ROM font of
// the current character height.
const uint8_t* ActiveFont(int& height);

}  // namespace pc::bios

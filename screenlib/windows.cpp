/*
 * Draws block-edged windows and framed buttons as cursor moves followed by writes, where later
 * writes cover earlier ones. Coordinates are text cells counted from 1, with both corners inside
 * the figure. TScreen's drawing methods also record what they drew in slot tables, and PressButton
 * replays a button from its record. Coordinates and colours are recorded as bytes, so only values
 * from 0 to 255 replay unchanged.
 */
#include "screenlib/windows.h"

#include <algorithm>
#include <array>
#include <string>

#include "pc/bios/timer.h"
#include "pc/machine/pstring.h"
#include "pc/runtime/crt.h"
#include "screenlib/screen.h"
#include "screenlib/video.h"

namespace screenlib {

namespace {
// Strings built for one screen line.
constexpr std::size_t kLineLimit = 80;

// A negative count gives an empty string; cast directly to size_t it would ask for a huge one.
std::string Repeat(char c, int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), c);
}

void WriteAt(int x, int y, std::string_view text) {
  MoveToPlain(x, y);
  pc::crt::Write(pc::Cut(text, kLineLimit));
}

// Unlike SetColors, this leaves the blink switch alone and adds no 128 to fg for backgrounds of 8
// and up.
void PlainColours(int fg, int bg) {
  pc::crt::TextColor(static_cast<uint8_t>(fg));
  pc::crt::TextBackground(static_cast<uint8_t>(bg));
}

uint8_t Byte(int v) { return static_cast<uint8_t>(v); }
}  // namespace

// Slots count from 1. Any other number, such as 0, gives null, which the drawing methods take as
// "do not record".
TWindowSlot* TScreen::WindowSlot(int n) {
  return n >= 1 && n <= kWindowSlots ? &WindowSlots[static_cast<std::size_t>(n - 1)] : nullptr;
}

TButtonSlot* TScreen::ButtonSlot(int n) {
  return n >= 1 && n <= kButtonSlots ? &ButtonSlots[static_cast<std::size_t>(n - 1)] : nullptr;
}

void TScreen::DrawWindow(int x1, int y1, int x2, int y2, int fg, int bg, int slot,
                         std::string_view title) {
  const pc::PString<80> slot_title(title);
  // The replacement colours are also the ones recorded in the slot.
  if (!ColourDisplay) {
    fg = 15;
    bg = 7;
  }
  SetColors(fg, bg);
  const std::string side = glyph::kBlock + Repeat(' ', x2 - x1 - 1) + glyph::kBlock;
  for (int row = y1 + 1; row <= y2 - 1; ++row) WriteAt(x1, row, side);
  // The edges run over the full width, so the corner blocks must come after them.
  WriteAt(x1, y1, Repeat(glyph::kUpperHalf, x2 - x1 + 1));
  WriteAt(x1, y2, Repeat(glyph::kLowerHalf, x2 - x1 + 1));
  const std::string block(1, glyph::kBlock);
  WriteAt(x1, y1, block);
  WriteAt(x1, y2, block);
  WriteAt(x2, y2, block);
  WriteAt(x2, y1, block);
  // The shadow is two columns wide on the right and starts one row down; below, it starts two
  // columns in. With x1 = 10 and x2 = 20 the lower run covers columns 12 to 21 and meets the right
  // strip at 21.
  if (ShadowOn) {
    SetColors(8, 0);
    const std::string two(2, glyph::kLightShade);
    for (int row = y1 + 1; row <= y2 + 1; ++row) WriteAt(x2 + 1, row, two);
    WriteAt(x1 + 2, y2 + 1, Repeat(glyph::kLightShade, x2 - x1));
  }
  if (title == kNoTitle) return;
  const int length = static_cast<int>(title.size());
  // A title that is too long is not drawn but is still recorded. With x1 = 10, x2 = 30 and five
  // letters, the text starts at 10 + 10 - 2 - 1 = 17: a blank, the title in 18 to 22, a blank.
  if (length < x2 - x1) {
    SetColors(15, ColourDisplay ? 7 : 9);
    WriteAt(x1 + (x2 - x1) / 2 - length / 2 - 1, y1, ' ' + std::string(title) + ' ');
  }
  if (TWindowSlot* s = WindowSlot(slot))
    *s = {Byte(x1), Byte(y1), Byte(x2), Byte(y2), Byte(fg), Byte(bg), slot_title};
}

// Takes both left corners and leaves both right ones to FrameBottomRight, so the halves share no
// cell and can differ in colour.
void FrameTopLeft(int x1, int y1, int x2, int y2, int fg, int bg) {
  PlainColours(fg, bg);
  WriteAt(x1, y1, std::string(1, glyph::kTopLeft));
  WriteAt(x1 + 1, y1, Repeat(glyph::kHorizontal, x2 - x1 - 1));
  const std::string side(1, glyph::kVertical);
  for (int row = y1 + 1; row <= y2 - 1; ++row) WriteAt(x1, row, side);
  WriteAt(x1, y2, std::string(1, glyph::kBottomLeft));
}

void FrameBottomRight(int x1, int y1, int x2, int y2, int fg, int bg) {
  PlainColours(fg, bg);
  WriteAt(x2, y1, std::string(1, glyph::kTopRight));
  WriteAt(x1 + 1, y2, Repeat(glyph::kHorizontal, x2 - x1 - 1));
  const std::string side(1, glyph::kVertical);
  for (int row = y1 + 1; row <= y2 - 1; ++row) WriteAt(x2, row, side);
  WriteAt(x2, y2, std::string(1, glyph::kBottomRight));
}

void DrawCaption(int x, int y, int fg, int bg, std::string_view caption) {
  // The caption kept as the run-time keeps a string: deleting a character
  // moves the rest left and leaves the old bytes behind the new end. The
  // loop runs over the length it had before, so a caption without ~ shows
  // all but its last character.
  std::array<char, 256> text{};
  // Longer captions are cut to fit the array, whose element 0 stays unused so that positions count
  // from 1.
  const std::size_t n = pc::Cut(caption, 255).size();
  std::copy_n(caption.begin(), n, text.begin() + 1);
  std::size_t length = n;
  for (std::size_t i = 1; i < n; ++i) {
    if (text[i] == glyph::kHotMarker) {
      // Deleting pulls the next letter into position i, so the marker takes no cell: "~OK" puts a
      // red O at x and a plain K at x + 1. Beyond the shortened length there is nothing left to
      // delete.
      if (i <= length) {
        std::copy(text.begin() + static_cast<long>(i + 1),
                  text.begin() + static_cast<long>(length + 1),
                  text.begin() + static_cast<long>(i));
        --length;
      }
      PlainColours(kHotColour, bg);
    } else {
      PlainColours(fg, bg);
    }
    MoveToPlain(x + static_cast<int>(i) - 1, y);
    pc::crt::WriteChar(text[i]);
  }
}

void TScreen::DrawButtonWith(int x1, int y1, int x2, int y2, int fg, int bg, int slot,
                             std::string_view caption, int top_left, int bottom_right) {
  SetColors(fg, bg);
  const std::string inside = Repeat(' ', x2 - x1 - 1);
  for (int row = y1 + 1; row <= y2 - 1; ++row) WriteAt(x1 + 1, row, inside);
  DrawCaption(x1 + 1, y1 + 1, fg, bg, caption);
  // The frame goes on after the caption and covers a letter that has run onto the right edge.
  FrameTopLeft(x1, y1, x2, y2, top_left, bg);
  FrameBottomRight(x1, y1, x2, y2, bottom_right, bg);
  if (TButtonSlot* s = ButtonSlot(slot))
    *s = {Byte(x1), Byte(y1), Byte(x2), Byte(y2), Byte(fg), Byte(bg), pc::PString<80>(caption)};
}

void TScreen::DrawButton(int x1, int y1, int x2, int y2, int fg, int bg, int slot,
                         std::string_view caption) {
  DrawButtonWith(x1, y1, x2, y2, fg, bg, slot, caption, 15, 0);
}

// Swaps the two edge colours of DrawButton. The slot is recorded the same way and holds no pressed
// state.
void TScreen::DrawPressedButton(int x1, int y1, int x2, int y2, int fg, int bg, int slot,
                                std::string_view caption) {
  DrawButtonWith(x1, y1, x2, y2, fg, bg, slot, caption, 0, 15);
}

void TScreen::PressButton(int slot) {
  // A copy: drawing records into the very slot it reads.
  const TButtonSlot* recorded = ButtonSlot(slot);
  const TButtonSlot b = recorded ? *recorded : TButtonSlot{};
  if (recorded) {
    DrawButton(b.X1, b.Y1, b.X2, b.Y2, b.Fg, b.Bg, slot, b.Caption);
    DrawPressedButton(b.X1, b.Y1, b.X2, b.Y2, b.Fg, b.Bg, slot, b.Caption);
  }
  // The tone and both delays run even when the slot number is out of range. The second delay holds
  // the pressed look before the button is drawn raised again.
  pc::bios::Sound(200);
  pc::bios::Delay(10);
  pc::bios::NoSound();
  pc::bios::Delay(200);
  if (recorded) DrawButton(b.X1, b.Y1, b.X2, b.Y2, b.Fg, b.Bg, slot, b.Caption);
}

void TScreen::FillScreen(int pattern) const {
  // Checked before the cast, which would otherwise fold 432 onto 176, the light shade.
  if (pattern < 0 || pattern > 255) return;
  const char c = static_cast<char>(pattern);
  if (c != glyph::kLightShade && c != glyph::kMediumShade && c != glyph::kDarkShade) return;
  const std::string line = Repeat(c, 80);
  // Row 25 is left as it is, and the colours are those last set.
  for (int row = 1; row <= 24; ++row) WriteAt(1, row, line);
}

}  // namespace screenlib

#include "screenlib/video.h"

#include <algorithm>
#include <cstring>

#include "pc/bios/keyboard.h"
#include "pc/bios/video.h"
#include "pc/runtime/crt.h"
#include "screenlib/screen.h"

namespace screenlib {

namespace {
constexpr int kRowBytes = 160;

uint8_t Byte(int v) { return static_cast<uint8_t>(v); }

// Walks the rows of a rectangle: `copy(screen_offset, buffer_offset, bytes)`
// for each row that lies inside both the video memory and the buffer.
template <class Copy>
void ForEachRow(int x, int y, int width, int height, int stride, std::size_t screen_size,
                std::size_t buffer_size, Copy copy) {
  if (stride == 0) stride = kRowBytes;
  long screen = static_cast<long>(x - 1) * 2 + static_cast<long>(stride) * (y - 1);
  long buffer = 0;
  const long bytes = static_cast<long>(width) * 2;
  for (int row = 0; row < height; ++row, screen += stride, buffer += bytes) {
    if (screen < 0 || bytes <= 0 || screen + bytes > static_cast<long>(screen_size) ||
        buffer + bytes > static_cast<long>(buffer_size))
      return;
    copy(static_cast<std::size_t>(screen), static_cast<std::size_t>(buffer),
         static_cast<std::size_t>(bytes));
  }
}
}  // namespace

void SetColorsPlain(int fg, int bg) {
  if (bg >= 8) {
    SetBlink(false);
    pc::crt::TextBackground(Byte(bg));
    pc::crt::TextColor(Byte(fg + 128));
  } else {
    pc::crt::TextColor(Byte(fg));
    pc::crt::TextBackground(Byte(bg));
  }
}

void MoveToPlain(int x, int y) { pc::crt::GotoXY(Byte(x), Byte(y)); }

void SetBlink(bool on) { pc::bios::SetBlink(on); }

int MouseHit(const pc::bios::MouseStatus& mouse, int x1, int y1, int x2, int y2, int button) {
  // The driver's registers and the arguments as signed 16-bit values,
  // compared as 32-bit numbers.
  const int32_t bx = static_cast<int16_t>(mouse.buttons);
  const int32_t cx = mouse.x, dx = mouse.y;
  auto s16 = [](int v) { return static_cast<int32_t>(static_cast<int16_t>(v)); };
  const bool hit = bx == s16(button) && cx > (s16(x1) - 2) * 8 && cx < s16(x2) * 8 &&
                   dx > (s16(y1) - 2) * 8 && dx < s16(y2) * 8;
  return hit ? 1 : 0;
}

void SaveRect(int x, int y, int width, int height, int stride, std::span<uint8_t> buffer) {
  std::span<uint8_t> screen = pc::bios::VideoMemory(VideoSegment);
  ForEachRow(x, y, width, height, stride, screen.size(), buffer.size(),
             [&](std::size_t s, std::size_t b, std::size_t n) {
               std::memcpy(buffer.data() + b, screen.data() + s, n);
             });
}

void LoadRect(int x, int y, int width, int height, int stride, std::span<const uint8_t> buffer) {
  std::span<uint8_t> screen = pc::bios::VideoMemory(VideoSegment);
  ForEachRow(x, y, width, height, stride, screen.size(), buffer.size(),
             [&](std::size_t s, std::size_t b, std::size_t n) {
               std::memcpy(screen.data() + s, buffer.data() + b, n);
             });
}

// The page the display shows, whatever ColourDisplay says: a CGA counts as
// no colour display, but its text page is at B800h, and a copy taken of
// B000h there would never give the screen back.
uint16_t LibrarySegment() { return pc::bios::VisibleSegment(); }

void KeepRect(int x, int y, int width, int height, int stride, bool save) {
  VideoSegment = LibrarySegment();
  if (save)
    SaveRect(x, y, width, height, stride, RectBuffer);
  else
    LoadRect(x, y, width, height, stride, RectBuffer);
}

void TScreen::SetColors(int fg, int bg) const { SetColorsPlain(fg, bg); }

void TScreen::MoveTo(int x, int y) const { MoveToPlain(x, y); }

void TScreen::ShowCursor(bool on) const {
  if (on)
    pc::bios::SetCursorShape(6, 7);
  else
    pc::bios::SetCursorShape(0x20, 0);
}

void TScreen::RestoreVideo(bool cursor_on, bool blink_on) const {
  if (cursor_on) ShowCursor(true);
  if (blink_on) SetBlink(true);
}

int TScreen::MouseIn(int x1, int y1, int x2, int y2, int button) const {
  return MouseHit(pc::bios::MouseGetStatus(), x1, y1, x2, y2, button);
}

void TScreen::PollKey() const {
  if (!pc::bios::KeyWaiting()) return;
  const uint16_t ax = pc::bios::ReadKey();
  KeyAscii = ax & 0xFF;
  KeyScan = ax >> 8;
  KeyCode = ax;
}

}  // namespace screenlib

/*
 * Draws the numbered message box over the screen, waits until it is answered and puts the
 * background back; CheckIO feeds it pending I/O errors. The background sits in KeepRect's one
 * buffer, so nothing else may use KeepRect while the box is open.
 */
#include <string>

#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"
#include "screenlib/messages.h"
#include "screenlib/screen.h"
#include "screenlib/video.h"

namespace screenlib {

namespace {
constexpr int kScanEsc = 0x01;
constexpr int kScanEnter = 0x1C;
constexpr int kOkSlot = 1;
}  // namespace

void TScreen::ShowMessage(int number) {
  const int frame_fg = ColourDisplay ? 4 : 0;
  const int frame_bg = ColourDisplay ? 12 : 7;
  KeepRect(2, 5, 78, 20, 0, true);
  const std::string text = MessageText(number);
  const int half = static_cast<int>(text.size()) / 2;
  // At least 12, so the window spans columns 23 to 57 and encloses the button at 30 to 50.
  const int w = half < 12 ? 12 : half;
  const std::string title = MessageTitle(number);
  if (!title.empty()) DrawWindow(35 - w, 9, 45 + w, 16, frame_fg, frame_bg, 0, title);
  SetColors(15, frame_bg);
  MoveTo(40 - half, 11);
  pc::crt::Write(text);
  DrawButton(30, 13, 50, 15, 12, 3, kOkSlot, "       ~Ok");
  // Busy poll of mouse and keys; a click with a waiting Enter or Esc plays
  // the press twice, other keys are dropped.
  bool answered = false;
  while (!answered) {
    if (MouseIn(30, 13, 50, 15, 1) == 1) {
      PressButton(kOkSlot);
      answered = true;
    }
    // PollKey leaves these unchanged when no key waits, so an old Enter would answer the box.
    KeyAscii = 0;
    KeyScan = 0;
    PollKey();
    if (KeyScan == kScanEsc || KeyScan == kScanEnter) {
      KeyScan = 0;
      PressButton(kOkSlot);
      answered = true;
    }
  }
  KeepRect(2, 5, 78, 20, 0, false);
}

void TScreen::CheckIO() {
  const int result = pc::rt::IoResult();
  // I/O result 2 becomes message 202.
  if (result != 0) ShowMessage(result + 200);
}

}  // namespace screenlib

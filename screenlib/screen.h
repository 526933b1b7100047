// TScreen, the object a library program creates first and ends last: the
// window and button slot tables, the cursor at start, the start-up and end
// sequence, and the library operations that are called through it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/dos/error.h"
#include "pc/machine/pstring.h"
#include "screenlib/globals.h"

namespace screenlib {

inline constexpr int kWindowSlots = 5;
inline constexpr int kButtonSlots = 20;

struct TWindowSlot {
  uint8_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Fg = 0, Bg = 0;
  pc::PString<80> Title;
};

struct TButtonSlot {
  uint8_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Fg = 0, Bg = 0;
  pc::PString<80> Caption;  // with its ~ marker
};

// Coordinates are 1-based columns and rows, colours 0-15 (backgrounds 8-15
// switch blinking off); values are taken as the bytes they stand for.
class TScreen {
 public:
  // Slot n lies at index n - 1. Never cleared: a slot holds what was last
  // drawn into it.
  std::array<TWindowSlot, kWindowSlots> WindowSlots{};
  std::array<TButtonSlot, kButtonSlots> ButtonSlots{};
  uint8_t SavedX = 0;  // cursor column when Init ran
  uint8_t SavedY = 0;  // cursor row when Init ran

  // Slot n (1-based), or null for a number outside the table.
  TWindowSlot* WindowSlot(int n);
  TButtonSlot* ButtonSlot(int n);

  // --- Start and end --------------------------------------------------------
  // In this order: remembers the cursor, DetectAdapter, saves the screen to
  // snapshot_name + ".scr", CheckCpu, InitMouse if use_mouse, hides the
  // cursor. May end the program (12: processor refused; 1: mouse missing).
  void Init(int cpu_needed, bool use_mouse, std::string_view snapshot_name);
  // Colours 7 on 0 at 1,1, mouse hidden, screen restored from the snapshot
  // (file deleted), cursor and blinking on, cursor back where it was.
  void Done(std::string_view snapshot_name);
  // Resets the driver; without one: MouseMode 1 shows message 6 and ends
  // with exit code 1, MouseMode 2 shows message 101. Shows the pointer.
  void InitMouse();

  // --- Colour, cursor, keys, mouse (see video.h) ----------------------------
  void SetColors(int fg, int bg) const;
  void MoveTo(int x, int y) const;
  // Cursor as scan lines 6 to 7, or hidden.
  void ShowCursor(bool on) const;
  // ShowCursor(true) if cursor_on, SetBlink(true) if blink_on; false
  // arguments change nothing.
  void RestoreVideo(bool cursor_on, bool blink_on) const;
  int MouseIn(int x1, int y1, int x2, int y2, int button) const;
  // If a key is waiting, reads it into KeyAscii, KeyScan and KeyCode;
  // otherwise leaves them as they are.
  void PollKey() const;

  // --- Windows and buttons (see windows.h) ----------------------------------
  // Block-frame window, interior cleared, shadow when ShadowOn, title centred
  // in the top edge if shorter than x2 - x1. Title kNoTitle ("-1") draws no
  // title and records nothing; otherwise slots 1-5 are recorded. Without
  // ColourDisplay the frame is 15 on 7 and the title 15 on 9.
  void DrawWindow(int x1, int y1, int x2, int y2, int fg, int bg, int slot, std::string_view title);
  // Raised button: interior cleared, caption at (x1 + 1, y1 + 1), white
  // upper-left and black lower-right edges; records into slots 1-20.
  void DrawButton(int x1, int y1, int x2, int y2, int fg, int bg, int slot,
                  std::string_view caption);
  // The same with the edge colours exchanged.
  void DrawPressedButton(int x1, int y1, int x2, int y2, int fg, int bg, int slot,
                         std::string_view caption);
  // Raised, pressed, a 10 ms tone of 200 Hz, 200 ms pause, raised again. A
  // slot outside 1-20 only clicks and pauses.
  void PressButton(int slot);
  // Rows 1-24 of B0h, B1h or B2h in the current colours; other patterns
  // draw nothing.
  void FillScreen(int pattern) const;

  // --- Messages (see messages.h) --------------------------------------------
  // The numbered box: saves columns 2-79 of rows 5-24, draws window, text
  // and Ok button (recorded in button slot 1), waits for Enter, Esc or a
  // left click on the button, restores the area.
  void ShowMessage(int number);
  // Reads and clears the pending I/O result; if not 0, ShowMessage(200 + it).
  void CheckIO();

  // --- DOS command shell (see dos_command.h) --------------------------------
  // Runs COMSPEC with "/C " + command; a DOS error of the start is shown as
  // a message with that number, and returned (kNone when it ran; the exit
  // code is then pc::dos::ChildExitCode). Drive and directory changes stay
  // in force.
  pc::dos::Error DosCommand(std::string_view command);

 private:
  void DrawButtonWith(int x1, int y1, int x2, int y2, int fg, int bg, int slot,
                      std::string_view caption, int top_left, int bottom_right);
};

// Reads the display-combination code into AdapterName and ColourDisplay.
void DetectAdapter();
// Asks whether to go on when the processor is below cpu_needed (6-9; more
// counts as 9, less as no requirement); N ends with exit code 12. Stores
// CpuClass.
void CheckCpu(int cpu_needed);
// Processor class 0-9, measured once (the machine's configured class) and
// cached in CpuCache.
uint8_t CpuType();
void HideMouse();

// The adapter name and colour flag of a display-combination code.
struct AdapterInfo {
  std::string_view name;
  bool colour;
};
AdapterInfo AdapterFor(uint8_t display_code);

}  // namespace screenlib

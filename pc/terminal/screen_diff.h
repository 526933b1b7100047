// Drawing: what the terminal must be sent so that it shows the screen,
// given what it shows now. Pure; the tty side only writes the bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "pc/machine/state.h"
#include "pc/terminal/capabilities.h"
#include "pc/terminal/glyphs.h"

namespace pc::terminal {

// What the terminal is to show.
struct ScreenImage {
  std::span<const uint8_t> cells;  // rows x 80 (character, attribute), as video memory
  int rows = 25;
  bool blink = true;               // attribute bit 7 blinks; else it brightens the background
  int cursor_x = 0, cursor_y = 0;  // 0-based
  bool cursor_visible = true;
  bool cursor_block = false;
  int pointer_x = -1, pointer_y = -1;        // the mouse pointer's cell; -1: not shown
  int width = 80, height = 25;               // of the terminal
  bool cursor_styles = true;                 // the terminal takes cursor shapes (DECSCUSR)
  bool repeat = true;                        // the terminal repeats a character (REP)
  bool repeat_ascii_only = false;            // ... but only an ASCII one
  bool scroll = true;                        // it has a scrolling region and line insert/delete
  ColourDepth colours = ColourDepth::kAnsi;  // how the terminal takes colours
  const GlyphTable* glyphs = nullptr;        // how it takes characters; nullptr: UTF-8
  std::string_view line_drawing_on, line_drawing_off;  // into its line-drawing set and out
  // Blinking cells show their character now; in the other half of the
  // PC's blink period they show their background only.
  bool blink_shown = true;
};

// Half the VGA's blink period for characters: 16 frames at 70 Hz.
inline constexpr int kBlinkPhaseMs = 229;

// The attribute of a cell under the mouse pointer.
constexpr uint8_t PointerAttr(uint8_t attr) { return attr ^ 0x77; }

// Block or underline for a BIOS cursor shape of scan lines start..end.
constexpr bool BlockCursor(uint8_t start, uint8_t end) { return end - (start & 0x1F) >= 3; }

// Appends to `out` what turns the terminal as `shown` describes it into
// `want`, and records the result in `shown` (its shown_* fields, valid,
// width, height, too_small_said). An unchanged screen appends nothing.
// True when the screen has blinking cells: then it is to be drawn again at
// the blink's next phase.
bool Draw(const ScreenImage& want, TerminalState& shown, std::string& out);

}  // namespace pc::terminal

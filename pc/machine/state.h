// The machine state: one plain struct in a file that every program of the
// machine maps. Programs run one at a time, like on DOS; what another
// process may write while a program runs (keys, mouse) goes under `lock`.
#pragma once

#include <pthread.h>
#include <sys/types.h>
#include <termios.h>

#include <atomic>
#include <cstdint>

namespace pc {

inline constexpr uint32_t kStateMagic = 0x31435650;  // "PVC1" in the file
inline constexpr uint32_t kStateVersion = 6;

inline constexpr int kColumns = 80;
inline constexpr int kMaxRows = 50;
inline constexpr int kDriveCount = 26;
inline constexpr int kMaxDirLength = 127;  // without the drive, with leading '\'
inline constexpr int kKeyRingSize = 32;
inline constexpr int kMouseRingSize = 16;
inline constexpr int kToneLogSize = 16;

// Video memory from B000:0000 to BFFF:FFFF; B800h lies at offset 8000h.
inline constexpr uint32_t kVideoBase = 0xB0000;
inline constexpr uint32_t kVideoSize = 0x10000;

struct KeyEntry {
  uint16_t code;  // scan code << 8 | character
  uint8_t shift;  // BIOS shift flags at the time of the key
  uint8_t unused;
};

struct Tone {
  uint16_t hz;
  uint16_t unused;
  uint32_t duration_ms;  // 0 while sounding
};

struct BiosState {
  uint8_t cursor_x;      // 0-based column
  uint8_t cursor_y;      // 0-based row
  uint8_t cursor_start;  // scan lines; bit 5 of start hides the cursor
  uint8_t cursor_end;
  uint8_t blink;  // 1: attribute bit 7 blinks; 0: bright backgrounds
  uint8_t rows;
  uint8_t char_height;
  uint8_t adapter;  // display-combination code
  uint8_t user_font_loaded;
  uint8_t cpu_class;
  uint16_t scan_lines;
  uint8_t user_font[256 * 32];
  uint8_t rom_font14[256 * 14];
  uint8_t rom_font16[256 * 16];
};

struct KeyboardState {
  uint32_t head;                 // next to read; head == tail: empty
  uint32_t tail;                 // next to write
  std::atomic<uint32_t> pushed;  // bumped on every key or mouse change
  std::atomic<int32_t> waiter;   // pid of the program waiting for input (woken by a signal)
  uint8_t shift_flags;           // of the last key read
  KeyEntry ring[kKeyRingSize];
};

// A press or release of a button, where the pointer was at the time.
struct MouseTransition {
  int16_t x, y;
  uint16_t buttons;  // held after the change
  uint16_t unused;
};

struct MouseState {
  uint8_t installed;
  int16_t x, y;        // pixels, 8 x 8 a cell: where the pointer is now
  uint16_t buttons;    // bit 0 left, 1 right, 2 middle: held now
  int16_t show_count;  // pointer shown while 0 (driver semantics)
  // Transitions not yet reported, in order; head == tail: none.
  uint32_t head;
  uint32_t tail;
  MouseTransition ring[kMouseRingSize];
};

struct SpeakerState {
  uint32_t tone_count;   // tones started since the machine began
  uint16_t sounding_hz;  // 0: silent
  int64_t started_ms;
  Tone log[kToneLogSize];  // the last tones, ring by tone_count
};

struct DosState {
  uint8_t current_drive;  // 0 = A:
  uint8_t unused[7];
  char cwd[kDriveCount][kMaxDirLength + 1];  // "\" or "\MENU\SUB", CP437
  int64_t free_bytes[kDriveCount];           // drives with a fixed free size
  uint8_t free_known[kDriveCount];
  int64_t free_configured[kDriveCount];  // the free= the counter started from
};

struct ShownCell {
  uint8_t ch, attr;
};

// What the terminal shows, for drawing only changed cells.
struct TerminalState {
  pid_t owner;  // process that attached the terminal, 0: none
  uint8_t attached;
  uint8_t valid;  // `shown` reflects the terminal
  uint8_t too_small_said;
  uint8_t shown_blink;
  char tty[64];
  struct termios saved;  // modes to restore
  int16_t shown_cursor_x, shown_cursor_y;
  uint8_t shown_cursor_visible;
  uint8_t shown_rows;
  uint8_t shown_attr;  // the attribute the terminal's colours are set to
  uint8_t shown_attr_known;
  uint8_t shown_cursor_shape;  // 0 unknown, 1 underline, 2 block
  uint16_t width, height;      // terminal size when last drawn
  // The rows the terminal was asked to grow to (xterm's window operation),
  // 0: none; the size it had before, given back afterwards (0: nothing to give).
  // Between them, in what was padding: the screen's row shown first (on a
  // terminal too short).
  uint8_t resize_asked_rows;
  uint8_t shown_top;
  uint16_t resized_from_width, resized_from_height;
  ShownCell shown[kMaxRows * kColumns];
};

struct MachineState {
  uint32_t magic;
  uint32_t version;
  uint32_t size;
  uint32_t unused;
  pthread_mutex_t lock;  // robust and process-shared
  uint8_t video[kVideoSize];
  BiosState bios;
  KeyboardState keyboard;
  MouseState mouse;
  SpeakerState speaker;
  DosState dos;
  TerminalState terminal;
};

}  // namespace pc

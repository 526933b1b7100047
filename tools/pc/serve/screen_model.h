// What a terminal shows after the machine's output so far (libvterm, a
// real terminal emulator), so that a viewer who joins late or fell behind
// is drawn the whole screen at once and then follows the shared stream.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tools/pc/serve/pty_machine.h"

struct VTerm;
struct VTermScreen;

namespace pc_serve {

// The modes the front end sets that a late viewer needs set too: private
// modes (autowrap, cursor, mouse, alternate screen), the keypad, the cursor
// shape; and xterm's resize request (CSI 8 ; rows ; columns t).
class ModeTracker {
 public:
  // Reads `bytes` on from where the last call stopped (a sequence may be
  // cut between calls); the last resize request among them, if any.
  std::optional<TerminalSize> Feed(std::string_view bytes);
  // The sequences that set every mode seen as it stands now.
  std::string Sequence() const;

 private:
  void Finish(char final);
  enum class State { kGround, kEscape, kCsi } state_ = State::kGround;
  std::string params_;
  std::map<int, bool> private_modes_;
  bool keypad_application_ = false;
  int cursor_style_ = -1;
  std::string scroll_region_;
  std::optional<TerminalSize> asked_;
};

class ScreenModel {
 public:
  explicit ScreenModel(TerminalSize size);
  ~ScreenModel();
  ScreenModel(const ScreenModel&) = delete;
  ScreenModel& operator=(const ScreenModel&) = delete;

  // Plays the machine's output; a size it asked the terminal for, if any.
  std::optional<TerminalSize> Feed(std::string_view bytes);
  void Resize(TerminalSize size);
  // Bytes that make any terminal of this size show what this one shows:
  // a reset, the modes, every cell, the cursor.
  std::string Snapshot() const;

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  TerminalSize size_;
  ModeTracker modes_;
};

}  // namespace pc_serve

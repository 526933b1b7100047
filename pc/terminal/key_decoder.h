// Terminal input bytes into BIOS keys and mouse events. Pure: fed bytes with
// the time they arrived, it keeps only the bytes of an unfinished sequence
// and the mouse buttons held; no terminal, no clock of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/bios/keys.h"
#include "pc/terminal/charset.h"

namespace pc::terminal {

struct InputEvent {
  // kRefused: a character typed that the PC's keyboard cannot give.
  enum class Kind { kKey, kMouse, kRefused } kind = Kind::kKey;
  keys::Key key{};
  int column = 0, row = 0;  // mouse cell, 0-based
  uint16_t buttons = 0;     // mouse driver bits: 1 left, 2 right, 4 middle
};

// What the terminal was asked for and speaks.
struct DecoderOptions {
  Charset charset = Charset::Utf8();
  // The terminal reports keys with Ctrl apart (xterm's modifyOtherKeys):
  // then Ctrl-H comes as a sequence of its own and ^H is Ctrl-Backspace.
  bool keys_apart = false;
};

class KeyDecoder {
 public:
  KeyDecoder() = default;
  explicit KeyDecoder(DecoderOptions options) : options_(std::move(options)) {}

  // How long an Esc waits for the rest of a sequence before it counts alone.
  static constexpr int64_t kEscTimeoutMs = 25;

  // Bytes that arrived at `now_ms`; complete keys and mouse reports go to `out`.
  void Feed(std::string_view bytes, int64_t now_ms, std::vector<InputEvent>& out);
  // Time passed without input: an unfinished sequence whose time is up is
  // taken as it stands (a lone Esc is the Esc key).
  void Tick(int64_t now_ms, std::vector<InputEvent>& out);
  // Ends any unfinished sequence now, as after its timeout.
  void Flush(std::vector<InputEvent>& out);
  // When Tick has something to do; nullopt while nothing is pending.
  std::optional<int64_t> Deadline() const;

 private:
  void Decode(bool timed_out, std::vector<InputEvent>& out);

  DecoderOptions options_;
  std::string pending_;
  int64_t last_byte_ms_ = 0;
  uint16_t buttons_ = 0;
};

}  // namespace pc::terminal

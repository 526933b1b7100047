// PC keys: the BIOS (scan code, character) words of the keyboard, and the
// key notation of `pc run --keys` and `pc keys`:
//   plain characters (UTF-8, CP437 letters as on a German keyboard),
//   the named keys of key_table.h ({Enter}, {Esc}, {PgUp}, {F1}, ...),
//   with Shift-, Ctrl- and Alt- prefixes ({Alt-X}, {Ctrl-F5}, {Shift-F6}),
//   {Key 2D00} (a raw BIOS word), {{} (a literal brace),
//   {Wait MS}, {WaitText TEXT}, {Mouse X Y BUTTONS} (cell, 1-based).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/bios/key_table.h"

namespace pc::keys {

namespace mod {
inline constexpr uint8_t kShift = 1;
inline constexpr uint8_t kCtrl = 2;
inline constexpr uint8_t kAlt = 4;
}  // namespace mod

struct Key {
  uint16_t code;  // scan << 8 | character
  uint8_t shift;  // BIOS shift flags
};

// A named key with modifiers (Alt over Ctrl over Shift, as the BIOS has it).
std::optional<Key> Of(NamedKey key, uint8_t modifiers);
// A key by its name in the notation ("Enter", "F10", "PgUp", "X", "5") with
// modifiers.
std::optional<Key> Named(std::string_view name, uint8_t modifiers);
// A typed CP437 character.
std::optional<Key> ForCharacter(uint8_t c);
// The letter or digit key with Ctrl or Alt ('x' with Alt is 2D00h).
std::optional<Key> ForCharacterWith(uint8_t c, uint8_t modifiers);

// The notation of a key: "a", "{Enter}", "{Alt-X}", "{Key 1234}".
std::string Format(uint16_t code);

struct Step {
  enum class Kind { kKey, kWait, kWaitText, kMouse } kind = Kind::kKey;
  Key key{};
  int ms = 0;
  std::string text;  // UTF-8
  int x = 0, y = 0;
  uint16_t buttons = 0;
};

std::optional<std::vector<Step>> Parse(std::string_view notation, std::string& error);

}  // namespace pc::keys

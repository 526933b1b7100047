// The keys of the PC keyboard known by name, with the BIOS (scan code,
// character) words they give alone and with Shift, Ctrl or Alt. The key
// notation (keys.h), the terminal's decoder and `pc state` name a key only
// through this table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pc::keys {

// The keys known by name rather than by the character they type.
enum class NamedKey : uint8_t {
  kEnter,
  kEsc,
  kTab,
  kBackspace,
  kSpace,
  kHome,
  kUp,
  kPgUp,
  kLeft,
  kRight,
  kEnd,
  kDown,
  kPgDn,
  kIns,
  kDel,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

struct NamedKeyWords {
  NamedKey key;
  std::string_view name;   // as the notation writes it: {PgUp}
  std::string_view alias;  // also read: {PageUp}; empty when none
  // 0: the combination gives no key.
  uint16_t plain, shifted, ctrl, alt;
};

// In the order of NamedKey; when two keys give the same word, the first
// names it.
inline constexpr std::array<NamedKeyWords, 27> kNamedKeys = {{
    {NamedKey::kEnter, "Enter", "", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {NamedKey::kEsc, "Esc", "Escape", 0x011B, 0x011B, 0x011B, 0x0100},
    {NamedKey::kTab, "Tab", "", 0x0F09, 0x0F00, 0x9400, 0xA500},
    {NamedKey::kBackspace, "Backspace", "", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {NamedKey::kSpace, "Space", "", 0x3920, 0x3920, 0x3920, 0x3920},
    {NamedKey::kHome, "Home", "", 0x4700, 0x4700, 0x7700, 0x9700},
    {NamedKey::kUp, "Up", "", 0x4800, 0x4800, 0x8D00, 0x9800},
    {NamedKey::kPgUp, "PgUp", "PageUp", 0x4900, 0x4900, 0x8400, 0x9900},
    {NamedKey::kLeft, "Left", "", 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {NamedKey::kRight, "Right", "", 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {NamedKey::kEnd, "End", "", 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {NamedKey::kDown, "Down", "", 0x5000, 0x5000, 0x9100, 0xA000},
    {NamedKey::kPgDn, "PgDn", "PageDown", 0x5100, 0x5100, 0x7600, 0xA100},
    {NamedKey::kIns, "Ins", "Insert", 0x5200, 0x5200, 0x9200, 0xA200},
    {NamedKey::kDel, "Del", "Delete", 0x5300, 0x5300, 0x9300, 0xA300},
    {NamedKey::kF1, "F1", "", 0x3B00, 0x5400, 0x5E00, 0x6800},
    {NamedKey::kF2, "F2", "", 0x3C00, 0x5500, 0x5F00, 0x6900},
    {NamedKey::kF3, "F3", "", 0x3D00, 0x5600, 0x6000, 0x6A00},
    {NamedKey::kF4, "F4", "", 0x3E00, 0x5700, 0x6100, 0x6B00},
    {NamedKey::kF5, "F5", "", 0x3F00, 0x5800, 0x6200, 0x6C00},
    {NamedKey::kF6, "F6", "", 0x4000, 0x5900, 0x6300, 0x6D00},
    {NamedKey::kF7, "F7", "", 0x4100, 0x5A00, 0x6400, 0x6E00},
    {NamedKey::kF8, "F8", "", 0x4200, 0x5B00, 0x6500, 0x6F00},
    {NamedKey::kF9, "F9", "", 0x4300, 0x5C00, 0x6600, 0x7000},
    {NamedKey::kF10, "F10", "", 0x4400, 0x5D00, 0x6700, 0x7100},
    {NamedKey::kF11, "F11", "", 0x8500, 0x8700, 0x8900, 0x8B00},
    {NamedKey::kF12, "F12", "", 0x8600, 0x8800, 0x8A00, 0x8C00},
}};

static_assert([] {
  for (std::size_t i = 0; i < kNamedKeys.size(); ++i)
    if (static_cast<std::size_t>(kNamedKeys[i].key) != i) return false;
  return true;
}());

constexpr const NamedKeyWords& WordsOf(NamedKey key) {
  return kNamedKeys[static_cast<std::size_t>(key)];
}

// F1 .. F12.
constexpr NamedKey FunctionKey(int number) {
  return static_cast<NamedKey>(static_cast<int>(NamedKey::kF1) + number - 1);
}

}  // namespace pc::keys

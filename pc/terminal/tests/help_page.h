// A help-pager page for drawing tests and benchmarks: a double frame with
// a title and 21 lines of German text, in the pager's colours.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "pc/machine/state.h"

namespace pc::terminal::testing {

inline void HelpPage(std::span<uint8_t> video, int page) {
  auto set = [&](int x, int y, uint8_t ch, uint8_t attr) {
    video[static_cast<std::size_t>((y * kColumns + x) * 2)] = ch;
    video[static_cast<std::size_t>((y * kColumns + x) * 2 + 1)] = attr;
  };
  auto write = [&](int x, int y, const std::string& cp437, uint8_t attr) {
    for (char c : cp437) set(x++, y, static_cast<uint8_t>(c), attr);
  };
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) set(x, y, ' ', 0x17);
  for (int x = 1; x < 79; ++x) {
    set(x, 0, 0xCD, 0x1F);
    set(x, 24, 0xCD, 0x1F);
  }
  for (int y = 1; y < 24; ++y) {
    set(0, y, 0xBA, 0x1F);
    set(79, y, 0xBA, 0x1F);
  }
  set(0, 0, 0xC9, 0x1F);
  set(79, 0, 0xBB, 0x1F);
  set(0, 24, 0xC8, 0x1F);
  set(79, 24, 0xBC, 0x1F);
  write(30, 0, " Hilfe ", 0x1E);
  for (int y = 2; y < 23; ++y) {
    // Gr\x81\xE1e: "Grüße" in CP437.
    std::string line = "Seite " + std::to_string(page) + " Zeile " + std::to_string(y) +
                       ": Gr\x81\xE1"
                       "e aus der Hilfe, \x84\x94\x81 und mehr Text.";
    write(2, y, line, y % 5 == 0 ? 0x1E : 0x17);
  }
}

}  // namespace pc::terminal::testing

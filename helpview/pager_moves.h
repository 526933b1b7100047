// How the pager's keys move TopLine, the entry shown in the first page row.
#pragma once

#include <cstdint>
#include <optional>

#include "helpview/help_lines.h"

namespace helpview {

// A page shows twelve entries; PgUp and PgDn move by eleven, so two pages
// in a row share one line.
inline constexpr int kPageRows = 12;
inline constexpr int kPageStep = 11;
// PgDn stops here when no end line is in view: the last page that lies
// wholly inside the table.
inline constexpr int kLastPageTop = kTableSize - kPageRows + 1;

// BIOS scan codes of the pager's keys.
namespace scan {
inline constexpr uint16_t kEsc = 0x01;
inline constexpr uint16_t kUp = 0x48;
inline constexpr uint16_t kPgUp = 0x49;
inline constexpr uint16_t kDown = 0x50;
inline constexpr uint16_t kPgDn = 0x51;
}  // namespace scan

// TopLine after the key with scan code `key_scan`, or nullopt for a key
// that does not move the page (Esc included).
std::optional<int16_t> TopLineAfter(uint16_t key_scan, int16_t TopLine, const HelpText& text);

}  // namespace helpview

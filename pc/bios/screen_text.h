// The text screen read back for people and tests: rows of UTF-8, and the
// attribute bytes as hex.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pc/machine/state.h"

namespace pc {

// `rows` rows of 80 cells from `memory` (a video segment), as UTF-8 glyphs.
std::vector<std::string> ScreenRows(std::span<const uint8_t> memory, int rows);
// The attribute bytes of the same rows, two hex digits a cell.
std::vector<std::string> AttributeRows(std::span<const uint8_t> memory, int rows);

// The segment the adapter shows, straight from a state (no process needed).
uint16_t VisibleSegmentOf(const MachineState& state);
std::span<const uint8_t> SegmentOf(const MachineState& state, uint16_t segment);

}  // namespace pc

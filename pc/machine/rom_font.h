// The character sets in the adapter's ROM: 8 x 8, 8 x 14 and 8 x 16, in
// code page 437 order, one byte per pixel row, leftmost pixel in bit 7.
#pragma once

#include <cstdint>

namespace pc {

// 256 characters of `height` bytes each; height is 8, 14 or 16.
const uint8_t* RomFont(int height);

}  // namespace pc

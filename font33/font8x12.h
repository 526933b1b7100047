// The 8 x 12 font of FONT33, cut from the adapter's 8 x 14 ROM font: every
// character loses its top and its bottom pixel row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace font33 {

inline constexpr int kCharacters = 256;
inline constexpr int kRomHeight = 14;
inline constexpr int kHeight = 12;
inline constexpr std::size_t kRomFontBytes = kCharacters * kRomHeight;
inline constexpr std::size_t kFontBytes = kCharacters * kHeight;

using Font8x12 = std::array<uint8_t, kFontBytes>;

// Character k of the result, bytes 12k to 12k + 11, holds rows 1 to 12 of
// character k of `rom14` (14 bytes a character, the top row first).
Font8x12 BuildFont8x12(const uint8_t* rom14);

}  // namespace font33

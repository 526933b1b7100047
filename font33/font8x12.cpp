/*
 * Copies twelve of each character's fourteen ROM rows, so character 1 takes source bytes 15 to 26.
 */
#include "font33/font8x12.h"

#include <algorithm>

namespace font33 {

Font8x12 BuildFont8x12(const uint8_t* rom14) {
  Font8x12 font{};
  for (int k = 0; k < kCharacters; ++k) {
    const uint8_t* kept = rom14 + k * kRomHeight + 1;
    std::copy(kept, kept + kHeight, font.begin() + k * kHeight);
  }
  return font;
}

}  // namespace font33

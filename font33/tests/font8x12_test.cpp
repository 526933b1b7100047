#include "font33/font8x12.h"

#include <gtest/gtest.h>

#include <array>

namespace font33 {
namespace {

TEST(Font8x12, EveryCharacterKeepsRomRows1To12) {
  // Each byte of the source tells its character and row apart.
  std::array<uint8_t, kRomFontBytes> rom{};
  for (int k = 0; k < kCharacters; ++k)
    for (int r = 0; r < kRomHeight; ++r)
      rom[static_cast<std::size_t>(k * kRomHeight + r)] = static_cast<uint8_t>(k * 31 + r * 97 + 1);

  const Font8x12 font = BuildFont8x12(rom.data());
  for (int k = 0; k < kCharacters; ++k) {
    for (int r = 0; r < kHeight; ++r)
      ASSERT_EQ(font[static_cast<std::size_t>(k * kHeight + r)],
                rom[static_cast<std::size_t>(k * kRomHeight + r + 1)])
          << "character " << k << " row " << r;
  }
}

TEST(Font8x12, TopAndBottomRowsAreDropped) {
  // A source whose characters have only their top and bottom rows set
  // gives an empty font, and one with only rows 1 and 12 keeps them first
  // and last.
  std::array<uint8_t, kRomFontBytes> edges{}, inner{};
  for (int k = 0; k < kCharacters; ++k) {
    edges[static_cast<std::size_t>(k * kRomHeight)] = 0xFF;
    edges[static_cast<std::size_t>(k * kRomHeight + 13)] = 0xFF;
    inner[static_cast<std::size_t>(k * kRomHeight + 1)] = 0x81;
    inner[static_cast<std::size_t>(k * kRomHeight + 12)] = 0x18;
  }
  for (uint8_t b : BuildFont8x12(edges.data())) ASSERT_EQ(b, 0);
  const Font8x12 font = BuildFont8x12(inner.data());
  for (int k : {0, 65, 255}) {
    EXPECT_EQ(font[static_cast<std::size_t>(k * kHeight)], 0x81) << k;
    EXPECT_EQ(font[static_cast<std::size_t>(k * kHeight + 11)], 0x18) << k;
  }
}

}  // namespace
}  // namespace font33

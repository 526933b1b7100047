#include "pc/terminal/colours.h"

#include <gtest/gtest.h>

#include <string>

namespace pc::terminal {
namespace {

TEST(Colours, VgaColoursHaveTheirNearestIndicesOfTheFixedPalette) {
  // Light grey is grey 248 (A8A8A8), not the theme's colour 7 (E5E5E5 in
  // xterm); brown is 130 (AF5F00), not the theme's dark yellow.
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(NearestIndex(kVgaColours[static_cast<std::size_t>(c)]), expected[c]) << c;
    Rgb got = PaletteColour(expected[c]);
    Rgb want = kVgaColours[static_cast<std::size_t>(c)];
    EXPECT_LE(std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b), 45)
        << c;
  }
  EXPECT_EQ(PaletteColour(16), (Rgb{0, 0, 0}));
  EXPECT_EQ(PaletteColour(231), (Rgb{255, 255, 255}));
  EXPECT_EQ(PaletteColour(130), (Rgb{175, 95, 0}));
  EXPECT_EQ(PaletteColour(255), (Rgb{238, 238, 238}));
}

TEST(Colours, TheAttributeBecomesSgrForEachDepth) {
  struct Case {
    ColourDepth depth;
    std::optional<uint8_t> from;
    uint8_t to;
    bool blink_enabled;
    const char* sgr;
  };
  const Case cases[] = {
      // White on light grey (HELPVIEW's title), yellow on blue.
      {ColourDepth::k256, std::nullopt, 0x7F, true, "0;38;5;231;48;5;248"},
      {ColourDepth::kTrueColour, std::nullopt, 0x7F, true, "0;38;2;255;255;255;48;2;170;170;170"},
      {ColourDepth::kAnsi, std::nullopt, 0x7F, true, "0;97;47"},
      {ColourDepth::k256, 0x7F, 0x1E, true, "38;5;227;48;5;19"},
      {ColourDepth::kAnsi, 0x1E, 0x1F, true, "97"},
      {ColourDepth::kAnsi, 0x1F, 0x1F, true, ""},
      // Bit 7: blinking (blink emulated, the background one of 8) or a
      // bright background.
      {ColourDepth::kAnsi, std::nullopt, 0xF0, true, "0;30;47"},
      {ColourDepth::kAnsi, std::nullopt, 0xF0, false, "0;30;107"},
      {ColourDepth::k256, 0x70, 0xF0, true, ""},
      {ColourDepth::k256, 0x70, 0xF0, false, "48;5;231"},
      // Without colour: reverse where the background is lighter, bold for
      // a bright foreground.
      {ColourDepth::kMono, std::nullopt, 0x07, true, "0"},
      {ColourDepth::kMono, std::nullopt, 0x70, true, "0;7"},
      {ColourDepth::kMono, std::nullopt, 0x1F, true, "0;1"},
      {ColourDepth::kMono, 0x1F, 0x4F, true, ""},
      {ColourDepth::kMono, 0x1F, 0x30, true, "0;7"},
  };
  for (const Case& c : cases) {
    std::string out;
    std::optional<CellColours> from;
    if (c.from) from = ColoursOf(*c.from, c.blink_enabled);
    AppendColourChange(out, c.depth, from, ColoursOf(c.to, c.blink_enabled));
    EXPECT_EQ(out, c.sgr) << static_cast<int>(c.depth) << " " << int(c.to);
  }
}

}  // namespace
}  // namespace pc::terminal

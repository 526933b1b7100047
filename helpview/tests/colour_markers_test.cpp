/*
 * Checks the removal of colour markers on single entries, comparing both results of a call: the
 * text left over and the colour handed back. The cases cover how many characters a marker takes,
 * which code gives which colour, and what happens when a deletion moves a second marker into the
 * position under test.
 */
#include "helpview/colour_markers.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/machine/cp437.h"

namespace helpview {
namespace {

using namespace pc::literals;

// The expected text follows from deleting k + 1 characters: ■ in column 10 takes itself and a to
// j, eleven in all, while ¥ in column 4 of a six-character entry finds only three left to take.
TEST(ColourMarkers, TakeKPlusOneCharactersAndSetTheColour) {
  const struct {
    const char* what;
    std::string entry;
    uint16_t colour_before;
    std::string shown;
    uint16_t colour_after;
  } cases[] = {
      {"no marker keeps the colour", "Hallo", 5, "Hallo", 5},
      {"marker in column 1 takes the next character", "ª Gelb"_cp437.str(), 0, "Gelb", 14},
      {"marker in column 10 takes eleven characters", "123456789■abcdefghijXYZ"_cp437.str(), 7,
       "123456789XYZ", 0},
      {"a marker near the end takes what is left", "abc¥de"_cp437.str(), 0, "abc", 15},
      {"the last marker found counts", "²x¥yText"_cp437.str(), 0, "Text", 15},
      {"a marker alone", "⌐"_cp437.str(), 3, "", 11},
      {"each of the table", "■x²xⁿx⌡x⌠x≡x∩xεx¡x₧x¬x⌐x¿xºxªx¥xEnde"_cp437.str(), 4, "Ende", 15},
  };
  for (const auto& c : cases) {
    HelpEntry entry(c.entry);
    uint16_t colour = c.colour_before;
    ApplyColourMarkers(entry, colour);
    EXPECT_EQ(entry.str(), c.shown) << c.what;
    EXPECT_EQ(colour, c.colour_after) << c.what;
  }
}

TEST(ColourMarkers, CodesAndColours) {
  const unsigned char codes[16] = {0xFE, 0xFD, 0xFC, 0xF5, 0xF4, 0xF0, 0xEF, 0xEE,
                                   0xAD, 0x9E, 0xAA, 0xA9, 0xA8, 0xA7, 0xA6, 0x9D};
  for (uint16_t colour = 0; colour < 16; ++colour) {
    HelpEntry entry(std::string{static_cast<char>(codes[colour]), ' ', 'T'});
    // 99 is no marker colour, so a code that goes unrecognised shows up, for colour 0 as well.
    uint16_t shown = 99;
    ApplyColourMarkers(entry, shown);
    EXPECT_EQ(shown, colour) << int{codes[colour]};
    EXPECT_EQ(entry.str(), "T");
  }
}

TEST(ColourMarkers, AfterADeletionOnlyLaterMarkersTestTheSamePosition) {
  // Blue (second in the table) then black (first): the deletion of the blue
  // marker brings black to position 1, but black was tested there already.
  HelpEntry entry("²x■yText"_cp437);
  uint16_t colour = 9;
  ApplyColourMarkers(entry, colour);
  EXPECT_EQ(entry.str(), "■yText"_cp437.str());
  EXPECT_EQ(colour, 1);
  // Shown again, the entry now changes the colour once more.
  ApplyColourMarkers(entry, colour);
  EXPECT_EQ(entry.str(), "Text");
  EXPECT_EQ(colour, 0);
}

TEST(ColourMarkers, AreGoneAfterTheFirstShowing) {
  HelpEntry entry("ª Gelb"_cp437);
  uint16_t colour = 0;
  ApplyColourMarkers(entry, colour);
  // Differs from the 14 that ª gave, so a second call that still found the marker would be
  // noticed.
  colour = 2;
  ApplyColourMarkers(entry, colour);
  EXPECT_EQ(colour, 2);
  EXPECT_EQ(entry.str(), "Gelb");
}

}  // namespace
}  // namespace helpview

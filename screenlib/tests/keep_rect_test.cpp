// Rectangle copies between video memory and the buffer.
#include <gtest/gtest.h>

#include "pc/bios/video.h"
#include "pc/testing/scoped_process.h"
#include "screenlib/video.h"

namespace screenlib {
namespace {

// Byte i becomes base + 3 * i, cut to eight bits. Two fills with different bases therefore differ
// at every offset, which tells saved bytes from later ones.
void Fill(uint16_t segment, uint8_t base) {
  auto video = pc::bios::VideoMemory(segment);
  for (std::size_t i = 0; i < 4000; ++i) video[i] = static_cast<uint8_t>(base + i * 3);
}

TEST(KeepRect, RestoresColumns2To79OfRows5To24Only) {
  pc::testing::ScopedProcess process;
  ColourDisplay = true;
  Fill(pc::bios::kColourSegment, 0);
  // The arguments are left column, top row, width and height: 2 + 78 - 1 = 79 and 5 + 20 - 1 = 24.
  KeepRect(2, 5, 78, 20, 0, true);
  EXPECT_EQ(VideoSegment, pc::bios::kColourSegment);
  Fill(pc::bios::kColourSegment, 100);
  KeepRect(2, 5, 78, 20, 0, false);
  auto video = pc::bios::VideoMemory(pc::bios::kColourSegment);
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      // Cells inside must carry the first fill again and the others the second. Cell 2,5 starts at
      // byte 4 * 160 + 2 = 642.
      const bool inside = x >= 2 && x <= 79 && y >= 5 && y <= 24;
      const std::size_t at = static_cast<std::size_t>((y - 1) * 160 + (x - 1) * 2);
      for (std::size_t b : {at, at + 1})
        ASSERT_EQ(video[b], static_cast<uint8_t>((inside ? 0 : 100) + b * 3)) << x << "," << y;
    }
}

TEST(KeepRect, BufferHoldsTheRowsWithoutGaps) {
  pc::testing::ScopedProcess process;
  ColourDisplay = true;
  Fill(pc::bios::kColourSegment, 0);
  KeepRect(3, 2, 2, 2, 0, true);
  auto video = pc::bios::VideoMemory(pc::bios::kColourSegment);
  // Row 2 starts at byte 160 and column 3 lies 4 bytes into it. Two cells make 4 bytes, so the
  // second row must follow at buffer index 4.
  const std::size_t row2 = 160 + 4, row3 = 320 + 4;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(RectBuffer[i], video[row2 + i]);
    EXPECT_EQ(RectBuffer[4 + i], video[row3 + i]);
  }
}

// ColourDisplay picks the colours only: a CGA is no colour display, but its
// text page is at B800h, and the page a copy is taken of is the one shown.
TEST(KeepRect, UsesThePageTheAdapterShowsWhateverColourDisplaySays) {
  const struct {
    uint8_t adapter;
    bool colour;
    uint16_t segment;
  } cases[] = {
      {0x01, false, pc::bios::kMonoSegment},  {0x02, false, pc::bios::kColourSegment},
      {0x07, false, pc::bios::kMonoSegment},  {0x08, false, pc::bios::kColourSegment},
      {0x08, true, pc::bios::kColourSegment}, {0x04, true, pc::bios::kColourSegment},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.adapter));
    pc::testing::ScopedProcess process({.adapter = c.adapter});
    ColourDisplay = c.colour;
    // Both pages are filled, with different bases, so the first buffer byte tells which page was
    // copied.
    Fill(pc::bios::kMonoSegment, 7);
    Fill(pc::bios::kColourSegment, 9);
    KeepRect(1, 1, 80, 25, 0, true);
    EXPECT_EQ(VideoSegment, c.segment);
    const uint8_t base = c.segment == pc::bios::kMonoSegment ? 7 : 9;
    EXPECT_EQ(RectBuffer[0], base);
    // The last byte of a full screen: 25 * 160 = 4000 bytes, index 3999. For base 9 the sum 12006
    // is cut to 230.
    EXPECT_EQ(RectBuffer[3999], static_cast<uint8_t>(base + 3999 * 3));
  }
}

TEST(SaveRect, StrideAndBufferEnds) {
  pc::testing::ScopedProcess process;
  // SaveRect is given no segment; the test sets the page itself, where KeepRect would have chosen
  // it.
  VideoSegment = pc::bios::kColourSegment;
  Fill(pc::bios::kColourSegment, 0);
  // Three rows of two cells need 12 bytes, but 8 are there: the first two rows fit, the second
  // taken from byte 80, and the third is dropped.
  std::array<uint8_t, 8> small{};
  // A stride of 80 bytes takes half rows; a buffer too small stops the copy.
  SaveRect(1, 1, 2, 3, 80, small);
  auto video = pc::bios::VideoMemory(pc::bios::kColourSegment);
  EXPECT_EQ(small[0], video[0]);
  EXPECT_EQ(small[4], video[80]);
  EXPECT_EQ(small[7], video[83]);
}

}  // namespace
}  // namespace screenlib

#include <gtest/gtest.h>

#include "screenlib/video.h"

namespace screenlib {
namespace {

// The cell (1-based) as the driver reports it in text mode.
pc::bios::MouseStatus At(int column, int row, uint16_t buttons) {
  return {buttons, static_cast<int16_t>((column - 1) * 8), static_cast<int16_t>((row - 1) * 8)};
}

TEST(MouseIn, OkButtonOfTheMessageBox) {
  struct Case {
    pc::bios::MouseStatus mouse;
    int hit;
  } cases[] = {
      {At(30, 13, 1), 1}, {At(50, 15, 1), 1},
      {At(40, 14, 1), 1}, {At(29, 13, 1), 0},
      {At(51, 13, 1), 0}, {At(30, 12, 1), 0},
      {At(30, 16, 1), 0}, {At(40, 14, 3), 0},  // left and right together
      {At(40, 14, 0), 0}, {At(40, 14, 2), 0},
      {{1, 233, 100}, 1},  // between cells: inside the open interval
      {{1, 224, 100}, 0},  // CX must be above (X1 - 2) * 8
      {{1, 400, 100}, 0},  // CX must be below X2 * 8
  };
  for (const Case& c : cases)
    EXPECT_EQ(MouseHit(c.mouse, 30, 13, 50, 15, 1), c.hit)
        << c.mouse.x << "," << c.mouse.y << " buttons " << c.mouse.buttons;
}

TEST(MouseIn, ComparesSigned) {
  // (X1 - 2) * 8 is negative for column 1: the left edge counts.
  EXPECT_EQ(MouseHit(At(1, 1, 1), 1, 1, 5, 5, 1), 1);
  EXPECT_EQ(MouseHit({1, -7, 0}, 1, 1, 5, 5, 1), 1);
  EXPECT_EQ(MouseHit({1, -8, 0}, 1, 1, 5, 5, 1), 0);
  EXPECT_EQ(MouseHit(At(3, 3, 0xFFFF), 1, 1, 5, 5, -1), 1);
}

}  // namespace
}  // namespace screenlib

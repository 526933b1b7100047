// `pc shot`: the screen as a PNG in the machine's font and colours.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <vector>

#include "pc/bios/video.h"
#include "pc/runtime/crt.h"
#include "pc/testing/scoped_process.h"
#include "pc/testing/test_machine.h"

namespace pc::terminal {
namespace {

// Runs the pc program's shot command on a live test machine and checks the decoded PNG pixel by
// pixel. The tests first put text, colours or a font into the machine from this process; Shot then
// starts a separate process on the machine's directory, so the screen has to be complete before
// that call. Shot returns a Picture, from which Cell cuts one text cell for Has and All to compare
// with 0xRRGGBB values.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  uint32_t At(int x, int y) const {
    // Three bytes a pixel and no padding between rows: at width 640, pixel (8, 1) starts at byte
    // (640 + 8) * 3 = 1944.
    const uint8_t* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
    return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
  }
  // The colours of the pixels of one text cell.
  std::vector<uint32_t> Cell(int column, int row, int char_height) const {
    // Filled row by row, so the first eight entries are the cell's top line.
    std::vector<uint32_t> out;
    for (int y = 0; y < char_height; ++y)
      for (int x = 0; x < 8; ++x) out.push_back(At(column * 8 + x, row * char_height + y));
    return out;
  }
};

Picture Shot(const std::filesystem::path& machine) {
  std::filesystem::path png = machine / "shot.png";
  std::string cmd =
      (pc::testing::BinDir() / "pc").string() + " shot " + machine.string() + " " + png.string();
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture p;
  if (!png_image_begin_read_from_file(&image, png.c_str())) {
    ADD_FAILURE() << "no PNG";
    return p;
  }
  // Set before PNG_IMAGE_SIZE is taken, because the buffer size depends on the format.
  image.format = PNG_FORMAT_RGB;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr));
  return p;
}

// True for an empty list too, while Has is false for one.
bool All(const std::vector<uint32_t>& pixels, uint32_t colour) {
  for (uint32_t p : pixels)
    if (p != colour) return false;
  return true;
}

bool Has(const std::vector<uint32_t>& pixels, uint32_t colour) {
  for (uint32_t p : pixels)
    if (p == colour) return true;
  return false;
}

TEST(Shot, DrawsTheScreenInTheRomFontAndTheSixteenColours) {
  pc::testing::ScopedProcess process;
  // The high digit is the background and the low one the foreground: 1 is blue, E is yellow.
  crt::SetTextAttr(0x1E);
  crt::Write("A");
  crt::SetTextAttr(0x4E);
  crt::Write("\xDB");
  crt::SetTextAttr(0x9F);
  crt::Write(" ");
  bios::SetBlink(false);
  Picture p = Shot(process.dir());
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 400);
  auto a = p.Cell(0, 0, 16);
  EXPECT_TRUE(Has(a, 0xFFFF55) && Has(a, 0x0000AA)) << "yellow A on blue";
  EXPECT_TRUE(All(p.Cell(1, 0, 16), 0xFFFF55)) << "a full block is all foreground";
  EXPECT_TRUE(All(p.Cell(2, 0, 16), 0x5555FF)) << "bit 7 brightens the background, blink off";
  EXPECT_TRUE(All(p.Cell(3, 0, 16), 0x000000));
}

TEST(Shot, ThirtyThreeRowsInTheLoadedUserFont) {
  pc::testing::ScopedProcess process;
  std::vector<uint8_t> font(256 * 12, 0);
  for (int c = 0; c < 256; ++c) font[static_cast<std::size_t>(c * 12)] = 0xFF;  // a top line
  bios::LoadUserFont(font.data(), 256, 0, 0, 12);
  // 400 lines / 12 give 33 whole rows, so the picture is 396 high, not 400.
  ASSERT_EQ(bios::Rows(), 33);
  Picture p = Shot(process.dir());
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 33 * 12);
  // The last row; its cell is blank, yet this font gives the blank a top line as well.
  auto cell = p.Cell(5, 32, 12);
  EXPECT_TRUE(All(std::vector<uint32_t>(cell.begin(), cell.begin() + 8), 0xAAAAAA));
  EXPECT_TRUE(All(std::vector<uint32_t>(cell.begin() + 8, cell.end()), 0x000000));
}

TEST(Shot, NeedsAMachineAndAFile) {
  std::string pc = (pc::testing::BinDir() / "pc").string();
  EXPECT_NE(std::system((pc + " shot 2>/dev/null").c_str()), 0);
  EXPECT_NE(std::system((pc + " shot /nonexistent/machine /tmp/x.png 2>/dev/null").c_str()), 0);
}

}  // namespace
}  // namespace pc::terminal

// pc shot DIR FILE.png: the visible screen as the display shows it, drawn
// with the machine's current font (ROM or loaded user font) and the 16
// colours of the VGA palette, 8 pixels a column.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/bios_video.h"
#include "pc/machine.h"
#include "pc/process.h"
#include "pc/screen_text.h"

namespace pc_tool {

namespace {

constexpr png_color kPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// One palette index a pixel.
std::vector<uint8_t> Render(const pc::MachineState& s, int& width, int& height) {
  int char_height = 0;
  const uint8_t* font = pc::bios::ActiveFont(char_height);
  int rows = s.bios.rows;
  auto video = pc::SegmentOf(s, pc::VisibleSegmentOf(s));
  width = pc::kColumns * 8;
  height = rows * char_height;
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width * height));
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < pc::kColumns; ++col) {
      std::size_t at = static_cast<std::size_t>((row * pc::kColumns + col) * 2);
      uint8_t ch = video[at], attr = video[at + 1];
      uint8_t fg = attr & 0x0F;
      // Bit 7 brightens the background unless it blinks; blinking text is
      // taken in its visible phase.
      auto bg = static_cast<uint8_t>(((attr >> 4) & 7) | (!s.bios.blink && (attr & 0x80) ? 8 : 0));
      for (int line = 0; line < char_height; ++line) {
        uint8_t bits = font[ch * char_height + line];
        uint8_t* out =
            &pixels[static_cast<std::size_t>((row * char_height + line) * width + col * 8)];
        for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  return pixels;
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height,
              std::string& error) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    error = "cannot write the picture to " + path;
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, kPalette, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &pixels[static_cast<std::size_t>(y * width)]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0 || (error = "cannot write " + path, false);
}

}  // namespace

int Shot(const std::vector<std::string>& a) {
  if (a.size() != 2) {
    std::fputs("pc: pc shot needs a directory and a PNG file\n", stderr);
    return 2;
  }
  std::string error;
  auto m = pc::Machine::Open(a[0], error);
  if (!m) {
    std::fprintf(stderr, "pc: %s\n", error.c_str());
    return 2;
  }
  // The font comes through the video BIOS, which reads the current machine.
  pc::Process::StartWith(std::move(m), {}, "", "");
  int width = 0, height = 0;
  std::vector<uint8_t> pixels = Render(pc::State(), width, height);
  pc::Process::Stop();
  if (!WritePng(a[1], pixels, width, height, error)) {
    std::fprintf(stderr, "pc: %s\n", error.c_str());
    return 2;
  }
  return 0;
}

}  // namespace pc_tool

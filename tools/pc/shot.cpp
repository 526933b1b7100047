// pc shot DIR FILE.png: the visible screen as the display shows it, drawn
// with the machine's current font (ROM or loaded user font) and the 16
// colours of the VGA palette, 8 pixels a column, the mouse pointer as a
// terminal shows it.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/bios/screen_text.h"
#include "pc/bios/video.h"
#include "pc/machine/machine.h"
#include "pc/machine/process.h"
#include "tools/pc/command.h"
#include "tools/pc/screen_cells.h"

namespace pc_tool {

namespace {

// One palette index a pixel.
std::vector<uint8_t> Render(const ScreenCells& screen, int& width, int& height) {
  int char_height = 0;
  const uint8_t* font = pc::bios::ActiveFont(char_height);
  width = pc::kColumns * 8;
  height = screen.rows * char_height;
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width * height));
  for (int row = 0; row < screen.rows; ++row)
    for (int col = 0; col < pc::kColumns; ++col) {
      const Cell& cell = screen.cells[static_cast<std::size_t>(row * pc::kColumns + col)];
      // Blinking text is taken in its visible phase.
      uint8_t fg = ForegroundOf(cell.attr), bg = BackgroundOf(cell.attr, screen.blink);
      for (int line = 0; line < char_height; ++line) {
        uint8_t bits = font[cell.ch * char_height + line];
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
  png_color palette[16];
  for (std::size_t i = 0; i < 16; ++i)
    palette[i] = {kVgaPalette[i].r, kVgaPalette[i].g, kVgaPalette[i].b};
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &pixels[static_cast<std::size_t>(y * width)]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0 || (error = "cannot write " + path, false);
}

}  // namespace

int Shot(const Args& a) {
  Pointer pointer = Pointer::kShown;
  Args files;
  for (const std::string& arg : a) {
    if (arg == "--no-pointer")
      pointer = Pointer::kLeftOut;
    else if (arg.rfind("--", 0) == 0)
      return Usage("shot", "unknown option " + arg);
    else
      files.push_back(arg);
  }
  if (files.size() != 2) return Usage("shot", "pc shot needs a directory and a PNG file");
  auto m = OpenMachine(files[0]);
  if (!m) return kUsageError;
  // The font comes through the video BIOS, which reads the current machine.
  pc::Process::StartWith(std::move(m), {}, "", "");
  int width = 0, height = 0;
  std::vector<uint8_t> pixels = Render(Capture(pc::State(), pointer), width, height);
  pc::Process::Stop();
  std::string error;
  if (!WritePng(files[1], pixels, width, height, error)) return Fail(error);
  return 0;
}

}  // namespace pc_tool

// pc shot and pc record show what pc screen reads, cell for cell, with the
// mouse pointer where a terminal shows it.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "pc/machine/cp437.h"
#include "pc/testing/test_machine.h"

namespace {
namespace fs = std::filesystem;
using pc::testing::TestMachine;

// The 16 colours as red, green and blue, indexed by the colour number in an attribute. The table
// is separate from the one pc shot draws with, so a wrong entry there shows up as a difference.
constexpr uint8_t kVga[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The mouse counts 8 units a cell in both directions, from 0: column 5, row 3 becomes x = 32, y =
// 16. The pointer is visible at a show count of 0.
void ShowPointerAt(TestMachine& m, int column, int row) {
  m.state().mouse.installed = 1;
  m.state().mouse.show_count = 0;
  m.state().mouse.x = static_cast<int16_t>((column - 1) * 8);
  m.state().mouse.y = static_cast<int16_t>((row - 1) * 8);
}

// The RGB of pixel (x, y) of a palette PNG.
struct Picture {
  int width = 0, height = 0;
  // One byte a pixel, row after row from the top, each an index into `palette`.
  std::vector<uint8_t> index;
  std::vector<png_color> palette;
  const png_color& At(int x, int y) const {
    return palette[index[static_cast<std::size_t>(y * width + x)]];
  }
};

Picture ReadPng(const fs::path& path) {
  Picture p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  // Must stand between the two calls: the first fills in the size of the picture, and the format
  // set here decides the size of the buffer and what the second one writes.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.index.resize(PNG_IMAGE_SIZE(image));
  // Room for the largest colour map, 256 entries. A png_color is three bytes in the order red,
  // green, blue, as the format above has them.
  p.palette.resize(256);
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, p.index.data(), 0, p.palette.data()));
  return p;
}

TEST(PcShot, ShowsTheMousePointerUnlessLeftOut) {
  TestMachine m;
  ASSERT_EQ(m.Run("pc-probe", {"attr 1E;cls;write x"}).exit_code, 0);
  ShowPointerAt(m, 5, 3);
  fs::path with = m.dir() / "with.png", without = m.dir() / "without.png";
  ASSERT_EQ(m.Pc({"shot", m.dir().string(), with.string()}).exit_code, 0);
  ASSERT_EQ(m.Pc({"shot", m.dir().string(), without.string(), "--no-pointer"}).exit_code, 0);
  Picture a = ReadPng(with), b = ReadPng(without);
  ASSERT_EQ(a.width, 640);
  // The pointer cell (column 5, row 3) in the terminal's colours: 1E ^ 77 = 69.
  const png_color& pointer_bg = a.At(4 * 8, 2 * 16);
  // Both pictures are read at pixel (32, 32), the top left corner of a blank cell, so the
  // background shows and no part of a character.
  const png_color& plain_bg = b.At(4 * 8, 2 * 16);
  // The high digit of the attribute is the background: 6 of 69 under the pointer, 1 of 1E without
  // it.
  EXPECT_EQ(pointer_bg.red, kVga[6][0]);
  EXPECT_EQ(pointer_bg.blue, kVga[6][2]);
  EXPECT_EQ(plain_bg.blue, kVga[1][2]);
  EXPECT_EQ(plain_bg.red, kVga[1][0]);
  // Elsewhere both agree.
  EXPECT_EQ(a.At(20 * 8, 10 * 16).blue, b.At(20 * 8, 10 * 16).blue);
}

// The text of a JSON string starting at `s[i]` (the opening quote).
std::string JsonText(const std::string& s, std::size_t& i) {
  std::string out;
  // Starts behind the opening quote and stops at the closing one; `i` is left just past it.
  for (++i; i < s.size() && s[i] != '"'; ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    char e = s[++i];
    if (e == 'u') {
      pc::cp437::AppendUtf8(out,
                            static_cast<char32_t>(std::stoul(s.substr(i + 1, 4), nullptr, 16)));
      // Moves to the last of the four hex digits; the loop's own step then goes past it.
      i += 4;
    } else {
      // An escaped quote or backslash stands for itself.
      out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
    }
  }
  ++i;
  return out;
}

TEST(PcRecord, ARecordingReplaysToWhatPcScreenShows) {
  TestMachine m;
  fs::path cast = m.dir() / "run.cast";
  pid_t recorder = ::fork();
  if (recorder == 0) {
    std::string pc = (pc::testing::BinDir() / "pc").string();
    ::execl(pc.c_str(), pc.c_str(), "record", m.dir().c_str(), cast.c_str(), nullptr);
    ::_exit(127);
  }
  // Recording once its header is out (its signal handling is set by then).
  for (int i = 0; i < 3000 && (!fs::exists(cast) || fs::file_size(cast) == 0); ++i) ::usleep(10000);
  ASSERT_GT(fs::file_size(cast), 0u);
  ASSERT_EQ(m.Run("pc-probe", {"attr 1F;cls;line Grüße │ ▒;attr CE;write blink;attr 70;goto 70 25;"
                               "write 80 x 25 cell"})
                .exit_code,
            0);
  ShowPointerAt(m, 3, 1);
  // The last frame is taken after the signal.
  ::kill(recorder, SIGINT);
  int status = 0;
  ::waitpid(recorder, &status, 0);
  // The recorder has to end by itself with 0 after SIGINT; being killed by the signal would fail
  // here.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::ifstream in(cast);
  std::string header;
  std::getline(in, header);
  EXPECT_EQ(header.rfind("{\"version\": 2, \"width\": 80, \"height\": 25,", 0), 0u) << header;
  VTerm* vt = vterm_new(25, 80);
  // The recording is UTF-8; without this the umlauts and line characters would be read as single
  // bytes.
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_reset(screen, 1);
  std::string line;
  int events = 0;
  while (std::getline(in, line)) {
    std::size_t quote = line.find("\"o\", \"");
    if (quote == std::string::npos) continue;
    // The text found is 6 characters long, and its last is the opening quote where JsonText
    // starts.
    std::size_t at = quote + 5;
    std::string text = JsonText(line, at);
    vterm_input_write(vt, text.data(), text.size());
    ++events;
  }
  // One event could be a single drawing of the screen; a second shows that a change was recorded
  // as well.
  EXPECT_GE(events, 2);

  std::vector<std::string> rows = m.Screen();
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) {
      VTermScreenCell cell;
      vterm_screen_get_cell(screen, VTermPos{y, x}, &cell);
      std::string ch;
      // vterm gives 0 for a cell nothing was written to, which counts as a blank.
      pc::cp437::AppendUtf8(ch, cell.chars[0] ? cell.chars[0] : U' ');
      uint8_t attr = m.Attr(x + 1, y + 1);
      // The pointer was put at column 3, row 1, and is in the recording but not in the machine's
      // attributes, so it is added here: 1F becomes 68.
      if (x == 2 && y == 0) attr ^= 0x77;  // the pointer
      std::string want;
      pc::cp437::AppendUtf8(want, pc::cp437::kUnicode[m.Char(x + 1, y + 1)]);
      ASSERT_EQ(ch, want) << "column " << x + 1 << " row " << y + 1;
      ASSERT_TRUE(VTERM_COLOR_IS_RGB(&cell.fg) && VTERM_COLOR_IS_RGB(&cell.bg));
      // The low four bits are the text colour, the next three the background and the top one
      // blinking: CE is colour 14 on 4, blinking.
      const uint8_t* fg = kVga[attr & 15];
      const uint8_t* bg = kVga[(attr >> 4) & 7];
      EXPECT_EQ((std::array<int, 3>{cell.fg.rgb.red, cell.fg.rgb.green, cell.fg.rgb.blue}),
                (std::array<int, 3>{fg[0], fg[1], fg[2]}))
          << "column " << x + 1 << " row " << y + 1;
      EXPECT_EQ((std::array<int, 3>{cell.bg.rgb.red, cell.bg.rgb.green, cell.bg.rgb.blue}),
                (std::array<int, 3>{bg[0], bg[1], bg[2]}))
          << "column " << x + 1 << " row " << y + 1;
      EXPECT_EQ(cell.attrs.blink != 0, (attr & 0x80) != 0) << "column " << x + 1;
    }
  vterm_free(vt);
}

}  // namespace

// FONT33: switches the text screen to an 8 x 12 font built from the
// adapter's 8 x 14 ROM font, which gives 33 rows on a 400-line display.
// Draws nothing and writes no file.
#include <string_view>

#include "font33/font8x12.h"
#include "launch/launch_check.h"
#include "pc/bios/video.h"
#include "pc/dos/env.h"
#include "pc/runtime/runtime.h"

namespace {

// FONT33_LAUNCH_CODE is the build setting of that name.
constexpr std::string_view kLaunchCode = FONT33_LAUNCH_CODE;
constexpr uint8_t kRomFont8x14 = 0x02;  // BH of 10h AX = 1130h

int Body() {
  if (!launch::LaunchCodeMatches(pc::dos::ParamStr(1), kLaunchCode)) return 0;
  // MDA and CGA have no font services: their BIOS would neither hand out a
  // ROM font nor load one, so there is nothing to do.
  if (!pc::bios::HasFontServices()) return 0;
  static const font33::Font8x12 font =
      font33::BuildFont8x12(pc::bios::RomFontAddress(kRomFont8x14));
  // 10h AX = 1110h: all 256 characters from code 0 into block 0, 12 bytes
  // each; the BIOS sets the character height and with it the rows.
  pc::bios::LoadUserFont(font.data(), font33::kCharacters, 0, 0, font33::kHeight);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

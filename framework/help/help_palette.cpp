/*
 * Appends the help window's colours to the framework's application palette, once for each of the
 * three palette kinds, and hands out the joined palette for the kind asked for.
 */
#include "framework/help/help_palette.h"

#include <string>

namespace fw {

namespace {
// Cyan windows with yellow keywords, the selected one on blue.
constexpr char kColor[] = "\x37\x3F\x3A\x13\x13\x30\x3E\x1E";
constexpr char kBlackWhite[] = "\x07\x0F\x07\x70\x70\x07\x0F\x70";
constexpr char kMonochrome[] = "\x07\x0F\x07\x70\x70\x07\x0F\x70";

std::string Joined(int kind, const char* help) {
  // The explicit length leaves out the literal's terminating zero.
  return std::string(ApplicationPalette(kind)) + std::string(help, kHelpPaletteSize);
}
}  // namespace

TPalette HelpApplicationPalette(int kind) {
  // Built at the first call and kept until the program ends.
  static const std::string color = Joined(apColor, kColor);
  static const std::string blackWhite = Joined(apBlackWhite, kBlackWhite);
  static const std::string monochrome = Joined(apMonochrome, kMonochrome);
  switch (kind) {
    case apBlackWhite:
      return blackWhite;
    case apMonochrome:
      return monochrome;
    default:
      return color;
  }
}

}  // namespace fw

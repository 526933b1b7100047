/*
 * Turns text attributes into SGR parameters for the terminal's colour depth. ColoursOf splits an
 * attribute into two colour numbers, and AppendColourChange compares them with those shown and
 * writes only what differs. With 256 colours the numbers go through a table that NearestIndex
 * fills once; without colour, luminance chooses between plain, bold and reverse.
 */
#include "pc/terminal/colours.h"

namespace pc::terminal {

namespace {

// PC colour numbers to ANSI ones: blue is 1 on the PC and 4 in SGR.
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// The squared distance is enough, as it is only compared.
int Distance(Rgb a, Rgb b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

struct Indices {
  std::array<int, 16> index{};
  Indices() {
    for (std::size_t c = 0; c < 16; ++c) index[c] = NearestIndex(kVgaColours[c]);
  }
};
// Built on first use and then shared, so the search of 240 indices for each of the 16 colours runs
// once.
const Indices& VgaIndices() {
  static const Indices indices;
  return indices;
}

void Part(std::string& out, const std::string& p) {
  if (!out.empty() && out.back() != ';') out += ';';
  out += p;
}

std::string ColourParameter(ColourDepth depth, int colour, bool background) {
  switch (depth) {
    case ColourDepth::kTrueColour: {
      Rgb c = kVgaColours[static_cast<std::size_t>(colour)];
      return std::string(background ? "48;2;" : "38;2;") + std::to_string(c.r) + ';' +
             std::to_string(c.g) + ';' + std::to_string(c.b);
    }
    case ColourDepth::k256:
      return std::string(background ? "48;5;" : "38;5;") +
             std::to_string(VgaIndices().index[static_cast<std::size_t>(colour)]);
    default: {
      // Bright colours lie 60 above the normal ones: foreground 9 is 30 + 60 + 4 = 94, and as a
      // background 104.
      int base = (background ? 40 : 30) + (colour >= 8 ? 60 : 0);
      return std::to_string(base + kAnsi[static_cast<std::size_t>(colour & 7)]);
    }
  }
}

int Luminance(int colour) {
  Rgb c = kVgaColours[static_cast<std::size_t>(colour)];
  return 299 * c.r + 587 * c.g + 114 * c.b;
}

// Without colours: reverse video where the background is the lighter,
// bold for a bright foreground.
struct Mono {
  bool reverse, bold;
};
Mono MonoOf(CellColours c) {
  bool reverse = Luminance(c.background) > Luminance(c.foreground);
  // Bold is for unreversed cells only, so the two never occur together.
  return {reverse, !reverse && c.foreground >= 8};
}

}  // namespace

// Needs an index from 16 to 255. Index 130 is 114 in the cube, digits 3, 1, 0, so 175, 95, 0;
// index 248 is grey 8 + 10 * 16 = 168.
Rgb PaletteColour(int index) {
  if (index >= 232) {
    auto grey = static_cast<uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  int i = index - 16;
  return {static_cast<uint8_t>(kCubeLevels[static_cast<std::size_t>(i / 36)]),
          static_cast<uint8_t>(kCubeLevels[static_cast<std::size_t>(i / 6 % 6)]),
          static_cast<uint8_t>(kCubeLevels[static_cast<std::size_t>(i % 6)])};
}

// On a tie the lower index stays. Grey AAh (170) becomes 248: its 168 is at distance 12, the
// cube's 175 at 75.
int NearestIndex(Rgb colour) {
  int best = 16;
  for (int i = 16; i < 256; ++i)
    if (Distance(PaletteColour(i), colour) < Distance(PaletteColour(best), colour)) best = i;
  return best;
}

CellColours ColoursOf(uint8_t attr, bool blink_enabled) {
  // Attribute 9Eh is 14 on 1 with blink on, and 14 on 9 with it off.
  return {attr & 0x0F, blink_enabled ? (attr >> 4) & 0x07 : attr >> 4};
}

void AppendColourChange(std::string& out, ColourDepth depth, std::optional<CellColours> shown,
                        CellColours want) {
  // An unknown state (nullopt) equals no colours, so it always goes on to the full setting.
  if (shown == want) return;
  std::string s;
  if (depth == ColourDepth::kMono) {
    Mono m = MonoOf(want);
    if (shown) {
      Mono old = MonoOf(*shown);
      if (old.reverse == m.reverse && old.bold == m.bold) return;
    }
    // The reset clears an old bold or reverse, so only the wanted ones need adding.
    s = "0";
    if (m.bold) Part(s, "1");
    if (m.reverse) Part(s, "7");
    out += s;
    return;
  }
  // From unknown, 7 on 1 in ANSI colours gives "0;37;44"; from 7 on 0 only "44".
  if (!shown) s = "0";
  if (!shown || shown->foreground != want.foreground)
    Part(s, ColourParameter(depth, want.foreground, false));
  if (!shown || shown->background != want.background)
    Part(s, ColourParameter(depth, want.background, true));
  out += s;
}

}  // namespace pc::terminal

// Text windows and frames: block-frame windows, three-dimensional buttons
// with a hot letter, shade backgrounds. The TScreen operations (DrawWindow,
// DrawButton, DrawPressedButton, PressButton, FillScreen) are declared in
// screen.h; these draw without a slot table.
#pragma once

#include <cstdint>
#include <string_view>

namespace screenlib {

// Code page 437 characters of windows and buttons.
namespace glyph {
inline constexpr char kBlock = '\xDB';       // window sides and corners
inline constexpr char kUpperHalf = '\xDF';   // window top edge
inline constexpr char kLowerHalf = '\xDC';   // window bottom edge
inline constexpr char kLightShade = '\xB0';  // shadow, shade pattern
inline constexpr char kMediumShade = '\xB1';
inline constexpr char kDarkShade = '\xB2';
inline constexpr char kTopLeft = '\xDA';
inline constexpr char kTopRight = '\xBF';
inline constexpr char kBottomLeft = '\xC0';
inline constexpr char kBottomRight = '\xD9';
inline constexpr char kHorizontal = '\xC4';
inline constexpr char kVertical = '\xB3';
inline constexpr char kHotMarker = '~';
}  // namespace glyph

// Title that draws a window without a title (and records nothing).
inline constexpr std::string_view kNoTitle = "-1";
// Colour of the hot letter.
inline constexpr int kHotColour = 12;

// Upper and left edges of a button with its top-left corner, in fg on bg
// (plain setters).
void FrameTopLeft(int x1, int y1, int x2, int y2, int fg, int bg);
// Lower and right edges with the two right corners.
void FrameBottomRight(int x1, int y1, int x2, int y2, int fg, int bg);
// The caption from (x, y), the letter after ~ in light red. Walks the
// characters 1 to n - 1 of the original length, so a caption without a
// marker shows all but its last character.
void DrawCaption(int x, int y, int fg, int bg, std::string_view caption);

}  // namespace screenlib

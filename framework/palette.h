// Colours: each view maps its colour numbers through its palette into its
// owner's, up to the application's palette, whose entries are attributes.
//
// Application palette entries (1-based):
//   1 desktop; 2-7 menus and status line (normal, disabled, shortcut,
//   selected, selected disabled, selected shortcut); 8-15 blue, 16-23 cyan,
//   24-31 grey windows; 32-63 grey, 64-95 blue, 96-127 cyan dialogs.
// A window's eight: frame passive, frame active, frame icons, scroll bar
// page, scroll bar controls, text normal, text selected, reserved.
// A dialog's 32: the window's first five, then static text, label normal,
// label highlight, label shortcut, button normal, default, selected,
// disabled, shortcut, shadow, cluster normal, selected, shortcut, input
// line normal, selected, arrows, history arrow, sides, history scroll bar
// page, controls, list normal, focused, selected, divider, info pane,
// cluster disabled, reserved.
#pragma once

#include <string_view>

namespace fw {

using TPalette = std::string_view;

inline constexpr int apColor = 0;
inline constexpr int apBlackWhite = 1;
inline constexpr int apMonochrome = 2;
// Which of the application palettes is in force; set from the display.
inline int AppPalette = apColor;

// The framework's 127 application palette entries for each kind.
TPalette ApplicationPalette(int kind);

// View palettes (colour numbers of the owner).
inline constexpr char kWindowOffsetBlue = 8;
inline constexpr char kWindowOffsetCyan = 16;
inline constexpr char kWindowOffsetGray = 24;
inline constexpr char kDialogOffsetGray = 32;

}  // namespace fw

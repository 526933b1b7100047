// Message boxes: a text in a small dialog with buttons by option bits.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/objects.h"

namespace fw {

// Kinds (the title) and buttons.
inline constexpr uint16_t mfWarning = 0x0000;
inline constexpr uint16_t mfError = 0x0001;
inline constexpr uint16_t mfInformation = 0x0002;
inline constexpr uint16_t mfConfirmation = 0x0003;
inline constexpr uint16_t mfYesButton = 0x0100;
inline constexpr uint16_t mfNoButton = 0x0200;
inline constexpr uint16_t mfOKButton = 0x0400;
inline constexpr uint16_t mfCancelButton = 0x0800;
inline constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
inline constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// A box of 40 x 9 centred on the desktop; returns the command of the button
// pressed, cmCancel for Esc.
uint16_t MessageBox(std::string_view text, uint16_t options);
// The same in a rectangle of the caller's (desktop coordinates).
uint16_t MessageBoxRect(const TRect& r, std::string_view text, uint16_t options);

// "%s", "%d" and "%c" of `format` replaced by the arguments in order.
std::string FormatStr(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace fw

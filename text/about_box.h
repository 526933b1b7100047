// "Info über": the program's name and purpose, and the maker on its button.
#pragma once

#include <string_view>

namespace text {

// The button's caption, naming the maker (at most 47 columns).
inline constexpr std::string_view kMakerCaption = "VELK-Menu Software";

// Runs the about box modally on the desktop.
void ShowAboutBox();

}  // namespace text

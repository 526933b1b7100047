// The help window's colours: application palette entries 128 to 135, after
// the framework's own 127 (frame passive, active, icons; scroll bar page,
// controls; text normal, cross-reference keyword, selected keyword).
#pragma once

#include "framework/palette.h"

namespace fw {

inline constexpr int kHelpPaletteFirst = 128;
inline constexpr int kHelpPaletteSize = 8;

// The framework's application palette of `kind` with the help window's
// eight entries added: what an application that shows help returns from
// GetPalette.
TPalette HelpApplicationPalette(int kind);

}  // namespace fw

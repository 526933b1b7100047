// TEXT's own commands and help contexts, beside the framework's.
#pragma once

#include <cstdint>

namespace text {

inline constexpr uint16_t cmSwapShell = 1000;
inline constexpr uint16_t cmPrintFile = 1001;
inline constexpr uint16_t cmInfo = 1002;

inline constexpr uint16_t hcInfoItem = 8;
inline constexpr uint16_t hcFileMenu = 13;
inline constexpr uint16_t hcSearchMenu = 16;
inline constexpr uint16_t hcFindItem = 17;
inline constexpr uint16_t hcSearchAgainItem = 19;
inline constexpr uint16_t hcWindowMenu = 20;
inline constexpr uint16_t hcChDirDialog = 32;

// History lists of the dialogs.
inline constexpr uint8_t kFindHistory = 10;
inline constexpr uint8_t kReplaceHistory = 11;
inline constexpr uint8_t kOpenHistory = 100;
inline constexpr uint8_t kNameHistory = 101;  // "Datei speichern unter" and directories

}  // namespace text

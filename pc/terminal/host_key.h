// The host key: pressed on a terminal it ends the machine's programs and
// gives the terminal back, the way out of a program that waits forever
// (Ctrl-C is a DOS key). Ctrl-^ (Ctrl-6), as DOSEMU has it: no DOS program
// of ours needs it.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc::terminal {

inline constexpr uint16_t kHostKey = 0x071E;  // the BIOS word of Ctrl-6
inline constexpr std::string_view kHostKeyName = "Ctrl-^";

}  // namespace pc::terminal

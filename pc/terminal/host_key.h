// The host key: pressed on a terminal it ends the machine's programs and
// gives the terminal back, the way out of a program that waits forever
// (Ctrl-C is a DOS key). Ctrl-^ (Ctrl-6), as DOSEMU has it: no DOS program
// of ours needs it. The terminal itself turns the byte into SIGQUIT for the
// machine's process group, whatever its programs do; one that comes as a
// sequence (modifyOtherKeys) is found by the program reading the keys and
// sent as the same signal. The run-time ends on SIGQUIT as on SIGTERM.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc::terminal {

inline constexpr uint16_t kHostKey = 0x071E;  // the BIOS word of Ctrl-6
inline constexpr char kHostKeyByte = 0x1E;    // what terminals send for it
inline constexpr std::string_view kHostKeyName = "Ctrl-^";

}  // namespace pc::terminal

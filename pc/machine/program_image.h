// The program files of a machine. A DOS program file is a program image:
// the bytes "PCEXE " and the name of one of the machine's programs (those
// the list beside them names), then CR LF ("PCEXE helpview\r\n"). Copying
// the file copies the program, as on DOS. Nothing else found on a drive
// runs, whatever its mode bits: a host program runs only when the user
// names it to `pc run` as a host path.
#pragma once

#include <string>
#include <string_view>

namespace pc::dos {

inline constexpr std::string_view kImageMagic = "PCEXE ";

// The bytes of a program image file for `program` (a lower-case name).
inline std::string ProgramImage(std::string_view program) {
  return std::string(kImageMagic) + std::string(program) + "\r\n";
}

}  // namespace pc::dos

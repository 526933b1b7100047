// TEXT's DOS shell: runs one command line through the command processor
// named by COMSPEC, with the viewer swapped out to TEMP\MENUSWAP.$$$ and
// its framework suspended meanwhile; the viewer comes back redrawn.
#pragma once

#include <string>
#include <string_view>

#include "framework/program.h"

namespace text {

// "command" for the interactive shell, "type NAME >prn" for printing.
void ShellCommand(fw::TApplication& app, std::string_view command);

// The command processor's tail for a command: "/c " and the command, at
// most 255 characters.
std::string ShellTail(std::string_view command);
// TEMP followed by "\MENUSWAP.$$$", by plain concatenation.
std::string SwapPath();

}  // namespace text

// The DOS command shell: TScreen::DosCommand (screen.h) hands one command
// line to the command processor named by COMSPEC.
#pragma once

#include <string>
#include <string_view>

#include "screenlib/screen.h"

namespace screenlib {

// "/C " followed by the command, cut to 255 characters.
std::string ShellTail(std::string_view command);

}  // namespace screenlib

// Where the command processor writes: a command's output goes to DOS handle
// 1 (so >nul, >prn and >FILE apply); its error messages go to the screen.
#pragma once

#include <string_view>

#include "pc/dos/error.h"

namespace command_processor {

void Out(std::string_view text);
void OutLine(std::string_view text = {});
// A message on the screen, with its line end.
void Message(std::string_view text);
// A question on the screen; the answer follows on the same line.
void Ask(std::string_view text);
// The DOS message for a failed file operation (the caller's own text for
// the common case, write protection and readiness told as DOS tells them).
void FileErrorMessage(pc::dos::Error error, std::string_view usual);

}  // namespace command_processor

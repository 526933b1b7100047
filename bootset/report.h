// The lines BOOTSET writes on its cleared screen.
#pragma once

#include <string_view>

#include "pc/dos/error.h"

namespace bootset {

// "Überprüfe die Ini Datei. Bitte Warten........"
void WriteStartLine();
// The two lines naming how to start the menu.
void WriteCompletionLines();
// C:\MENU.BAT was written, but no boot-file line sets the search path, so
// C:\ is not on it after a reboot either: the user is told to add it.
void WriteSearchPathHint();
// The two fatal lines, then the end with exit code 1.
[[noreturn]] void FatalEnd();
// A file that could not be rewritten: its name and the reason, whether the
// other files are unchanged, then the end with the DOS error code.
[[noreturn]] void WriteFailedEnd(std::string_view path, pc::dos::Error error, bool nothing_changed);

}  // namespace bootset

// The lines BOOTSET writes on its cleared screen.
#pragma once

namespace bootset {

// "Überprüfe die Ini Datei. Bitte Warten........"
void WriteStartLine();
// The two lines naming how to start the menu.
void WriteCompletionLines();
// The two fatal lines, then the end with exit code 1.
[[noreturn]] void FatalEnd();

}  // namespace bootset

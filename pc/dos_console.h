// Line input from the console device CON, as DOS reads it for a handle
// (buffered input, 0Ah): typed with echo, Backspace takes back the last
// character, Enter ends the line. Ctrl-Z, or F6, which gives it, is the end
// of console input: echoed as "^Z" and kept in the line.
#pragma once

#include <string>

namespace pc::dos {

// The typed line with its CR LF; at most 126 characters before them.
std::string ReadConsoleLine();

}  // namespace pc::dos

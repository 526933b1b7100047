// The console device CON. Output as DOS writes it to the screen: through
// teletype output, a tab as blanks up to the next column of eight. Line
// input as DOS reads it (buffered input, 0Ah): typed with echo at the
// cursor, Backspace takes back the last character, Enter ends the line (and
// moves to the next one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc::dos {

// Output to CON (what a program writes to a handle on it).
void WriteConsole(std::string_view cp437);

// The typed line without its CR, at most `max` characters. With a template
// (the line entered before), F1 or Right copies its character where the
// line stands, F3 all the rest from there. Esc takes back all that was typed,
// as Backspace takes back one character.
// With `keep_ctrl_z`, Ctrl-Z, or F6, which gives it, is kept in the line
// and echoed as "^Z" (the end of console input); otherwise it is ignored
// like other control characters.
std::string EditLine(std::size_t max, std::string_view line_template, bool keep_ctrl_z);

// Ctrl-C (any scan code) or Ctrl-Break (0000h in the keyboard buffer).
bool IsBreakKey(uint16_t key);

// The same as the command processor reads its command line: Ctrl-C or
// Ctrl-Break gives up the line, echoed as "^C" with a new line (nullopt).
std::optional<std::string> ReadCommandLine(std::size_t max, std::string_view line_template);

// A line read from CON for a handle: with its CR LF, at most 126 characters
// before them; Ctrl-Z kept.
std::string ReadConsoleLine();

}  // namespace pc::dos

// The launch convention of the programs the menu program starts: it passes
// a launch code as parameter 1 (and to the savers the screen's row count as
// parameter 2); anything else ends the program at once, untouched.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace launch {

// The whole parameter equals the code: case and length count.
bool LaunchCodeMatches(std::string_view parameter, std::string_view code);

// A whole number as the run-time's Val reads one into a 32-bit integer:
// leading blanks, an optional sign, then decimal digits or "$" and
// hexadecimal digits, and nothing after them. Hexadecimal takes all 32 bits
// ("$FFFFFFFF" is -1); a value beyond them is no number.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

// The row count of parameter 2: the low 8 bits of its number.
std::optional<uint8_t> RowCount(std::string_view parameter);

// Parameter 1 of the running program against `code`, then its parameter 2:
// the row count when the saver may start.
std::optional<uint8_t> SaverLaunch(std::string_view code);

}  // namespace launch

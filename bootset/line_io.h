// Text files read and written as whole lines, every DOS error ending the
// program with a run-time error as the run-time does for I/O errors.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "pc/dos_error.h"
#include "pc/text_file.h"

namespace bootset {

// Ends the program with the run-time error `e`, unless it is kNone.
void CheckDos(pc::dos::Error e);

// Every line of the open `in`, each whole, and closes it; nothing once
// there are more than `max_lines` lines.
std::optional<std::vector<std::string>> ReadAllLines(
    pc::dos::TextReader& in, std::size_t max_lines = std::numeric_limits<std::size_t>::max());

// Writes `lines` to the created `out`, each ended by CR LF, and closes it.
void WriteAllLines(pc::dos::TextWriter& out, const std::vector<std::string>& lines);

}  // namespace bootset

// Text files as whole lines, and whole files as bytes.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/error.h"
#include "pc/runtime/text_file.h"

namespace bootset {

// Ends the program with the run-time error `e`, unless it is kNone.
void CheckDos(pc::dos::Error e);

struct ReadLines {
  std::vector<std::string> lines;
  pc::dos::Error error = pc::dos::Error::kNone;  // of a read
  bool too_many = false;                         // reading stopped there
};

// Every line of the open `in`, each whole, and closes it; reading stops at a
// read error, or once there would be more than `max_lines` lines.
ReadLines ReadAllLines(pc::dos::TextReader& in,
                       std::size_t max_lines = std::numeric_limits<std::size_t>::max());

// The lines as a text file holds them, each ended by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// The whole file as it is, byte for byte.
pc::dos::Result<std::string> ReadBytes(std::string_view path);

}  // namespace bootset

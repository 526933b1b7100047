// The lines of a DOS text file as BOOTSET's reader gives them, for the fuzz
// targets; nullopt past `max_lines`.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bootset::fuzzing {

std::optional<std::vector<std::string>> LinesOf(
    std::string_view dos_name, std::size_t max_lines = std::numeric_limits<std::size_t>::max());

}  // namespace bootset::fuzzing

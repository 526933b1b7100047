// The prompt as PROMPT describes it; $P$G when PROMPT is not set.
#pragma once

#include <string>
#include <string_view>

namespace command_processor {

inline constexpr std::string_view kDefaultPrompt = "$P$G";

// $P the current directory ("C:\MENU"), $N the drive letter, $G >, $L <,
// $B |, $Q =, $$ $, $_ a line end; other $ codes show nothing, as in DOS.
std::string ExpandPrompt(std::string_view format, std::string_view current_directory);

}  // namespace command_processor

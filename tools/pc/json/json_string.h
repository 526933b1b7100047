// A string as a JSON string literal, for the pc tool's JSON output (the
// recorder's asciicast lines, pc serve's status messages).
#pragma once

#include <string>
#include <string_view>

namespace pc_tool {

// `utf8` in double quotes, with quotes, backslashes and control
// characters escaped.
std::string JsonString(std::string_view utf8);

}  // namespace pc_tool

// The help source: UTF-8 text in the syntax of README.md, compiled into the
// data of a help file (code page 437).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/help/help_format.h"

namespace fw::help {

// The help file's data, or nullopt with `error` as "LINE: what is wrong".
std::optional<HelpFileData> CompileHelpSource(std::string_view utf8, std::string& error);

}  // namespace fw::help

// A target name pattern as COPY and REN apply it: in the name and in the
// extension, '?' keeps the source's character, '*' the rest of it, and any
// other character replaces it ("*.BAK" of "MENU.INI" is "MENU.BAK").
#pragma once

#include <string>
#include <string_view>

namespace command_processor::builtins {

std::string ApplyNamePattern(std::string_view name, std::string_view pattern);

}  // namespace command_processor::builtins

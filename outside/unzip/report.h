// Everything the unpacker tells goes to DOS handle 1, errors included: a
// caller that sends it to NUL keeps its screen intact.
#pragma once

#include <string_view>

namespace unpacker {

void Report(std::string_view line);

}  // namespace unpacker

// -@LIST: the names of the archive's entries, one a line (CR LF), in LIST.
#pragma once

#include <string_view>

#include "outside/unzip/archive.h"
#include "outside/unzip/exit_code.h"

namespace unpacker {

ExitCode WriteList(Archive& archive, std::string_view list_path);

}  // namespace unpacker

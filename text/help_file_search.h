// Where TEXT.HLF lies: beside the program, or in the current directory.
#pragma once

#include <string>
#include <string_view>

#include "pc/machine/pstring.h"

namespace text {

// The run-time's FSearch: `name` as it stands (the current directory), then
// in each directory of the ";"-list; the first candidate that exists and is
// neither a directory nor a volume label, or empty.
std::string FileSearch(std::string_view name, std::string_view list);

// The full name of "TEXT.HLF", or empty. The program's own directory comes
// from its environment block under DOS 3 and later, from a PATH search for
// "TEXT.EXE" under DOS 2.
pc::PString<79> FindHelpFile();

}  // namespace text

/*
 * Writes a blank line and the DOS version to handle 1.
 */
#include <cstdio>

#include "outside/command/builtins/builtins.h"
#include "outside/command/output.h"
#include "pc/dos/env.h"

namespace command_processor::builtins {

void Ver(Shell&, std::string_view) {
  auto v = pc::dos::DosVersion();
  char text[40];
  // The minor number fills two digits: 5 and 0 give "5.00".
  std::snprintf(text, sizeof text, "MS-DOS Version %d.%02d", v.major, v.minor);
  OutLine();
  OutLine(text);
}

}  // namespace command_processor::builtins

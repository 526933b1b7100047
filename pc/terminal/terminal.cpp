#include "pc/terminal.h"

namespace pc::terminal {

// Headless until the front end lands: programs draw into video memory only.
void AttachIfTerminal() {}
void RepairIfAbandoned() {}

}  // namespace pc::terminal

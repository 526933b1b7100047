// The start and end both savers share: the launch check, the adapter, the
// snapshot "scrnsave" of the rows the menu program named, and the screen
// handed back once a key is waiting.
#pragma once

namespace savers {

// The saver's drawing; returns once a key is waiting.
using DrawUntilKey = void (*)();

// The whole run of a saver; its exit code, always 0. A wrong launch code or
// row count ends it at once, touching neither the screen nor any file.
int RunSaver(DrawUntilKey draw);

}  // namespace savers

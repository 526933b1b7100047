// The one place where a program waits, for a key or for time: the keyboard
// BIOS and the delay both wait here. The screen is drawn on the terminal
// first, so that it shows what the program wrote before it waits, and
// terminal input keeps arriving meanwhile. The wait hook
// (Process::on_wait) runs before the first sleep and after each: between
// two of the program's own steps, where the run-time ends a program that
// was signalled.
#pragma once

#include <cstdint>

#include "pc/machine/process.h"

namespace pc::bios {

using pc::WaitFor;

// Waits up to `real_us` microseconds of real time; -1: no limit (only
// for input). With no time left the terminal is still looked at once.
void Wait(int64_t real_us, WaitFor what);

}  // namespace pc::bios

// Asking the terminal for the rows the machine shows (FONT33's 33 rows on a
// 25-row window): xterm's window operation CSI 8 ; ROWS ; COLUMNS t. A
// terminal that does not take it keeps its size, and the "too small"
// notice stays. The size it had is asked back once the machine needs no
// more, and when the terminal is given back, but only while the terminal
// still has the size asked for: a size the user made since stays.
#pragma once

#include <cstddef>
#include <string>

#include "pc/machine/state.h"

namespace pc::terminal {

// Appends to `out` the request the terminal of `width` x `height` needs for
// `rows`, if any, and records it in `t`.
void AskForRows(TerminalState& t, int rows, int width, int height, std::string& out);

// The request for the size `t` recorded before asking, into `buf`, for a
// terminal now `width` x `height`; its length, 0 when nothing was asked, or
// the terminal has not the size asked for, or has the old one. Async-signal-safe.
std::size_t SizeBackRequest(const TerminalState& t, int width, int height, char* buf,
                            std::size_t size);

// The size of the terminal on `fd`, or false. Async-signal-safe.
bool TerminalSize(int fd, int& width, int& height);

}  // namespace pc::terminal

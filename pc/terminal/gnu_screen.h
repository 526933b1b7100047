// GNU screen gives a program its alternate screen only with "altscreen on";
// with its default, off, what the machine drew would stay on the shell's
// screen. The front end finds out and turns it on for the machine's time.
#pragma once

#include <string>

namespace pc::terminal::gnu_screen {

// Whether entering and leaving the alternate screen gives the cursor back
// where it was, asked of the terminal on `fd` (in raw mode) with cursor
// reports. Bytes typed meanwhile are appended to `typed`. A terminal that
// does not answer counts as having it.
bool AlternateScreenWorks(int fd, std::string& typed);

// The path of the `screen` program, empty when there is none on PATH.
std::string ScreenProgram();

// Runs `screen -X altscreen on|off` for this session (STY) and waits.
bool SetAltscreen(const std::string& program, bool on);

// Screen takes a command in its own time, possibly after output written
// since: asks (as AlternateScreenWorks) until the alternate screen works,
// for a few seconds at most.
void AwaitAlternateScreen(int fd, std::string& typed);

}  // namespace pc::terminal::gnu_screen

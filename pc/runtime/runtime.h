// The run-time's program frame: start, exit procedures, halt with an exit
// code, run-time error exits, and the pending I/O result.
#pragma once

#include <functional>

namespace pc::rt {

// The whole life of a program: sets up the process in its machine (and the
// terminal when standard output is one), runs `body`, ends with its result.
// SIGTERM, SIGHUP and SIGINT end it as a halt does at its next wait for a
// key or for time, and then by that signal; a program that does not wait
// within a second ends at once. SIGQUIT (the terminal's host key) ends it
// as SIGTERM does.
int Main(int argc, char** argv, int (*body)());

// Ends the program: exit procedures (last installed first), the files
// closed, the screen drawn, the terminal handed back, exit code `code`.
// Static objects are not destroyed afterwards.
[[noreturn]] void Halt(int code);

// Halts with exit code N, writing "Runtime error N" on the screen after the
// exit procedures (which may have restored it).
[[noreturn]] void RuntimeError(int code);

// Exit procedures run by Halt, the last installed first.
void AddExitProc(std::function<void()> proc);

// The pending result of the last I/O operation; reading clears it.
int IoResult();
void SetIoResult(int code);

}  // namespace pc::rt

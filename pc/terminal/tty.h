// The tty itself: raw mode, the alternate screen, mouse reporting, and the
// restore that runs on detach, at exit and on a terminating signal.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <string_view>

#include "pc/machine/state.h"

namespace pc::terminal::tty {

// No echo, no line editing, no flow control, 8 bits, no output processing;
// of the signal keys only the host key, which sends SIGQUIT.
termios RawMode(const termios& saved);

bool WriteAll(int fd, std::string_view bytes);

// Hands the terminal back: sends `leave`, restores the modes in `saved` and
// gives the foreground to the group `foreground` (0: keeps it);
// async-signal-safe. With `await_leave`, waits (a second at most) until the
// terminal has read `leave`.
void HandBack(int fd, const termios& saved, pid_t foreground, std::string_view leave,
              bool await_leave = false);

// The attaching process: remembers how to restore `fd` and restores it on
// Restore(), at exit and on SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV,
// SIGABRT, SIGBUS, SIGFPE, SIGILL (then the signal goes on as before).
// `leave` is what the terminal is sent first; `record` is cleared when
// restored.
void Arm(int fd, const termios& saved, pid_t foreground, std::string_view leave,
         TerminalState* record);
void Restore();
// After the terminal is handed back, Restore also runs `program` with GNU
// screen's arguments "-X altscreen off" and waits for it.
void TurnAltscreenOffOnRestore(const std::string& program);

// SIGWINCH interrupts waits so that a resize is drawn at once.
void CatchResize();

}  // namespace pc::terminal::tty

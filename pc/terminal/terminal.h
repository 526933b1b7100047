// The terminal front end: puts the machine on a real terminal.
#pragma once

#include <sys/types.h>

#include <string>

#include "pc/machine/state.h"

namespace pc::terminal {

// Called when a program starts: when standard output is a terminal and no
// program of the machine has attached it yet, attach (raw mode, alternate
// screen, mouse reporting) and install the process's Display; a child of an
// attached machine draws on the same terminal without attaching again.
void AttachIfTerminal();

// Why the machine cannot be shown on this process's terminal: TERM not set,
// not known to terminfo, or for a terminal that cannot place the cursor.
// Empty when it can.
std::string Refusal();

// Repairs a terminal left by a killed program of this machine (pc commands):
// when the program that attached is gone and its terminal is one of our
// standard handles, its modes come back and the alternate screen is left.
void RepairIfAbandoned();
void RepairIfAbandoned(MachineState& state);

// The live program that has the machine's terminal, and that terminal's
// name in `tty`; 0 when none has it (or the one that had it is gone).
pid_t Holder(const MachineState& state, std::string& tty);

}  // namespace pc::terminal

// The pc tool's commands and what they share: usage and error messages.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine/machine.h"
#include "pc/testing/harness.h"

namespace pc_tool {

using Args = std::vector<std::string>;

int New(const Args& args);     // new.cpp
int Run(const Args& args);     // run.cpp
int Keys(const Args& args);    // run.cpp
int Mouse(const Args& args);   // run.cpp
int Screen(const Args& args);  // readout.cpp
int State(const Args& args);   // readout.cpp
int Boot(const Args& args);    // boot.cpp
int Shot(const Args& args);    // shot.cpp
int Record(const Args& args);  // record.cpp
int Serve(const Args& args);   // serve.cpp

// Exit codes of pc itself; a program's own code passes through run and boot.
inline constexpr int kUsageError = 2;
inline constexpr int kNoProgram = 127;

// "pc: PROBLEM" and the usage of `command` on stderr; kUsageError.
int Usage(std::string_view command, const std::string& problem);
// "pc: MESSAGE" on stderr; `code`.
int Fail(const std::string& message, int code = kUsageError);

// The machine in DIR, a terminal a killed program left repaired; null after
// saying why.
std::unique_ptr<pc::Machine> OpenMachine(const std::string& dir);

// "DIR is in use on TTY by process N" while a program shows the machine on
// a terminal, `tty` its name; empty when none does.
std::string InUse(const std::string& dir, pc::Machine& machine, std::string& tty);

bool ParseNumber(const std::string& text, double& out);

// Says on stderr why the machine's printer command will not run, if so.
void WarnOfPrinter(const std::string& dir);

// What run and boot end with: the program's exit code, after saying why
// it ended when it did not end by itself.
int Finish(const pc::harness::RunRequest& request, const pc::harness::RunOutcome& outcome);

// --colours of run and boot: the programs' terminal gets its colours so
// (PC_COLOURS); false for no such depth.
bool SetTerminalColours(const std::string& depth);  // run.cpp

}  // namespace pc_tool

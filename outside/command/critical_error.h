// The command processor's critical error handler, as COMMAND.COM's: "Write
// fault error writing device PRN", then "Abort, Retry, Fail?" until one of
// them is typed. Abort and Fail both fail the call (the command goes on
// with the DOS error).
#pragma once

namespace command_processor {

void InstallCriticalErrorHandler();

}  // namespace command_processor

#include "outside/command/critical_error.h"

#include <cctype>
#include <string>

#include "outside/command/output.h"
#include "pc/bios_keyboard.h"
#include "pc/process.h"

namespace command_processor {

namespace {

std::string ErrorText(int code, int drive) {
  std::string what = code == 2    ? "Not ready"
                     : code == 9  ? "Printer out of paper"
                     : code == 10 ? "Write fault"
                                  : "General failure";
  // The devices that fail here are the printer's.
  if (drive < 0) return what + " error writing device PRN";
  return what + " error reading drive " + static_cast<char>('A' + drive);
}

pc::CriticalAction AskUser(int code, int drive) {
  Message("");
  Message(ErrorText(code, drive));
  for (;;) {
    Ask("Abort, Retry, Fail?");
    char answer = static_cast<char>(std::toupper(pc::bios::ReadKey() & 0xFF));
    if (answer == 'A' || answer == 'R' || answer == 'F') {
      Message(std::string(1, answer));
      return answer == 'R' ? pc::CriticalAction::kRetry : pc::CriticalAction::kFail;
    }
    Message("");
  }
}

}  // namespace

void InstallCriticalErrorHandler() { pc::Process::Current().critical_handler() = AskUser; }

}  // namespace command_processor

#include "outside/command/critical_error.h"

#include <cctype>
#include <string>

#include "outside/command/output.h"
#include "pc/bios/keyboard.h"
#include "pc/dos/critical_error.h"

namespace command_processor {

namespace {

// As DOS 5 words them: "Not ready reading drive A", "Write fault error
// writing device PRN".
std::string ErrorText(int code, int drive) {
  // The devices that fail here are the printer's.
  std::string where =
      drive < 0 ? "device PRN" : std::string("drive ") + static_cast<char>('A' + drive);
  switch (code) {
    case 0:
      return "Write protect error writing " + where;
    case 2:
      return "Not ready reading " + where;
    case 9:
      return "Printer out of paper error writing " + where;
    case 10:
      return "Write fault error writing " + where;
    default:
      return "General failure reading " + where;
  }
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

void InstallCriticalErrorHandler() { pc::dos::SetCriticalErrorHandler(AskUser); }

}  // namespace command_processor

#include "outside/command/output.h"

#include <string>

#include "outside/command/messages.h"
#include "pc/dos/file.h"

namespace command_processor {

// Output that does not fit where it was redirected is lost without a word,
// as COMMAND.COM loses it.
void Out(std::string_view text) {
  pc::dos::IgnoreError(
      pc::dos::Write(pc::dos::kStdout, text.data(), static_cast<uint32_t>(text.size())));
}

void OutLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  Out(line);
}

void Message(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  // Handle 2 is the console whatever became of handle 1; nothing is left to
  // tell of a console that cannot be written.
  pc::dos::IgnoreError(
      pc::dos::Write(pc::dos::kStderr, line.data(), static_cast<uint32_t>(line.size())));
}

void Ask(std::string_view text) {
  pc::dos::IgnoreError(
      pc::dos::Write(pc::dos::kStderr, text.data(), static_cast<uint32_t>(text.size())));
}

void FileErrorMessage(pc::dos::Error error, std::string_view usual) {
  switch (error) {
    case pc::dos::Error::kWriteProtected:
      Message(messages::kWriteProtect);
      break;
    case pc::dos::Error::kDriveNotReady:
      Message(messages::kDriveNotReady);
      break;
    case pc::dos::Error::kPrinterOutOfPaper:
      Message(messages::kPrinterOutOfPaper);
      break;
    case pc::dos::Error::kInvalidDrive:
      Message(messages::kInvalidDrive);
      break;
    default:
      Message(usual);
      break;
  }
}

}  // namespace command_processor

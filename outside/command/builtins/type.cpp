#include <vector>

#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "outside/command/ctrl_c.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos/file.h"

namespace command_processor::builtins {

namespace dos = pc::dos;

// The file's bytes to DOS handle 1 (the screen, a file, NUL or PRN) as
// they are, up to a Ctrl-Z, which ends a text as in DOS, or until Ctrl-C.
void Type(Shell&, std::string_view arguments) {
  auto parameters = Parameters(arguments, 1, 1);
  if (!parameters) return;
  const auto& words = *parameters;
  auto file = dos::Open(words[0], dos::Access::kRead);
  if (!file) {
    FileErrorMessage(file.error(), file.error() == dos::Error::kAccessDenied
                                       ? messages::kAccessDenied
                                       : messages::kFileNotFound);
    return;
  }
  std::vector<char> buffer(32768);
  for (;;) {
    auto got = dos::Read(*file, buffer.data(), static_cast<uint32_t>(buffer.size()));
    if (!got || *got == 0) break;
    uint32_t count = *got;
    bool end_of_text = false;
    for (uint32_t i = 0; i < count; ++i) {
      if (buffer[i] == 0x1A) {
        count = i;
        end_of_text = true;
        break;
      }
    }
    auto written = dos::Write(dos::kStdout, buffer.data(), count);
    if (!written) {
      FileErrorMessage(written.error(), messages::kAccessDenied);
      break;
    }
    if (*written < count) {
      Message(messages::kInsufficientDiskSpace);
      break;
    }
    if (end_of_text) break;
    if (BreakPressed()) break;
  }
  dos::IgnoreError(dos::Close(*file));  // only read
}

}  // namespace command_processor::builtins

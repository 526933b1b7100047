#include "outside/unzip/report.h"

#include <string>

#include "pc/dos/file.h"

namespace unpacker {

void Report(std::string_view line) {
  std::string text(line);
  text += "\r\n";
  // Messages that do not fit where they were redirected (>nul, a full disk)
  // are lost without a word, as DOS loses them.
  pc::dos::IgnoreError(
      pc::dos::Write(pc::dos::kStdout, text.data(), static_cast<uint32_t>(text.size())));
}

}  // namespace unpacker

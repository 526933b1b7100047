// cmdlog: a COMSPEC for tests. Appends its command tail and the screen as
// it stands to C:\CMDLOG.TXT, then hands the tail to C:\COMMAND.COM, so a
// test sees every command line in order and what was shown at that moment.
#include <string>

#include "pc/bios/screen_text.h"
#include "pc/bios/video.h"
#include "pc/dos/env.h"
#include "pc/dos/exec.h"
#include "pc/dos/file.h"
#include "pc/runtime/runtime.h"

namespace {

constexpr std::string_view kLog = "C:\\CMDLOG.TXT";

void Append(const std::string& entry) {
  auto handle = pc::dos::Open(kLog, pc::dos::Access::kReadWrite);
  if (!handle) handle = pc::dos::Create(kLog);
  if (!handle) return;
  // A lost entry shows as the failure of the test that reads the log.
  pc::dos::IgnoreError(pc::dos::Seek(*handle, 0, pc::dos::Origin::kEnd));
  pc::dos::IgnoreError(pc::dos::Write(*handle, entry.data(), static_cast<uint32_t>(entry.size())));
  pc::dos::IgnoreError(pc::dos::Close(*handle));
}

int Body() {
  std::string entry = "> " + pc::dos::CommandTail() + "\n";
  for (const std::string& row : pc::ScreenRows(pc::bios::VisiblePage(), 25))
    entry += "| " + row + "\n";
  Append(entry);
  if (pc::dos::Error e = pc::dos::Exec("C:\\COMMAND.COM", pc::dos::CommandTail());
      e != pc::dos::Error::kNone)
    return pc::dos::Code(e);
  return pc::dos::ChildExitCode();
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

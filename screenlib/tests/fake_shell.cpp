// A command processor for the DOS command tests: "/C cd DIR", "/C cd\",
// "/C L:" change drive and directory as the real one does; "/C fail" ends
// with exit code 1. It writes its tail on the screen.
#include <string>

#include "pc/dos/dir.h"
#include "pc/dos/env.h"
#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"

namespace {

int Body() {
  std::string tail = pc::dos::CommandTail();
  pc::crt::WriteLine("tail [" + tail + "]");
  if (tail.rfind("/C ", 0) != 0) return 2;
  const std::string command = tail.substr(3);
  if (command == "fail") return 1;
  if (command.size() == 2 && command[1] == ':') {
    // As the command processor: a failed cd or drive change is not reported.
    pc::dos::IgnoreError(pc::dos::SetCurrentDrive((command[0] | 0x20) - 'a'));
  } else if (command.rfind("cd", 0) == 0) {
    std::string dir = command.substr(2);
    if (!dir.empty() && dir[0] == ' ') dir.erase(0, 1);
    pc::dos::IgnoreError(pc::dos::ChangeDirectory(dir));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

/*
 * Writes its command tail in brackets, copies standard input to standard output when the first
 * parameter is stdin, and returns that parameter as the exit code.
 */
#include <cstdlib>
#include <string>

#include "pc/dos/env.h"
#include "pc/dos/file.h"
#include "pc/runtime/runtime.h"

namespace {

int Body() {
  namespace dos = pc::dos;
  std::string line = "[" + dos::CommandTail() + "]\r\n";
  // Output for the test to read: a short one shows there.
  dos::IgnoreError(dos::Write(dos::kStdout, line.data(), static_cast<uint32_t>(line.size())));
  if (dos::ParamStr(1) == "stdin") {
    char buffer[512];
    for (;;) {
      auto n = dos::Read(dos::kStdin, buffer, sizeof buffer);
      if (!n || *n == 0) break;
      dos::IgnoreError(dos::Write(dos::kStdout, buffer, *n));
    }
  }
  // atoi gives 0 for text that is no number, so stdin ends with exit code 0.
  return std::atoi(dos::ParamStr(1).c_str());
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }

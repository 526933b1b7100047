#include "pc/runtime.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pc/crt.h"
#include "pc/dos_file.h"
#include "pc/process.h"
#include "pc/terminal.h"

namespace pc::rt {

namespace {
int g_io_result = 0;
bool g_halting = false;

// Every end of a program comes here: its exit procedures (the last
// installed first), then `last_line` (over whatever they restored), the
// files closed, the screen drawn, the terminal handed back. Nothing of the
// program runs afterwards, as on DOS: static objects are not destroyed, so
// that none of them can reach a platform that has already gone.
[[noreturn]] void End(int code, std::string_view last_line) {
  if (!g_halting) {
    g_halting = true;
    auto& procs = Process::Current().exit_procs();
    while (!procs.empty()) {
      auto proc = std::move(procs.back());
      procs.pop_back();
      proc();
    }
    if (!last_line.empty()) crt::WriteLine(last_line);
    dos::CloseAll();
    if (Display* d = Process::Current().display()) {
      d->Present();
      d->Finish();
    }
  }
  std::fflush(nullptr);
  std::_Exit(code & 0xFF);
}
}  // namespace

int Main(int argc, char** argv, int (*body)()) {
  Process::Start(argc, argv);
  terminal::AttachIfTerminal();
  Halt(body());
}

void Halt(int code) { End(code, {}); }

void RuntimeError(int code) { End(code, "Runtime error " + std::to_string(code)); }

void AddExitProc(std::function<void()> proc) {
  Process::Current().exit_procs().push_back(std::move(proc));
}

int IoResult() {
  int r = g_io_result;
  g_io_result = 0;
  return r;
}

void SetIoResult(int code) { g_io_result = code; }

}  // namespace pc::rt

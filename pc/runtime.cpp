#include "pc/runtime.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "pc/crt.h"
#include "pc/dos_file.h"
#include "pc/process.h"
#include "pc/terminal.h"

namespace pc::rt {

namespace {
int g_io_result = 0;
bool g_halting = false;
}  // namespace

int Main(int argc, char** argv, int (*body)()) {
  Process::Start(argc, argv);
  terminal::AttachIfTerminal();
  Halt(body());
}

void Halt(int code) {
  if (!g_halting) {
    g_halting = true;
    auto& procs = Process::Current().exit_procs();
    while (!procs.empty()) {
      auto proc = std::move(procs.back());
      procs.pop_back();
      proc();
    }
    dos::CloseAll();
    if (Display* d = Process::Current().display()) {
      d->Present();
      d->Finish();
    }
  }
  Process::Stop();
  std::exit(code & 0xFF);
}

void RuntimeError(int code) {
  crt::WriteLine("Runtime error " + std::to_string(code));
  Halt(code);
}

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

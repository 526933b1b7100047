#include "pc/runtime/runtime.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pc/bios/keyboard.h"
#include "pc/dos/file.h"
#include "pc/dos/replace.h"
#include "pc/machine/process.h"
#include "pc/runtime/crt.h"
#include "pc/terminal/terminal.h"

namespace pc::rt {

namespace {
int g_io_result = 0;
bool g_halting = false;

// A terminating signal (kill, a closed terminal) ends the program as a halt
// does, at its next wait: its exit procedures run (TEXT deletes its swap
// file, the framework gives the screen back), then it ends by that signal.
// A program that does not wait within a second, or a second signal, ends
// at once as before: by what was installed for the signal (the terminal's
// restore) or by default.
constexpr std::array<int, 3> kEndSignals = {SIGTERM, SIGHUP, SIGINT};
constexpr unsigned kGraceSeconds = 1;
volatile sig_atomic_t g_signal = 0;
std::array<struct sigaction, kEndSignals.size()> g_before{};

void PutBack() {
  for (std::size_t i = 0; i < kEndSignals.size(); ++i)
    ::sigaction(kEndSignals[i], &g_before[i], nullptr);
}

// Async-signal-safe: only unlink, sigaction, alarm and the handlers that
// were there. A file being replaced keeps its old version; the partial new
// one goes.
void AtOnce(int) {
  const int sig = g_signal;
  dos::RemoveUnfinishedVersionsAtOnce();
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    if (kEndSignals[i] != sig) continue;
    const struct sigaction& before = g_before[i];
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler != SIG_DFL &&
        before.sa_handler != SIG_IGN)
      before.sa_handler(sig);
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void OnEndSignal(int sig) {
  g_signal = sig;
  // A program asleep for input wakes up to it.
  bios::WakeSelf();
  PutBack();
  ::signal(SIGALRM, AtOnce);
  ::alarm(kGraceSeconds);
}

// The host key (SIGQUIT from the terminal, to every program of the
// machine) ends the program as SIGTERM does; pressed again, at once.
void OnHostKey(int) {
  if (g_signal != 0)
    AtOnce(0);
  else
    OnEndSignal(SIGTERM);
}

void CatchEndSignals() {
  bios::CatchWake();
  struct sigaction sa {};
  sa.sa_handler = OnEndSignal;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    ::sigaction(kEndSignals[i], nullptr, &g_before[i]);
    // An ignored signal stays ignored, as for a program started with nohup.
    if (g_before[i].sa_handler != SIG_IGN) ::sigaction(kEndSignals[i], &sa, nullptr);
  }
  sa.sa_handler = OnHostKey;
  ::sigaction(SIGQUIT, &sa, nullptr);
}

// Every end of a program comes here: its exit procedures (the last
// installed first), then `last_line` (over whatever they restored), the
// files closed, the screen drawn, the terminal handed back. Nothing of the
// program runs afterwards, as on DOS: static objects are not destroyed, so
// that none of them can reach a platform that has already gone.
void Finish(std::string_view last_line) {
  if (g_halting) return;
  g_halting = true;
  auto& procs = Process::Current().exit_procs();
  while (!procs.empty()) {
    auto proc = std::move(procs.back());
    procs.pop_back();
    proc();
  }
  if (!last_line.empty()) crt::WriteLine(last_line);
  // Replacements the program left unfinished: their old files stay.
  dos::RemoveUnfinishedVersions();
  dos::CloseAll();
  if (Display* d = Process::Current().display()) {
    d->Present();
    d->Finish();
  }
  Process::Current().machine().RemoveIfTransient();
  std::fflush(nullptr);
}

[[noreturn]] void End(int code, std::string_view last_line) {
  Finish(last_line);
  std::_Exit(code & 0xFF);
}

void EndIfSignalled() {
  const int sig = g_signal;
  if (sig == 0 || g_halting) return;
  ::alarm(0);
  Finish({});
  ::signal(sig, SIG_DFL);
  ::raise(sig);
  std::_Exit(128 + sig);
}
}  // namespace

int Main(int argc, char** argv, int (*body)()) {
  Process::Start(argc, argv);
  terminal::AttachIfTerminal();
  CatchEndSignals();
  Process::Current().on_wait = EndIfSignalled;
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

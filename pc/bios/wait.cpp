#include "pc/bios/wait.h"

#include <time.h>

#include <algorithm>

#include "pc/bios/keyboard.h"
#include "pc/machine/host_clock.h"
#include "pc/machine/process.h"

namespace pc::bios {

namespace {
// One sleep of `us` (-1: no limit) on the terminal, else on the keyboard
// (woken by queued input) or on the clock alone.
void Sleep(Process& p, int64_t us, WaitFor what) {
  const int ms = us < 0 ? -1 : static_cast<int>((us + 999) / 1000);
  if (Display* d = p.display()) {
    d->WaitInput(ms, what);
  } else if (what == WaitFor::kInput) {
    WaitForKey(p.state(), ms);
  } else {
    timespec ts{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
    nanosleep(&ts, nullptr);
  }
}

void RunHook(Process& p) {
  if (p.on_wait) p.on_wait();
}
}  // namespace

void Wait(int64_t real_us, WaitFor what) {
  Process& p = Process::Current();
  const int64_t deadline = real_us < 0 ? -1 : MonotonicMicroseconds() + real_us;
  auto left = [&] {
    return deadline < 0 ? -1 : std::max<int64_t>(deadline - MonotonicMicroseconds(), 0);
  };
  if (Display* d = p.display()) d->Present();
  RunHook(p);
  do {
    Sleep(p, left(), what);
    RunHook(p);
  } while (what == WaitFor::kTime && left() > 0);
}

}  // namespace pc::bios

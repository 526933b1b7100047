#include "savers/key_wait.h"

#include <cstdint>

#include "pc/bios/keyboard.h"
#include "pc/bios/timer.h"
#include "pc/bios/wait.h"
#include "pc/machine/process.h"

namespace savers {

namespace {
// Waits `ms` of machine time like the BIOS delay, but returns as soon as a
// key is waiting. Sleeps on the keyboard (or the terminal) meanwhile.
void WaitUnlessKey(int ms) {
  pc::Process& process = pc::Process::Current();
  const double scale = process.machine().config().time_scale;
  const int64_t end = pc::bios::MachineMilliseconds() + ms;
  for (;;) {
    if (pc::bios::PeekKey()) return;
    const int64_t left = end - pc::bios::MachineMilliseconds();
    if (left <= 0) return;
    const auto real_ms = static_cast<int>(static_cast<double>(left) * scale);
    if (real_ms < 1) {
      // Below the sleep's granularity: the plain delay is exact.
      pc::bios::Delay(static_cast<int>(left));
      return;
    }
    pc::bios::Wait(int64_t{real_ms} * 1000, pc::bios::WaitFor::kInput);
  }
}
}  // namespace

bool KeyIsWaiting() { return pc::bios::KeyWaiting().has_value(); }

bool KeyDuringWaits(int times, int ms) {
  for (int i = 0; i < times; ++i) {
    if (KeyIsWaiting()) return true;
    WaitUnlessKey(ms);
    // The test after a wait looks only briefly, as after the BIOS delay.
    pc::bios::ResetIdle();
  }
  return false;
}

}  // namespace savers

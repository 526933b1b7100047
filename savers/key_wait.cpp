#include "savers/key_wait.h"

#include "pc/bios/keyboard.h"
#include "pc/bios/timer.h"

namespace savers {

bool KeyIsWaiting() { return pc::bios::KeyWaiting().has_value(); }

bool KeyDuringWaits(int times, int ms) {
  for (int i = 0; i < times; ++i) {
    if (KeyIsWaiting()) return true;
    pc::bios::DelayUntilKey(ms);
    // The test after a wait looks only briefly, as after the BIOS delay.
    pc::bios::ResetIdle();
  }
  return false;
}

}  // namespace savers
